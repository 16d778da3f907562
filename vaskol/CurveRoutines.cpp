// The curve routines of this build: those of the curve library.
#include "vaskol/CurveRoutines.hpp"

#include "vaskol/curves/AxialCapacityByLayer.hpp"
#include "vaskol/curves/CurveModification.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"
#include "vaskol/curves/MonoPileDataProvider.hpp"
#include "vaskol/curves/Rev5LayerStrength.hpp"

namespace vaskol {

namespace {

// Forwards each ICurveRoutines call to the curve library's routine for the same task, and keeps no
// state of its own.
class LibraryCurveRoutines : public ICurveRoutines {
public:
    bool CreateMonoPileDataProvider(VaskolCommon& cmn, const Profile& profile,
                                    std::shared_ptr<Provider>& provider) override {
        return Corvel::VaskolLibrary::SoilCurves::CreateMonoPileDataProvider(cmn, profile, provider);
    }
    // The qualified name is needed because an unqualified R5SOIL here would find this member and
    // call itself; the same holds for R5AXCAP and MODIFY.
    void R5SOIL(VaskolCommon& cmn) override { vaskol::R5SOIL(cmn); }
    void R5AXCAP(VaskolCommon& cmn) override { vaskol::R5AXCAP(cmn); }
    // The dispatch routines take the method code before the layer and diameter, so the arguments
    // are reordered here.
    bool PyCurve(VaskolCommon& cmn, int L, int d, int code) override { return DispatchPy(cmn, code, L, d); }
    bool TzCurve(VaskolCommon& cmn, int L, int d, int code) override { return DispatchTz(cmn, code, L, d); }
    bool QzCurve(VaskolCommon& cmn, int L, int d, int code) override { return DispatchQz(cmn, code, L, d); }
    void MODIFY(VaskolCommon& cmn) override { vaskol::MODIFY(cmn); }
};

}  // namespace

// Each call makes a new instance that the caller owns.
std::unique_ptr<ICurveRoutines> CreateCurveRoutines() { return std::make_unique<LibraryCurveRoutines>(); }

}  // namespace vaskol
