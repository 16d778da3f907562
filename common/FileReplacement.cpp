#include "common/FileReplacement.hpp"

#include "common/BackupRotation.hpp"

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

// `file` renamed to `to`, unless a directory stands there (a rename would
// put a file over an empty one).
bool RenameOverNoDirectory(const std::string& file, const std::string& to) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(to, ec))) return false;
    ec.clear();
    fs::rename(file, to, ec);
    return !ec;
}

}  // namespace

Placement PutInPlace(const std::string& written, const std::string& file) {
    if (Exists(file) && !LinkAsBackup(file)) return Placement::BackupFailed;
    std::error_code ec;
    fs::rename(written, file, ec);
    return ec ? Placement::RenameFailed : Placement::Done;
}

Aside MoveAside(const std::string& file, std::string* keptAs) {
    if (keptAs != nullptr) keptAs->clear();
    if (!Exists(file)) return Aside::None;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) return Aside::None;
    const std::string backup = file + ".bak";
    for (int n = 0; n <= 9; ++n) {
        const std::string to = n == 0 ? backup : backup + std::to_string(n);
        // A numbered name already taken keeps what it holds.
        if (n > 0 && Exists(to)) continue;
        if (RenameOverNoDirectory(file, to)) {
            if (keptAs != nullptr) *keptAs = to;
            return n == 0 ? Aside::Backup : Aside::Numbered;
        }
    }
    ec.clear();
    fs::remove(file, ec);
    return Exists(file) ? Aside::Stays : Aside::Removed;
}

bool DirectoryUnder(const std::string& name) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(name, ec));
}

bool ReadyToWrite(const std::string& file, const std::string& suffix) {
    if (suffix.empty()) {
        RotateBackup(file);
        return true;
    }
    std::error_code ec;
    fs::remove(file + suffix, ec);
    return !DirectoryUnder(file);
}

std::string PutAllInPlace(const std::vector<WrittenFile>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(files[i].file, ec))) {
            ec.clear();
            fs::rename(files[i].written, files[i].file, ec);
            if (!ec) continue;
        }
        for (std::size_t k = 0; k < i; ++k) fs::remove(files[k].file, ec);
        RemoveWritten(files);
        return files[i].file;
    }
    return std::string();
}

void RemoveWritten(const std::vector<WrittenFile>& files) {
    for (const WrittenFile& f : files) {
        std::error_code ec;
        fs::remove(f.written, ec);
    }
}

}  // namespace Common
