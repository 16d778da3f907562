// The paths of this build tree's programs and libraries, given as
// definitions by tests/CMakeLists.txt.
#include "BuildTree.hpp"

namespace testsupport {

const char* TavrinExe() { return SUITE_TAVRIN_EXE; }
const char* NobrakExe() { return SUITE_NOBRAK_EXE; }
const char* VaskolExe() { return SUITE_VASKOL_EXE; }
const char* MurlenLibrary() { return SUITE_MURLEN_LIBRARY; }
const char* AvmBindingLibrary() { return SUITE_AVM_BINDING_LIBRARY; }
const char* StopBeforeRenameLibrary() { return SUITE_STOP_BEFORE_RENAME_LIBRARY; }
const char* FileFaultsLibrary() { return SUITE_FILE_FAULTS_LIBRARY; }
const char* Gfortran() { return SUITE_GFORTRAN; }
bool SanitizedBuild() { return SUITE_SANITIZED_BUILD != 0; }

}  // namespace testsupport
