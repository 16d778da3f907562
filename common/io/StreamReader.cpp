#include "common/io/StreamReader.hpp"

#include <filesystem>
#include <system_error>

namespace Corvel::TavrinCommonLibrary::IO {

StreamReader::StreamReader(const std::string& path) {
    // A directory opens for reading on this platform but gives no bytes: it
    // is left unopened, so that its first read fails.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return;
    file_.open(path, std::ios::in | std::ios::binary);
}

StreamReader::~StreamReader() {
    if (file_.is_open()) file_.close();
}

StreamStatus StreamReader::Read(char* buffer, std::int32_t count) {
    if (count < 0 || !file_.is_open()) return StreamStatus::Failed;
    if (!file_.good()) return (file_.eof() && !file_.bad()) ? StreamStatus::End : StreamStatus::Failed;
    // The bytes straight from the file's buffer (what istream::read does
    // after its checks of the stream, made above): a read that fails in the
    // file marks the stream bad, fewer bytes than asked for mark its end.
    std::streamsize got = 0;
    try {
        got = file_.rdbuf()->sgetn(buffer, count);
    } catch (...) {
        file_.setstate(std::ios::badbit);
        return StreamStatus::Failed;
    }
    if (got < count) {
        file_.setstate(std::ios::eofbit | std::ios::failbit);
        return StreamStatus::End;
    }
    return StreamStatus::Good;
}

StreamStatus StreamReader::Get(char& c) {
    return Read(&c, 1);
}

void StreamReader::Close() {
    if (!file_.is_open()) return;
    file_.close();  // sets failbit when closing fails
}

}  // namespace Corvel::TavrinCommonLibrary::IO
