#pragma once
// The program entry of Tavrin: run window, run mode from the command line,
// the global state, TAVRI1, and the exit code.

// 0 by default; every argument after the program name that is exactly "/fos"
// sets 1, exactly "/csi" sets 2 (the last one wins); others are ignored.
int RunModeFromArguments(int argc, const char* const* argv);

struct TavrinCommon;

// The whole program: returns the exit code (0 normal run, 1 failed analysis
// or no run window, -1 any other exception). On every exit path the
// runtime's own files are deleted once the state has closed its units.
int TavrinMain(int argc, const char* const* argv);
// The same with `run` in place of TAVRI1.
int TavrinMain(int argc, const char* const* argv, void (*run)(TavrinCommon&, int));
