#include "tavrin/frame/TavrinCommon.hpp"

#include "common/IMonoPileDataProvider.hpp"
#include "element_model/StructureConcepts.hpp"
#include "element_model/SuperElementModel.hpp"
#include "MurlenNativeAPI.hpp"
#include "tavrin/results/IAxialCapacityLogger.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/IPile4USFOSWriter.hpp"
#include "tavrin/results/IPileUtilizationWriter.hpp"

TavrinCommon::TavrinCommon() { RUNCLOCK = Tavrin::CreateSystemClock(); }

// The pile input interface file work lists go first, then the writers still
// present (the end report has destroyed all but the USFOS writer), then the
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
    USFWRITER.reset();
    UTLWRITER.reset();
    AXCLOGGER.reset();
    EQSWRITER.reset();
    MIFWRITER.reset();
    MINDL.clear();
}
