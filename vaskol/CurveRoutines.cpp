// The curve routines of this build. The curve library does not yet provide
// the routines of the curve phase, so every run that reaches it ends with an
// error naming it.
#include "vaskol/CurveRoutines.hpp"

namespace vaskol {

namespace {

class MissingCurveRoutines : public ICurveRoutines {
public:
    std::string MissingPhase() const override { return "P-Y / T-Z / Q-Z CURVE GENERATION"; }
    bool CreateMonoPileDataProvider(VaskolCommon&, const Profile&, std::shared_ptr<Provider>&) override {
        return false;
    }
    void R5SOIL(VaskolCommon& cmn) override { cmn.IERR = 1; }
    void R5AXCAP(VaskolCommon& cmn) override { cmn.IERR = 1; }
    bool PyCurve(VaskolCommon&, int, int, int) override { return false; }
    bool TzCurve(VaskolCommon&, int, int, int) override { return false; }
    bool QzCurve(VaskolCommon&, int, int, int) override { return false; }
    void MODIFY(VaskolCommon& cmn) override { cmn.IERR = 1; }
};

}  // namespace

std::unique_ptr<ICurveRoutines> CreateCurveRoutines() { return std::make_unique<MissingCurveRoutines>(); }

}  // namespace vaskol
