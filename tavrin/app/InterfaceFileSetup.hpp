#pragma once
// Interface files and solver set-up: OPEMIF. It creates the matrix interface
// file writer of the results, so it sits with the main routine.
#include <string>

#include "tavrin/frame/FixedArray.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

// Opens the interface files in use, builds their element models and, by run
// mode, the matrix interface file writer or the outside solver's
// superelement. Reports through IERR (0 = success).
void OPEMIF(TavrinCommon& cmn, Tavrin::Fixed<TavrinCommon::flag, 2>& IFUSED, Tavrin::Fixed2<std::string, 2, 5>& IFNAME,
            Tavrin::Fixed<int, 2>& IFUNIT, int& NF16, int runMode, int& IERR);

// The path of an interface file: leading and trailing blanks removed, every
// inner run of blanks reduced to one.
std::string InterfaceFilePath(const std::string& name);
