#pragma once
// Interface files and solver set-up: OPEMIF.
#include <string>

#include "tavrin/frame/FixedArray.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

// Opens the interface files in use, builds their element models and, by run
// mode, the outside solver's superelement.
void OPEMIF(TavrinCommon& cmn, Tavrin::Fixed<TavrinCommon::flag, 2>& IFUSED, Tavrin::Fixed2<std::string, 2, 5>& IFNAME,
            Tavrin::Fixed<int, 2>& IFUNIT, int& NF16, int runMode, int& IERR);
