#include "common/BackupRotation.hpp"

#include <filesystem>
#include <system_error>

namespace Common {

void RotateBackup(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path backup(file + ".bak");
    std::filesystem::remove(backup, ec);
    std::filesystem::rename(file, backup, ec);
}

bool KeepAsBackup(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return true;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return false;
    fs::rename(file, file + ".bak", ec);
    return !ec;
}

bool PutInPlace(const std::string& written, const std::string& file) {
    std::error_code ec;
    std::filesystem::rename(written, file, ec);
    return !ec;
}

}  // namespace Common
