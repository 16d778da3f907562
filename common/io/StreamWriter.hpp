#pragma once
// Binary output byte stream: the interface IStreamWriter and its file
// implementation StreamWriter, beneath the segmented record writer.
#include <cstdint>
#include <fstream>
#include <string>

namespace Corvel::TavrinCommonLibrary::IO {

// Always owned through a shared pointer made from the concrete type, which
// destroys that type; deleting through this interface is not allowed.
class IStreamWriter {
public:
    // Appends `count` bytes.
    virtual void Write(const char* bytes, std::int32_t count) = 0;
    // Appends one byte.
    virtual void Put(char byte) = 0;
    virtual void Close() = 0;

protected:
    IStreamWriter() = default;
    IStreamWriter(const IStreamWriter&) = default;
    IStreamWriter& operator=(const IStreamWriter&) = default;
    ~IStreamWriter() = default;
};

// A file opened for binary output at construction, an existing file
// truncated. Writes pass straight to the file; a failed stream ignores
// further writes. Nothing is reported or raised.
class StreamWriter final : public IStreamWriter {
public:
    explicit StreamWriter(const std::string& path);
    ~StreamWriter();
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    void Write(const char* bytes, std::int32_t count) override;
    void Put(char byte) override;
    // Closes the file; a close that fails marks the stream failed.
    void Close() override;

    bool IsOpen() const { return file_.is_open(); }
    bool Failed() const { return file_.fail(); }

private:
    std::ofstream file_;
};

}  // namespace Corvel::TavrinCommonLibrary::IO
