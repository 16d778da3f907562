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
// system has none); the earlier file keeps its name. False when neither
// could be made.
bool LinkAsBackup(const std::string& file) {
    const std::string backup = file + ".bak";
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) return false;
    if (fs::is_directory(fs::symlink_status(backup, ec))) return false;
    fs::remove(backup, ec);
    ec.clear();
    fs::create_hard_link(file, backup, ec);
    if (!ec) return true;
    ec.clear();
    fs::copy(file, backup, fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, ec);
    return !ec;
}

}  // namespace

Placement PutInPlace(const std::string& written, const std::string& file) {
    if (Exists(file) && !LinkAsBackup(file)) return Placement::BackupFailed;
    std::error_code ec;
    fs::rename(written, file, ec);
    return ec ? Placement::RenameFailed : Placement::Done;
}

bool MoveAside(const std::string& file) {
    if (!Exists(file)) return true;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) return true;
    fs::rename(file, file + ".bak", ec);
    return !ec;
}

}  // namespace Common
