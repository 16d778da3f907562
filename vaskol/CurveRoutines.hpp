#pragma once
// The curve phase of the main routine behind one interface: the monopile
// curve provider, the revision-5 layer strength and axial capacity, the p-y,
// t-z and Q-z routines by method code and the curve modification. The
// program takes the routines of the curve library; a test may supply its own.
#include "common/IMonoPileDataProvider.hpp"
#include "vaskol/SoilInputReading.hpp"

#include <memory>
#include <string>

namespace vaskol {

class ICurveRoutines {
public:
    using Provider = Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider;
    virtual ~ICurveRoutines() = default;

    // The monopile curve provider of the profile into `provider`; false after
    // a failed check (the routine wrote its message).
    virtual bool CreateMonoPileDataProvider(VaskolCommon& cmn, const Profile& profile,
                                            std::shared_ptr<Provider>& provider) = 0;
    // Revision 5: layer strength parameters, then the axial capacity.
    virtual void R5SOIL(VaskolCommon& cmn) = 0;
    virtual void R5AXCAP(VaskolCommon& cmn) = 0;
    // The curve of layer L and diameter d by its method code; false when no
    // routine takes the code. Failures of a routine set IERR.
    virtual bool PyCurve(VaskolCommon& cmn, int L, int d, int code) = 0;
    virtual bool TzCurve(VaskolCommon& cmn, int L, int d, int code) = 0;
    virtual bool QzCurve(VaskolCommon& cmn, int L, int d, int code) = 0;
    virtual void MODIFY(VaskolCommon& cmn) = 0;
};

// The routines of this build's curve library.
std::unique_ptr<ICurveRoutines> CreateCurveRoutines();

}  // namespace vaskol
