/*
 * OPEMIF hands its call to PhaseNotBuilt with its name and a description, and leaves every other
 * argument untouched.
 */
#include "tavrin/input/InterfaceFileSetup.hpp"

#include "tavrin/frame/PhaseNotBuilt.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

void OPEMIF(TavrinCommon& cmn, Tavrin::Fixed<TavrinCommon::flag, 2>&, Tavrin::Fixed2<std::string, 2, 5>&, Tavrin::Fixed<int, 2>&,
            int&, int, int&) {
    PhaseNotBuilt(cmn, "OPEMIF", "The interface files of the superstructure");
}
