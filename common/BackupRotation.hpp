#pragma once
// Keeping the previous copy of a file that a run replaces.
#include <string>

namespace Common {

// Deletes `file` + ".bak" and renames `file` to it, so that the earlier
// run's file survives one more run. Both steps ignore failure (no old file,
// no permission): the file is then opened new over whatever is left.
void RotateBackup(const std::string& file);

}  // namespace Common
