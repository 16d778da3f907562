#pragma once
// The segmented record file writer: BinaryFortranWriter (the file) and
// BinaryFortranRecord (one record under construction).
//
// File: the lead byte 75, the records in the order in which they end, the
// end byte 130 (written when the writer is destroyed). A record's payload is
// its items end to end, without tags or lengths: an integer as 4 bytes
// (little-endian two's complement), a real as 8 bytes (little-endian IEEE
// double), a text as its field's characters. The payload is cut every 128
// bytes into segments, each framed by a lead and a trail byte (see
// common/io/BinaryFortranReader.hpp, which reads every file written here).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/io/StreamWriter.hpp"

namespace Corvel::TavrinCommonLibrary::IO {

class BinaryFortranWriter {
public:
    // Creates (or truncates) the file and writes the lead byte. Raises
    // fem::io_err when the file cannot be created for writing; nothing is
    // written then.
    static std::unique_ptr<BinaryFortranWriter> Create(const std::string& fileName);

    // Writes the end byte and closes the file (when Finish has not). Every
    // record must have ended before.
    ~BinaryFortranWriter();

    // Writes the end byte and closes the file now. Returns false when any
    // write to the file or its close failed (a full disk), so that the caller
    // can report the file; a second call only repeats the answer.
    bool Finish();
    BinaryFortranWriter(const BinaryFortranWriter&) = delete;
    BinaryFortranWriter& operator=(const BinaryFortranWriter&) = delete;

    const std::shared_ptr<StreamWriter>& Stream() const { return stream_; }

    // From this call on, a real item that is not finite is not added to a
    // record of this file: the record is dropped and Add raises
    // Common::NonFiniteOutput (common/NonFiniteOutput.hpp) with the file
    // name. The programs' pile data files are written so; a test may still
    // write any value.
    void RefuseNonFinite() { refuseNonFinite_ = true; }
    bool RefusesNonFinite() const { return refuseNonFinite_; }
    const std::string& FileName() const { return fileName_; }

private:
    BinaryFortranWriter(std::shared_ptr<StreamWriter> stream, std::string fileName);
    std::shared_ptr<StreamWriter> stream_;
    std::string fileName_;
    bool refuseNonFinite_ = false;
    bool finished_ = false;
    bool good_ = true;
};

class BinaryFortranRecord {
public:
    explicit BinaryFortranRecord(const BinaryFortranWriter& writer);
    // Writes the record when items are left (Flush).
    ~BinaryFortranRecord();
    BinaryFortranRecord(const BinaryFortranRecord&) = delete;
    BinaryFortranRecord& operator=(const BinaryFortranRecord&) = delete;

    BinaryFortranRecord& Add(std::int32_t value);
    BinaryFortranRecord& Add(double value);
    // A text item of text.size() bytes: its characters up to the first NUL,
    // then blanks to the full length. An empty text adds no bytes.
    BinaryFortranRecord& Add(std::string_view text);
    // A text item of exactly fieldLength bytes: the characters up to the
    // first NUL (cut to the field), then blanks.
    BinaryFortranRecord& Add(std::string_view text, std::size_t fieldLength);
    BinaryFortranRecord& AddInts(const std::vector<std::int32_t>& values);

    // Writes the items as one record and empties the list; a record of no
    // bytes writes nothing.
    void Flush();

    // The payload size in bytes of the items added so far.
    std::size_t PayloadSize() const;

private:
    std::shared_ptr<StreamWriter> stream_;
    const BinaryFortranWriter* writer_;
    // The bytes of the items added so far.
    std::vector<char> payload_;
};

}  // namespace Corvel::TavrinCommonLibrary::IO
