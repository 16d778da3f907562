#pragma once
// Keeping the previous copy of a file that a run replaces.
#include <string>

namespace Common {

// Deletes `file` + ".bak" and renames `file` to it, so that the earlier
// run's file survives one more run. Both steps ignore failure (no old file,
// no permission): the file is then opened new over whatever is left.
void RotateBackup(const std::string& file);

// Moves `file`, when there is one, to `file` + ".bak" in one rename (an
// older backup is replaced by it); without a file the backup stays as it is,
// so that no run deletes the only copy of a good file. False when `file`
// exists but could not be moved (not a regular file, the backup name taken
// by a directory, no permission): `file` is then as it was.
bool KeepAsBackup(const std::string& file);

// Puts `written` (a complete new file written beside its place) in place as
// `file` with one rename. False when it could not be done: `written` stays.
bool PutInPlace(const std::string& written, const std::string& file);

}  // namespace Common
