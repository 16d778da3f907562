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
    file_.read(buffer, count);
    if (file_.bad()) return StreamStatus::Failed;
    if (file_.eof()) return StreamStatus::End;  // fewer bytes were left
    if (file_.fail()) return StreamStatus::Failed;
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
