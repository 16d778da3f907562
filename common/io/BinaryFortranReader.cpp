/*
 * Reads the values of a segmented record file by pulling payload bytes through the segment
 * framing. Every typed read goes through ReadPayload, which opens a segment from its lead byte,
 * copies at most the bytes left in it and checks the trail byte once the segment is used up. The
 * constructor reads the start byte but it is checked only at the first read, so construction never
 * raises. RecordEnds shares the framing state (left_, lead_, pendingLead_) with ReadPayload: a
 * lead byte it reads ahead waits in pendingLead_ and is taken by the next ReadPayload instead of a
 * fresh byte.
 */
#include "common/io/BinaryFortranReader.hpp"

#include <fem/io_exceptions.hpp>

#include <bit>
#include <cstring>
#include <utility>

namespace Corvel::TavrinCommonLibrary::IO {

namespace {

constexpr int kStartByte = 75;
constexpr int kEndByte = 130;
constexpr int kFullLead = 129;
constexpr int kExactLead = 128;
constexpr int kSegmentBytes = 128;

// FromLittleEndian knows only these two byte orders: it either keeps the bytes as they are or
// reverses them.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// The file holds little-endian values.
template <typename T>
T FromLittleEndian(const char (&bytes)[sizeof(T)]) {
    // On a big-endian host the bytes 01 00 00 00 become 00 00 00 01, so the int32 reads as 1 on
    // either host.
    char ordered[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        ordered[i] = std::endian::native == std::endian::little ? bytes[i] : bytes[sizeof(T) - 1 - i];
    }
    T value;
    std::memcpy(&value, ordered, sizeof(T));
    return value;
}

}  // namespace

BinaryFortranReader::BinaryFortranReader(const std::string& path)
    : BinaryFortranReader(std::make_shared<StreamReader>(path), path) {}

BinaryFortranReader::BinaryFortranReader(std::shared_ptr<IStreamReader> stream, std::string name)
    : stream_(std::move(stream)), name_(std::move(name)) {
    char c = 0;
    // A null stream counts as a file that failed to open; when Get gives nothing, c stays 0, but
    // CheckStart looks at startStatus_ before startByte_.
    startStatus_ = stream_ ? stream_->Get(c) : StreamStatus::Failed;
    startByte_ = static_cast<unsigned char>(c);
}

void BinaryFortranReader::RaiseEnd(const std::string& what) const {
    throw fem::read_end("End of file while reading " + what + " of segmented record file " + name_);
}

void BinaryFortranReader::RaiseError(const std::string& what) const {
    throw fem::io_err("Error reading segmented record file " + name_ + ": " + what);
}

void BinaryFortranReader::CheckStart() {
    // The check is made once; every later read passes straight on.
    if (startChecked_) return;
    if (startStatus_ == StreamStatus::End) RaiseEnd("the start byte");
    if (startStatus_ == StreamStatus::Failed) RaiseError("the file cannot be read");
    if (startByte_ != kStartByte) {
        RaiseError("start byte " + std::to_string(startByte_) + " instead of " + std::to_string(kStartByte) +
                   ", not a segmented record file");
    }
    startChecked_ = true;
}

unsigned char BinaryFortranReader::ReadFrameByte(const char* what) {
    char c = 0;
    const StreamStatus status = stream_->Get(c);
    if (status == StreamStatus::End) RaiseEnd(what);
    if (status == StreamStatus::Failed) RaiseError(std::string("cannot read ") + what);
    return static_cast<unsigned char>(c);
}

void BinaryFortranReader::ReadPayload(char* destination, std::size_t count) {
    CheckStart();
    while (count > 0) {
        if (left_ == 0) {
            // A lead read ahead by RecordEnds is taken and cleared here, so that byte is not read
            // twice.
            const int lead = pendingLead_ >= 0 ? std::exchange(pendingLead_, -1) : ReadFrameByte("a lead byte");
            if (lead == kEndByte) {
                // The end byte where a segment should begin: the values asked
                // for go past the last record. Anything after it is corrupt.
                char c = 0;
                const StreamStatus after = stream_->Get(c);
                if (after == StreamStatus::End) RaiseEnd("a value");
                RaiseError("bytes after the end byte");
            }
            if (lead > kEndByte) RaiseError("lead byte " + std::to_string(lead) + " out of range");
            // Both full leads (128 and 129) carry 128 data bytes; a lead of 0 to 127 is the
            // segment's own length.
            const int size = lead > kSegmentBytes ? kSegmentBytes : lead;
            if (size == 0) {
                // The empty segment that closes a record of a multiple of 128 bytes.
                const int trail = ReadFrameByte("a trail byte");
                if (trail != 0) RaiseError("trail byte " + std::to_string(trail) + " after lead byte 0");
                lead_ = 0;  // the record has ended
                continue;
            }
            left_ = size;
            lead_ = lead;
            // A lead-128 segment expects the trail 129; any other lead expects itself as its
            // trail.
            expectedTrail_ = (lead == kExactLead) ? kFullLead : lead;
        }
        // Copies the smaller of what is still wanted and what the segment holds. With 8 bytes
        // wanted and 3 left, it reads 3 now and opens the next segment for the other 5; k never
        // exceeds 128, so the cast is exact.
        const std::size_t k = count < static_cast<std::size_t>(left_) ? count : static_cast<std::size_t>(left_);
        const StreamStatus status = stream_->Read(destination, static_cast<std::int32_t>(k));
        if (status == StreamStatus::End) RaiseEnd("a value");
        if (status == StreamStatus::Failed) RaiseError("cannot read data bytes");
        destination += k;
        count -= k;
        left_ -= static_cast<int>(k);
        // The trail is checked as soon as a segment is drained, even when count has reached 0, so
        // the next read starts at a lead byte.
        if (left_ == 0) {
            const int trail = ReadFrameByte("a trail byte");
            // A lead of 128 (a record of exactly 128 bytes) is closed by 129;
            // 128 itself is taken as matching too.
            const bool matches = trail == expectedTrail_ || (expectedTrail_ == kFullLead && lead_ == kExactLead &&
                                                              trail == kExactLead);
            if (!matches) {
                RaiseError("trail byte " + std::to_string(trail) + " does not match its lead (expected " +
                           std::to_string(expectedTrail_) + ")");
            }
        }
    }
}

bool BinaryFortranReader::RecordEnds() {
    if (left_ > 0) return false;
    // A segment of fewer than 128 bytes closes its record; a full one (lead
    // 129, or 128 for a record of exactly 128 bytes) is followed by the next
    // segment of the record, which is empty when the record ends there.
    if (lead_ < kExactLead) return true;
    // Reading ahead needs the start byte checked first, as ReadPayload does.
    CheckStart();
    if (pendingLead_ < 0) pendingLead_ = ReadFrameByte("a lead byte");
    // A nonzero lead opens the next segment of this record and stays in pendingLead_ for
    // ReadPayload.
    if (pendingLead_ != 0) return false;
    pendingLead_ = -1;
    const int trail = ReadFrameByte("a trail byte");
    if (trail != 0) RaiseError("trail byte " + std::to_string(trail) + " after lead byte 0");
    // With lead_ at 0, a repeated call returns true without reading further.
    lead_ = 0;
    return true;
}

BinaryFortranReader& BinaryFortranReader::ReadInt(std::int32_t& value) {
    char bytes[4];
    ReadPayload(bytes, sizeof bytes);
    value = FromLittleEndian<std::int32_t>(bytes);
    return *this;
}

BinaryFortranReader& BinaryFortranReader::ReadDouble(double& value) {
    char bytes[8];
    ReadPayload(bytes, sizeof bytes);
    value = FromLittleEndian<double>(bytes);
    return *this;
}

BinaryFortranReader& BinaryFortranReader::ReadString(std::string& text) {
    // Only the caller's text length is used, as the byte count; its contents are replaced.
    std::string bytes(text.size(), '\0');
    ReadPayload(bytes.data(), bytes.size());
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    text = std::move(bytes);
    return *this;
}

BinaryFortranReader& BinaryFortranReader::ReadText80(std::string& field) {
    std::string text(80, ' ');
    ReadString(text);
    // This restores the width after a NUL cut the text short, so "AB" followed by a NUL becomes AB
    // and 78 blanks.
    text.resize(80, ' ');
    field = std::move(text);
    return *this;
}

BinaryFortranReader& BinaryFortranReader::ReadIntRecords(std::vector<std::array<std::int32_t, 12>>& rows) {
    // A row's bytes in one piece, then its values.
    char bytes[12][sizeof(std::int32_t)];
    for (auto& row : rows) {
        // The array is contiguous, so one ReadPayload fills the whole 48-byte row, across segments
        // if needed.
        ReadPayload(bytes[0], sizeof bytes);
        for (std::size_t k = 0; k < row.size(); ++k) row[k] = FromLittleEndian<std::int32_t>(bytes[k]);
    }
    return *this;
}

BinaryFortranReader& BinaryFortranReader::ReadDoubleRecords(std::vector<std::array<double, 10>>& rows) {
    char bytes[10][sizeof(double)];
    for (auto& row : rows) {
        // Here each row is 80 bytes (10 doubles), read the same way.
        ReadPayload(bytes[0], sizeof bytes);
        for (std::size_t k = 0; k < row.size(); ++k) row[k] = FromLittleEndian<double>(bytes[k]);
    }
    return *this;
}

}  // namespace Corvel::TavrinCommonLibrary::IO
