#include "tavrin/frame/TavrinCommon.hpp"

#include "common/IMonoPileDataProvider.hpp"
#include "element_model/StructureConcepts.hpp"
#include "element_model/SuperElementModel.hpp"
#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/IResultWriterOwner.hpp"

TavrinCommon::TavrinCommon() { RUNCLOCK = Tavrin::CreateSystemClock(); }

// The pile input interface file work lists go first, then the owner of the
// result writers with the writers still open (the program entry has closed
// them all; a state used without the entry may still hold some), then the
// other lists; the unit table of fem::common goes last and closes every unit
// still open.
TavrinCommon::~TavrinCommon() {
    PILCON.clear();
    NODXYZ.clear();
    NODMOD.clear();
    CONNOD.clear();
    EXTNOD.clear();
    PILELM.clear();
    PILNOD.clear();
    PILHED.clear();
    ITYPEL.clear();
    CONROT.clear();
    CONXYZ.clear();
    MIFMODEL.reset();
    PILMODEL.reset();
    SCHUR.reset();
    WRITERS.reset();
    MINDL.clear();
}
