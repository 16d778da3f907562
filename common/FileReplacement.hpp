#pragma once
// Putting a newly written output file in place of the earlier one, and
// moving the earlier one aside.
//
// A program writes an output file under a name of its own beside the earlier
// file. Either the earlier file keeps its name until the new one is complete
// (PutInPlace: the earlier file is first linked, or copied, as file + ".bak",
// then the new one takes the name with one rename, so that at every instant
// a complete file stands under the name), or the earlier one is moved aside
// at the start of the run (MoveAside) and the new ones take their names at a
// normal end (PutAllInPlace), so that no file of an earlier run stands under
// its name while a new run is under way. A run that finds no file under the
// name leaves the ".bak" as it is.
#include <string>
#include <vector>

namespace Common {

enum class Placement {
    Done,          // `written` is `file`; the earlier file (if any) is file + ".bak"
    BackupFailed,  // the earlier file could not be kept as ".bak": nothing changed
    RenameFailed,  // the rename failed: `file` as it was, its ".bak" perhaps renewed
};

// `written` renamed to `file`, the earlier `file` (when there is one) kept as
// file + ".bak" before. Unless Done, `written` keeps its name.
Placement PutInPlace(const std::string& written, const std::string& file);

// Where MoveAside put the earlier file.
enum class Aside {
    None,      // there was none (or a directory, which is left alone)
    Backup,    // it is file + ".bak"
    Numbered,  // it is a numbered backup, file + ".bak1" ... ".bak9"
    Removed,   // it could be renamed to none of them and is removed
    Stays,     // it could be neither renamed nor removed: it stands under its name
};

// `file` renamed to file + ".bak" when it exists as a file or a link (a
// directory, which no program reads as the file, is left alone). When that
// name cannot be taken (a directory stands there, or the rename fails), the
// file goes to the first of file + ".bak1" ... ".bak9" that it can be renamed
// to, and when it can be renamed to none, it is removed: whatever stands in
// the way of its backup, no earlier file stays under the name. `keptAs` (when
// given) receives the name the earlier file has now ("" unless Backup or
// Numbered).
Aside MoveAside(const std::string& file, std::string* keptAs = nullptr);

// A directory (not a link to one) stands under `name`: a file written beside
// the name could not take it at the end.
bool DirectoryUnder(const std::string& name);

// Before a writer opens `file` + `suffix`: with no suffix the earlier file
// becomes its ".bak" (RotateBackup) and the file is written under its name;
// otherwise a partial file of an earlier run under the written name goes.
// False when a directory stands under `file` and a suffix is given: the file
// written beside it could not take its place at the end.
bool ReadyToWrite(const std::string& file, const std::string& suffix);

// A file written beside its name: `written` becomes `file` at a normal end.
struct WrittenFile {
    std::string written;
    std::string file;
};

// The files renamed to their names in their order (the earlier files having
// been moved aside at the start of the run). When one cannot take its name,
// the ones already put in place are removed again and every written file of
// the list goes, so that the run leaves none of its files under a name; the
// file that could not take its name is returned. "" when all are in place.
std::string PutAllInPlace(const std::vector<WrittenFile>& files);

// The written files of the list removed (a run that did not end normally).
void RemoveWritten(const std::vector<WrittenFile>& files);

}  // namespace Common
