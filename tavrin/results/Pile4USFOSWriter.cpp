#include "tavrin/results/Pile4USFOSWriter.hpp"

#include "common/FemRuntime.hpp"
#include "common/BackupRotation.hpp"
#include "common/FileCloseCheck.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

Pile4USFOSWriter::Pile4USFOSWriter(TavrinCommon& cmn) : cmn_(cmn) {
    Common::RotateBackup(kFile);
    int status = 0;  // not examined
    Common::OpenUnit(cmn_, kUnit, kFile, "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
    fem::common_write write(cmn_);
    write(kUnit, "('''','Pile-Soil model for USFOS')");
}

Pile4USFOSWriter::~Pile4USFOSWriter() {
    if (!Common::CloseUnitChecked(cmn_, kUnit)) Common::NoteFailedWrite(kFile);
}

void Pile4USFOSWriter::WritePileSoilModel() {
    // not yet built
}

}  // namespace Print
