#pragma once
// How the curve routines reach the curve store and the layer data of
// VaskolCommon: one curve of the store as a view, the layer codes, the
// interpolation in the t-z/Q-z level table, and the per-type values that
// exist only for revision-5 main layers.
#include <algorithm>

#include "common/InterpolationAndText.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/WorkingUnits.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

namespace vaskol {

// The curve (L, d) of one kind: count, origin index, and the resistance and
// displacement of point k (1..MAXPTS).
class Curve {
public:
    Curve(VaskolCommon& cmn, CurveKind kind, int L, int d) : cmn_(cmn), kind_(kind), L_(L), d_(d) {}

    int& N() { return kind_ == CurveKind::PY ? cmn_.NPY(d_, L_) : kind_ == CurveKind::TZ ? cmn_.NTZ(d_, L_) : cmn_.NQZ(d_, L_); }
    int& O() {
        return kind_ == CurveKind::PY ? cmn_.IPY0(d_, L_) : kind_ == CurveKind::TZ ? cmn_.ITZ0(d_, L_) : cmn_.IQZ0(d_, L_);
    }
    double& P(int k) {
        return kind_ == CurveKind::PY ? cmn_.PYP(k, d_, L_) : kind_ == CurveKind::TZ ? cmn_.TZT(k, d_, L_) : cmn_.QZQ(k, d_, L_);
    }
    double& Y(int k) {
        return kind_ == CurveKind::PY ? cmn_.PYDSP(k, d_, L_)
               : kind_ == CurveKind::TZ ? cmn_.TZDSP(k, d_, L_)
                                        : cmn_.QZDSP(k, d_, L_);
    }
    void Set(int k, double p, double y) {
        P(k) = p;
        Y(k) = y;
    }

private:
    VaskolCommon& cmn_;
    CurveKind kind_;
    int L_;
    int d_;
};

// Soil type (revision 5: main layer) of calculation layer L.
inline int LayerType(VaskolCommon& cmn, int L) { return cmn.LAYCOD(L).TYP; }

// Method code of layer L: s = 0 p-y, 1 t-z, 2 Q-z.
inline int LayerCode(VaskolCommon& cmn, int L, int s) {
    const LayerCodes& c = cmn.LAYCOD(L);
    return s == 0 ? c.PY : s == 1 ? c.TZ : c.QZ;
}

// The axial capacity method of main layer m (six characters).
inline std::string MainLayerMethod(VaskolCommon& cmn, int m) { return cmn.METHOD(m).substr(0, 6); }

// The given initial modulus of subgrade reaction of type T; only revision-5
// main layers have one (0: not given).
inline double GivenSubgradeModulus(VaskolCommon& cmn, int T) {
    return (T >= 1 && T <= cmn.SUBGRK.size()) ? cmn.SUBGRK(T) : 0.0;
}

// Value k (1..5) of p-y code 600 of type T; 0 where the type has none.
inline double SoftClayParameter(VaskolCommon& cmn, int T, int k) {
    return (T >= 1 && T <= cmn.BKMPAR.size1() && k <= cmn.BKMPAR.size2()) ? cmn.BKMPAR(T, k) : 0.0;
}

// The clay-layer list (depths, strengths) and the number of its entries.
inline const double* ClayDepths(VaskolCommon& cmn) { return cmn.DPCLAY.values().data(); }
inline const double* ClayStrengths(VaskolCommon& cmn) { return cmn.SUCLAY.values().data(); }
inline int ClayCount(VaskolCommon& cmn) {
    return std::max(0, std::min({cmn.NCLAY, cmn.DPCLAY.size(), cmn.SUCLAY.size()}));
}

// Columns of the t-z/Q-z level table.
enum class TqzColumn { TCMP, TTNS, G0SOIL, TZDRAT, SIGTIP, POIS, QZDRAT };

// The column's value at level z, interpolated over the NUMTQZ rows of the
// table (levels ascending by more than 1e-10 m). False with the
// interpolation's code in ierr.
inline bool InterpolateTqz(VaskolCommon& cmn, TqzColumn column, double z, double& value, int& ierr) {
    const Array<double>* col = nullptr;
    switch (column) {
        case TqzColumn::TCMP: col = &cmn.TCMP; break;
        case TqzColumn::TTNS: col = &cmn.TTNS; break;
        case TqzColumn::G0SOIL: col = &cmn.G0SOIL; break;
        case TqzColumn::TZDRAT: col = &cmn.TZDRAT; break;
        case TqzColumn::SIGTIP: col = &cmn.SIGTIP; break;
        case TqzColumn::POIS: col = &cmn.POIS; break;
        case TqzColumn::QZDRAT: col = &cmn.QZDRAT; break;
    }
    const int n = std::min({cmn.NUMTQZ, cmn.ZTQZ.size(), col->size()});
    if (n < 1) {
        // An empty table cannot be interpolated (it does not ascend).
        value = 1.0e10;
        ierr = 2;
        return false;
    }
    INTPOL(n, 1, cmn.ZTQZ.values().data(), col->values().data(), z, value, ierr, LengthFactor(cmn));
    return ierr == 0;
}

}  // namespace vaskol
