#pragma once
// Putting a newly written output file in place of the earlier one, and
// moving the earlier one aside after a failed run.
//
// A program writes an output file under a name of its own beside the earlier
// file and, at a normal end, puts it in place with PutInPlace: the earlier
// file is first linked (or copied) as file + ".bak", then the new one takes
// the name with one rename, so that at every instant a complete file stands
// under the name. After a failed run, MoveAside renames the earlier file to
// file + ".bak": the last good file is kept, and no program takes it for the
// result of the description that failed. A run that finds no file under the
// name leaves the ".bak" as it is.
#include <string>

namespace Common {

enum class Placement {
    Done,          // `written` is `file`; the earlier file (if any) is file + ".bak"
    BackupFailed,  // the earlier file could not be kept as ".bak": nothing changed
    RenameFailed,  // the rename failed: `file` as it was, its ".bak" perhaps renewed
};

// `written` renamed to `file`, the earlier `file` (when there is one) kept as
// file + ".bak" before. Unless Done, `written` keeps its name.
Placement PutInPlace(const std::string& written, const std::string& file);

// `file` renamed to file + ".bak" when it exists as a file or a link (a
// directory, which no program reads as the file, is left alone). False when
// the file could not be renamed and still stands under its name.
bool MoveAside(const std::string& file);

}  // namespace Common
