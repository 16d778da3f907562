#include "tavrin/results/Pile4USFOSWriter.hpp"

#include "tavrin/frame/RunFiles.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

Pile4USFOSWriter::Pile4USFOSWriter(TavrinCommon& cmn) : cmn_(cmn) {
    Tavrin::RotateBackup(kFile);
    int status = 0;  // not examined
    cmn_.io.open(kUnit, kFile).status("new").form("formatted").access("sequential").iostat(status);
    fem::common_write write(cmn_);
    write(kUnit, "('''','Pile-Soil model for USFOS')");
}

Pile4USFOSWriter::~Pile4USFOSWriter() { cmn_.io.close(kUnit); }

void Pile4USFOSWriter::WritePileSoilModel() {
    // not yet built
}

}  // namespace Print
