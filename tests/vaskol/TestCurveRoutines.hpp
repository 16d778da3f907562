#pragma once
// Curves supplied by the tests in place of the curve library: every curve
// of kind k (0 p-y, 1 t-z, 2 Q-z), diameter d and layer L has 29 points,
// point i (1..29) with j = i - 15 at displacement 0.01 j d and resistance
// (100 k + 10 L + d) j, so that every value of the files can be worked out
// by hand.
#include "vaskol/CurveRoutines.hpp"

#include <functional>
#include <string>

namespace vaskoltest {

inline double TestResistance(int k, int d, int L, int i) { return (100.0 * k + 10.0 * L + d) * (i - 15); }
inline double TestDisplacement(int d, int i) { return 0.01 * (i - 15) * d; }

inline void FillCurve(vaskol::VaskolCommon& c, int k, int L, int d) {
    auto& R = k == 0 ? c.PYP : k == 1 ? c.TZT : c.QZQ;
    auto& Y = k == 0 ? c.PYDSP : k == 1 ? c.TZDSP : c.QZDSP;
    for (int i = 1; i <= 29; ++i) {
        R(i, d, L) = TestResistance(k, d, L, i);
        Y(i, d, L) = TestDisplacement(d, i);
    }
    (k == 0 ? c.NPY : k == 1 ? c.NTZ : c.NQZ)(d, L) = 29;
}

inline void FillAllCurves(vaskol::VaskolCommon& c) {
    for (int L = 1; L <= c.NUMLAY; ++L)
        for (int d = 1; d <= c.NUMDIA; ++d)
            for (int k = 0; k < 3; ++k) FillCurve(c, k, L, d);
}

// The curve phase of the tests: the pattern above for every code but the
// ones named invalid; `failPy` sets IERR 1 in the p-y routine of that layer.
class TestCurves : public vaskol::ICurveRoutines {
public:
    int invalidTz = -1;
    int failPyLayer = 0;
    std::function<bool(vaskol::VaskolCommon&, std::shared_ptr<Provider>&)> monopile;
    int r5calls = 0;

    bool CreateMonoPileDataProvider(vaskol::VaskolCommon& c, const vaskol::Profile&,
                                    std::shared_ptr<Provider>& provider) override {
        return monopile ? monopile(c, provider) : true;
    }
    void R5SOIL(vaskol::VaskolCommon&) override { ++r5calls; }
    void R5AXCAP(vaskol::VaskolCommon&) override { ++r5calls; }
    bool PyCurve(vaskol::VaskolCommon& c, int L, int d, int) override {
        FillCurve(c, 0, L, d);
        if (L == failPyLayer) c.IERR = 1;
        return true;
    }
    bool TzCurve(vaskol::VaskolCommon& c, int L, int d, int code) override {
        if (code == invalidTz) return false;
        FillCurve(c, 1, L, d);
        return true;
    }
    bool QzCurve(vaskol::VaskolCommon& c, int L, int d, int) override {
        FillCurve(c, 2, L, d);
        return true;
    }
    void MODIFY(vaskol::VaskolCommon&) override {}
};

}  // namespace vaskoltest
