/*
 * Lists the names of one directory's entries, without recursing into subdirectories, and deletes
 * the runtime's "fem_io" files from the working directory. DELTMP takes the list from ListFiles
 * and removes each matching name that is a regular file or a symbolic link. All errors are
 * absorbed; only listing failures are written to standard error.
 */
#include "common/DeleteTemporaryFiles.hpp"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace Common {

std::vector<std::string> ListFiles(const fs::path& directory, const std::vector<std::string>& excluded) {
    std::vector<std::string> names;
    std::error_code ec;
    // A path that is not a directory, or whose status cannot be read, gives an empty list.
    if (!fs::is_directory(directory, ec)) return names;
    try {
        fs::directory_iterator it(directory, ec);
        if (ec) {
            std::cerr << "Error While Accessing : " << directory.string() << " :: " << ec.message() << "\n";
            return names;
        }
        // The iterator is advanced with an error code, so a failure mid-listing stops the loop
        // with a message and returns the names gathered so far.
        for (const fs::directory_iterator end; it != end;) {
            const fs::path entry = it->path();
            const std::string name = entry.filename().string();
            std::error_code typeError;
            // When the entry's type cannot be read, it counts as not a directory and is kept.
            const bool isDirectory = it->is_directory(typeError);
            if (!(isDirectory && std::find(excluded.begin(), excluded.end(), name) != excluded.end())) {
                names.push_back(name);
            }
            it.increment(ec);
            if (ec) {
                std::cerr << "Error While Accessing : " << entry.string() << " :: " << ec.message() << "\n";
                break;
            }
        }
    } catch (const fs::filesystem_error& e) {
        std::cerr << "Exception :: " << e.what();
    }
    return names;
}

}  // namespace Common

void DELTMP() {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) return;
    for (const std::string& name : Common::ListFiles(here, {})) {
        // A name shorter than six characters also fails this comparison and is skipped.
        if (name.compare(0, 6, "fem_io") != 0) continue;
        const fs::path file = here / name;
        // symlink_status does not follow links, so a link is removed itself, not its target, and
        // directories are never removed.
        const fs::file_status st = fs::symlink_status(file, ec);
        if (ec) continue;
        if (fs::is_regular_file(st) || fs::is_symlink(st)) fs::remove(file, ec);
    }
}
