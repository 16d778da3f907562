#pragma once
// Binary input byte stream: the interface IStreamReader and its file
// implementation StreamReader, beneath the segmented record reader.
#include <cstdint>
#include <fstream>
#include <string>

namespace Corvel::TavrinCommonLibrary::IO {

// Outcome of a read: all bytes read, the stream ended first, or it failed
// otherwise (not open, closed, a read error).
enum class StreamStatus { Good, End, Failed };

class IStreamReader {
public:
    virtual ~IStreamReader() = default;
    // Reads `count` bytes into `buffer`; End when fewer were left.
    virtual StreamStatus Read(char* buffer, std::int32_t count) = 0;
    // Reads one byte.
    virtual StreamStatus Get(char& c) = 0;
    virtual void Close() = 0;
};

// A file opened for binary input at construction. A file that did not open
// fails at its first read.
class StreamReader : public IStreamReader {
public:
    explicit StreamReader(const std::string& path);
    ~StreamReader() override;
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    StreamStatus Read(char* buffer, std::int32_t count) override;
    StreamStatus Get(char& c) override;
    // Closes the file; a close that fails marks the stream failed.
    void Close() override;

private:
    std::ifstream file_;
};

}  // namespace Corvel::TavrinCommonLibrary::IO
