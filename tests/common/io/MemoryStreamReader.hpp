/*
 * Serves a byte string to code that reads through IStreamReader: each call copies the next bytes
 * from a cursor and advances it, until a request runs past the end or Close is called.
 */
#pragma once
// An in-memory IStreamReader over a byte string, for tests and fuzzing.
#include <cstring>
#include <string>

#include "common/io/StreamReader.hpp"

namespace testsupport {

class MemoryStreamReader : public Corvel::TavrinCommonLibrary::IO::IStreamReader {
public:
    using StreamStatus = Corvel::TavrinCommonLibrary::IO::StreamStatus;
    explicit MemoryStreamReader(std::string bytes) : bytes_(std::move(bytes)) {}

    StreamStatus Read(char* buffer, std::int32_t count) override {
        if (closed_ || count < 0) return StreamStatus::Failed;
        const std::size_t n = static_cast<std::size_t>(count);
        // A request longer than what remains copies nothing and moves the cursor to the end, so
        // every later nonzero read also gives End.
        if (bytes_.size() - at_ < n) {
            at_ = bytes_.size();
            return StreamStatus::End;
        }
        if (n > 0) std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return StreamStatus::Good;
    }
    StreamStatus Get(char& c) override { return Read(&c, 1); }
    void Close() override { closed_ = true; }

private:
    std::string bytes_;
    std::size_t at_ = 0;
    bool closed_ = false;
};

}  // namespace testsupport
