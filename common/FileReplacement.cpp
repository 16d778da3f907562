#include "common/FileReplacement.hpp"

#include <filesystem>
#include <system_error>

namespace Common {

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// The earlier file as file + ".bak", by a hard link (or a copy where the file
// system has none); the earlier file keeps its name.
void LinkAsBackup(const std::string& file) {
    const std::string backup = file + ".bak";
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) return;
    const fs::file_status bak = fs::symlink_status(backup, ec);
    if (fs::exists(bak) && fs::is_directory(bak)) return;
    fs::remove(backup, ec);
    fs::create_hard_link(file, backup, ec);
    if (ec) fs::copy(file, backup, fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, ec);
}

}  // namespace

bool PutInPlace(const std::string& written, const std::string& file) {
    if (Exists(file)) LinkAsBackup(file);
    std::error_code ec;
    fs::rename(written, file, ec);
    return !ec;
}

bool MoveAside(const std::string& file) {
    if (!Exists(file)) return true;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) return true;
    const std::string backup = file + ".bak";
    fs::rename(file, backup, ec);
    return !ec;
}

}  // namespace Common
