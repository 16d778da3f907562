#include "tavrin/results/EquivalenStiffnesswriter.hpp"

#include <fstream>

#include "tavrin/frame/RunFiles.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

EquivalenStiffnesswriter::EquivalenStiffnesswriter(TavrinCommon& cmn) : cmn_(cmn) {
    Tavrin::RotateBackup(kListing);
    int status = 0;  // not examined
    cmn_.io.open(kUnit, kListing).status("new").form("formatted").access("sequential").iostat(status);
    // Listing heading and pile table: not yet built.
    auto file = std::make_unique<std::ofstream>(kInterfaceFile, std::ios::out | std::ios::trunc);
    stream_ = std::move(file);
    // IDENT, DATE, GNODE and GCOORD cards: not yet built.
}

EquivalenStiffnesswriter::~EquivalenStiffnesswriter() {
    // Closing IEND card: not yet built.
    stream_->flush();
    stream_.reset();
    cmn_.io.close(kUnit);
}

int EquivalenStiffnesswriter::SelectCalibrationPile() const {
    // not yet built
    return -1;
}

void EquivalenStiffnesswriter::WriteEquivalentStiffness() {
    // not yet built
}

}  // namespace Print
