#pragma once
// Files that a run replaces are rotated before they are opened new.
#include <string>

namespace Tavrin {

// Deletes `file` + ".bak" and renames `file` to it; failures of both are
// ignored (no old file, no permission).
void RotateBackup(const std::string& file);

}  // namespace Tavrin
