/*
 * Wraps an ofstream for binary output. Writes on a failed stream are skipped silently, and Close
 * leaves any failure for Failed() to report.
 */
#include "common/io/StreamWriter.hpp"

namespace Corvel::TavrinCommonLibrary::IO {

StreamWriter::StreamWriter(const std::string& path)
    : file_(path, std::ios::out | std::ios::binary | std::ios::trunc) {}

StreamWriter::~StreamWriter() {
    if (file_.is_open()) file_.close();
}

void StreamWriter::Write(const char* bytes, std::int32_t count) {
    // A count of zero or less writes nothing.
    if (count <= 0 || !file_) return;
    file_.write(bytes, count);
}

void StreamWriter::Put(char byte) {
    if (!file_) return;
    file_.put(byte);
}

void StreamWriter::Close() {
    if (!file_.is_open()) return;
    file_.close();  // sets failbit when closing (flushing) fails
}

}  // namespace Corvel::TavrinCommonLibrary::IO
