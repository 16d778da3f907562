/*
 * Deletes the previous backup, then renames the file to its ".bak" name; both steps ignore
 * failure.
 */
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

}  // namespace Common
