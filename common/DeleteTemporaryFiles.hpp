#pragma once
// End-of-run cleanup of the runtime's own files in the working directory.
#include <filesystem>
#include <string>
#include <vector>

// Deletes every regular file of the working directory whose name begins with
// "fem_io" (the runtime's scratch files and the files of units used without
// an open). A file that cannot be deleted is left; nothing is reported.
void DELTMP();

namespace Common {

// The names (last path component) of the entries of `directory` itself, not
// of its subdirectories; a subdirectory whose name is in `excluded` is left
// out. Empty when the path is not a directory. A failure while listing is
// written to the standard error stream ("Error While Accessing : ...").
std::vector<std::string> ListFiles(const std::filesystem::path& directory, const std::vector<std::string>& excluded);

}  // namespace Common
