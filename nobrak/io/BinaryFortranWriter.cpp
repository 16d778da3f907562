/*
 * Writes the segmented record file. Create opens the stream and puts the start byte. Each
 * BinaryFortranRecord collects item bytes in its own buffer, and Flush frames them into segments
 * on the writer's shared stream, so records land in the order they are flushed. Finish, or the
 * writer's destructor, puts the end byte and closes the stream. A record rejects a non-finite real
 * only when its writer asks for that, and then drops everything it had collected.
 */
#include "nobrak/io/BinaryFortranWriter.hpp"

#include <fem/io_exceptions.hpp>

#include "common/NonFiniteOutput.hpp"

#include <cmath>
#include <bit>
#include <cstring>
#include <utility>

namespace Corvel::TavrinCommonLibrary::IO {

namespace {

constexpr char kStartByte = 75;
constexpr char kEndByte = static_cast<char>(130);
constexpr unsigned char kFullLead = 129;
constexpr std::size_t kSegmentBytes = 128;

// Copies the value's bytes and reverses them on a big-endian host, so the file holds the same
// bytes on any platform.
template <typename T>
void AppendLittleEndian(std::vector<char>& payload, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    payload.insert(payload.end(), bytes, bytes + sizeof(T));
}

// The cast through unsigned char keeps values 128 to 255 as the intended byte where char is
// signed.
void PutByte(StreamWriter& stream, unsigned int byte) {
    stream.Put(static_cast<char>(static_cast<unsigned char>(byte)));
}

}  // namespace

std::unique_ptr<BinaryFortranWriter> BinaryFortranWriter::Create(const std::string& fileName) {
    auto stream = std::make_shared<StreamWriter>(fileName);
    if (!stream->IsOpen() || stream->Failed()) {
        throw fem::io_err("Error opening file: " + fileName);
    }
    // The writer exists before the start byte goes out, so its destructor later pairs that byte
    // with the end byte.
    std::unique_ptr<BinaryFortranWriter> writer(new BinaryFortranWriter(stream, fileName));
    stream->Put(kStartByte);
    return writer;
}

BinaryFortranWriter::BinaryFortranWriter(std::shared_ptr<StreamWriter> stream, std::string fileName)
    : stream_(std::move(stream)), fileName_(std::move(fileName)) {}

BinaryFortranWriter::~BinaryFortranWriter() { Finish(); }

// The finished_ flag makes the end byte and the close happen once, whether Finish is called, the
// destructor runs, or both.
bool BinaryFortranWriter::Finish() {
    if (!finished_) {
        finished_ = true;
        stream_->Put(kEndByte);
        stream_->Close();
        good_ = !stream_->Failed();
    }
    return good_;
}

BinaryFortranRecord::BinaryFortranRecord(const BinaryFortranWriter& writer)
    : stream_(writer.Stream()), writer_(&writer) {}

BinaryFortranRecord::~BinaryFortranRecord() {
    if (!payload_.empty()) Flush();
}

BinaryFortranRecord& BinaryFortranRecord::Add(std::int32_t value) {
    AppendLittleEndian(payload_, value);
    return *this;
}

BinaryFortranRecord& BinaryFortranRecord::Add(double value) {
    if (!std::isfinite(value) && writer_->RefusesNonFinite()) {
        // Emptying the buffer first means this record's destructor writes nothing of the partly
        // built record.
        payload_.clear();
        throw Common::NonFiniteOutput(-1, writer_->FileName());
    }
    AppendLittleEndian(payload_, value);
    return *this;
}

BinaryFortranRecord& BinaryFortranRecord::Add(std::string_view text) {
    return Add(text, text.size());
}

// The text is cut at a NUL, then to the field, then padded with blanks; for example "AB\0C" in a
// field of 4 gives "AB  ".
BinaryFortranRecord& BinaryFortranRecord::Add(std::string_view text, std::size_t fieldLength) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    text = text.substr(0, fieldLength);
    payload_.insert(payload_.end(), text.begin(), text.end());
    payload_.insert(payload_.end(), fieldLength - text.size(), ' ');
    return *this;
}

BinaryFortranRecord& BinaryFortranRecord::AddInts(const std::vector<std::int32_t>& values) {
    for (std::int32_t v : values) Add(v);
    return *this;
}

std::size_t BinaryFortranRecord::PayloadSize() const { return payload_.size(); }

void BinaryFortranRecord::Flush() {
    std::vector<char> payload;
    // Swapping empties the member buffer before any write, so a second Flush or the destructor
    // cannot write the same bytes again.
    payload.swap(payload_);
    const std::size_t n = payload.size();
    if (n == 0) return;

    const std::size_t full = n / kSegmentBytes;
    const std::size_t rest = n - kSegmentBytes * full;
    StreamWriter& stream = *stream_;
    // A payload of 100 bytes gives full 0 and rest 100, written as lead 100, the 100 bytes, trail
    // 100.
    PutByte(stream, n <= kSegmentBytes ? static_cast<unsigned int>(n) : kFullLead);
    std::size_t at = 0;
    for (std::size_t segment = 1; segment <= full; ++segment) {
        stream.Write(payload.data() + at, static_cast<std::int32_t>(kSegmentBytes));
        at += kSegmentBytes;
        PutByte(stream, kFullLead);
        // For 300 bytes: full is 2 and rest 44. The lead is 129; the first 128 bytes are followed
        // by 129 and 129; the next 128 by 129 and 44; then come the last 44 bytes and the trail
        // 44.
        PutByte(stream, segment == full ? static_cast<unsigned int>(rest) : kFullLead);
    }
    stream.Write(payload.data() + at, static_cast<std::int32_t>(rest));
    PutByte(stream, static_cast<unsigned int>(rest));
}

}  // namespace Corvel::TavrinCommonLibrary::IO
