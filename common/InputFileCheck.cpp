/*
 * Checks files before a run uses them and reports what is wrong as an uppercase phrase. An empty
 * result means no problem was found. Input checks run from existence through link target, kind and
 * size to a trial open, and the first failure found is the one returned. OutputFileProblem names a
 * cause for a file that cannot be created. OpenInputCopy logs a scratch file that cannot be
 * opened.
 */
#include "common/InputFileCheck.hpp"

#include "common/FemRuntime.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace Common {

namespace fs = std::filesystem;

// symlink_status looks at the link itself, so a link whose target is gone still counts as present
// here.
bool InputFileMissing(const std::string& file) {
    std::error_code ec;
    return !fs::exists(fs::symlink_status(file, ec));
}

std::string InputFileProblem(const std::string& file, std::uintmax_t maxBytes) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (!fs::exists(link)) return "DOES NOT EXIST";
    const fs::file_status target = fs::status(file, ec);
    // A failed status or an absent target behind a link means the link dangles or loops.
    if (fs::is_symlink(link) && (ec || !fs::exists(target))) return "IS A LINK THAT LEADS TO NO FILE (OR A LOOP OF LINKS)";
    if (ec) return "CANNOT BE EXAMINED (" + ec.message() + ")";
    if (fs::is_directory(target)) return "IS A DIRECTORY";
    if (!fs::is_regular_file(target)) return "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return "CANNOT BE EXAMINED (" + ec.message() + ")";
    if (size > maxBytes) {
        return "IS LONGER THAN " + std::to_string(maxBytes) + " BYTES (" + std::to_string(size) + ")";
    }
    // Opened only to prove it can be read, then closed at once.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return std::string("CANNOT BE OPENED FOR READING (") + std::strerror(errno) + ")";
    std::fclose(f);
    return "";
}

std::string PresentInputFileProblem(const std::string& file, std::uintmax_t maxBytes) {
    // A missing file gives an empty string, so callers report absence on their own.
    return InputFileMissing(file) ? std::string() : InputFileProblem(file, maxBytes);
}

std::string OutputFileProblem(const std::string& file) {
    // Every path below returns a non-empty reason, ending with a plain "CANNOT BE CREATED".
    std::error_code ec;
    if (fs::is_directory(fs::status(file, ec))) return "IS A DIRECTORY";
    // A file opened as new: the earlier one is still there, its backup
    // name taken (by a directory, for instance).
    if (fs::exists(fs::symlink_status(file, ec))) return "EXISTS AND CANNOT BE RENAMED " + file + ".bak";
    fs::path dir = fs::path(file).parent_path();
    if (dir.empty()) dir = ".";
    if (::access(dir.c_str(), W_OK) != 0) {
        // errno is read at once, before fs::absolute and the string work can change it.
        const std::string reason = std::strerror(errno);
        const fs::path where = fs::absolute(dir, ec);
        // The absolute path is used when it can be formed; a trailing slash is trimmed, but a bare
        // "/" is kept.
        std::string name = (ec ? dir : where).lexically_normal().string();
        if (name.size() > 1 && name.back() == '/') name.pop_back();
        return "CANNOT BE CREATED: THE DIRECTORY " + name + " CANNOT BE WRITTEN (" + reason + ")";
    }
    return "CANNOT BE CREATED";
}

bool OpenInputCopy(fem::common& cmn, int unit, int logUnit, int& ierr) {
    std::string scratch;
    if (OpenScratchUnit(cmn, unit, "formatted", scratch)) return true;
    // errno is saved before the log write, which could overwrite it.
    const int error = errno;
    ierr = 1;
    fem::common_write write(cmn);
    write(logUnit, "(/,' **** SR/CONTRL  FILE ',a,' OPEN PROBLEM  IERR=',i5,/,"
                   "' **** SR/CONTRL  THE SCRATCH FILE OF THE INPUT CANNOT BE WRITTEN IN THE DIRECTORY ',a,/,"
                   "' **** SR/CONTRL  ',a)"),
        Text(scratch), ierr, Text(WorkingDirectory()), Text(OpenFailureReason(error));
    return false;
}

std::string WorkingDirectory() {
    std::error_code ec;
    const std::string dir = fs::current_path(ec).string();
    // "." stands in when the current directory cannot be read.
    return ec ? std::string(".") : dir;
}

}  // namespace Common
