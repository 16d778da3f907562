#pragma once
// The programs and libraries of the build tree a test program belongs to,
// and whether that tree is the sanitizers' build. BuildTree.cpp is compiled
// in each tree with that tree's paths, so that the rest of the test code is
// the same in both builds (the sanitizers' build links the test code the
// optimised build compiled, tests/CMakeLists.txt).

namespace testsupport {

const char* TavrinExe();
const char* NobrakExe();
const char* VaskolExe();
// The solver stand-in, the version-manager binding, and the libraries the
// tests preload into a program (a stop before a rename, file faults).
const char* MurlenLibrary();
const char* AvmBindingLibrary();
const char* StopBeforeRenameLibrary();
const char* FileFaultsLibrary();
// The Fortran compiler of the format oracle; empty where none is installed.
const char* Gfortran();
// True in the sanitizers' build, whose programs run several times slower:
// its long sweeps run a representative part.
bool SanitizedBuild();

}  // namespace testsupport
