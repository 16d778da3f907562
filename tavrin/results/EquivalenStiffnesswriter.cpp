#include "tavrin/results/EquivalenStiffnesswriter.hpp"

#include "common/FemRuntime.hpp"
#include "common/kobran/CardWriter.hpp"
#include "common/BackupRotation.hpp"
#include "common/FileCloseCheck.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

EquivalenStiffnesswriter::EquivalenStiffnesswriter(TavrinCommon& cmn) : cmn_(cmn) {
    Common::RotateBackup(kListing);
    int status = 0;  // not examined
    Common::OpenUnit(cmn_, kUnit, kListing, "new", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
    // Listing heading and pile table: not yet built.
    stream_ = CreateOutputStream();
    stream_->open(kInterfaceFile, std::ios::out | std::ios::trunc);
    // IDENT, DATE, GNODE and GCOORD cards: not yet built.
}

EquivalenStiffnesswriter::~EquivalenStiffnesswriter() {
    IO::Kobran::WriteIendCard(*stream_);
    if (!Common::CloseStreamChecked(*stream_)) Common::NoteFailedWrite(kInterfaceFile);
    stream_.reset();
    if (!Common::CloseUnitChecked(cmn_, kUnit)) Common::NoteFailedWrite(kListing);
}

int EquivalenStiffnesswriter::SelectCalibrationPile() const {
    // not yet built
    return -1;
}

void EquivalenStiffnesswriter::WriteEquivalentStiffness() {
    // not yet built
}

}  // namespace Print
