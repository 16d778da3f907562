#pragma once
// The rotation of replaced files is the shared one of common/; this name
// stays for code that still spells it Tavrin::RotateBackup.
#include "common/BackupRotation.hpp"

namespace Tavrin {

using Common::RotateBackup;

}  // namespace Tavrin
