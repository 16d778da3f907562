#pragma once
// The segmented record reader BinaryFortranReader: reads the values of a
// segmented record file ("PILE.07", "LOAD.09") one after another, in the
// order in which the writer put them.
//
// File layout: the start byte 75, then the records, then the end byte 130.
// Each record's payload (4-byte little-endian integers, 8-byte little-endian
// IEEE doubles and texts, with no lengths or tags) is cut into segments of at
// most 128 bytes, each framed by a lead and a trail byte: a full segment has
// the lead 129 (128 when the whole payload is exactly 128 bytes) and the
// trail 129; the last segment of a record has its length r (0..127) as lead
// and trail.
//
// Failures raise the runtime's conditions:
//   fem::read_end  the file ends before the bytes of a value are complete
//                  (also: the file is empty, or the values asked for go past
//                  the end byte);
//   fem::io_err    any other failure: the file did not open, a read error,
//                  a start byte other than 75, a lead byte above 130 or a
//                  trail byte that does not match its lead.
// Both derive from std::runtime_error and carry the file's name in what().
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/io/StreamReader.hpp"

namespace Corvel::TavrinCommonLibrary::IO {

class BinaryFortranReader {
public:
    // Opens a StreamReader on the path and reads the start byte. Never
    // raises: a file that did not open, is empty or does not begin with the
    // start byte raises its condition at the first read.
    explicit BinaryFortranReader(const std::string& path);
    // The same on a stream of the caller's (`name` is used in messages).
    BinaryFortranReader(std::shared_ptr<IStreamReader> stream, std::string name);

    BinaryFortranReader& ReadInt(std::int32_t& value);
    BinaryFortranReader& ReadDouble(double& value);
    // Reads text.size() bytes; the text becomes them, ending at the first NUL.
    BinaryFortranReader& ReadString(std::string& text);
    // Reads 80 bytes; the field becomes them up to a NUL, blank-padded to 80.
    BinaryFortranReader& ReadText80(std::string& field);
    // 12 values per row as ReadInt reads them, the rows in order (sized by
    // the caller); each row's bytes are read at once.
    BinaryFortranReader& ReadIntRecords(std::vector<std::array<std::int32_t, 12>>& rows);
    // 10 values per row as ReadDouble reads them, likewise.
    BinaryFortranReader& ReadDoubleRecords(std::vector<std::array<double, 10>>& rows);

    // Data bytes not yet read in the current segment (0 = no segment open).
    int Left() const { return left_; }

    // True when the values read so far end a record (or none was begun):
    // no byte of the current record is left. After a full segment this
    // looks at the next lead byte (an empty closing segment is read over);
    // a file that ends there raises its condition.
    bool RecordEnds();

private:
    void ReadPayload(char* destination, std::size_t count);
    unsigned char ReadFrameByte(const char* what);
    [[noreturn]] void RaiseEnd(const std::string& what) const;
    [[noreturn]] void RaiseError(const std::string& what) const;
    void CheckStart();

    std::shared_ptr<IStreamReader> stream_;
    std::string name_;
    int left_ = 0;
    int expectedTrail_ = 0;
    int lead_ = 0;
    // A lead byte read ahead by RecordEnds (-1: none).
    int pendingLead_ = -1;
    // The start byte's outcome, raised at the first read.
    StreamStatus startStatus_ = StreamStatus::Good;
    int startByte_ = 0;
    bool startChecked_ = false;
};

}  // namespace Corvel::TavrinCommonLibrary::IO
