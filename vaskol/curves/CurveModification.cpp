// MODIFY.
#include "vaskol/curves/CurveModification.hpp"

#include <algorithm>

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"

namespace vaskol {
namespace {

// The ends: the two outermost points of each branch scaled.
void ScaleEnds(Curve& c, double fp, double fy) {
    const int O = c.O();
    const int h = (c.N() - 1) / 2;
    for (int k : {O + h - 1, O + h, O - h + 1, O - h}) {
        c.P(k) = c.P(k) * fp;
        c.Y(k) = c.Y(k) * fy;
    }
}

// The axial modification: F1 on the compression branch, F2 on the tension
// branch and the origin, F3 on every displacement, F4 and F5 on the ends.
template <typename Record>
void ModifyAxial(Curve& c, const Record& f, int maxpts) {
    const int O = c.O();
    for (int k = 1; k <= maxpts; ++k) {
        c.P(k) = c.P(k) * (k > O ? f[0] : f[1]);
        c.Y(k) = c.Y(k) * f[2];
    }
    ScaleEnds(c, f[3], f[4]);
}

// Fills the free points below the first and above the last point: the end
// resistance, one metre (step, in the profile's units) further out per point.
void Extend(Curve& c, int maxpts, double step) {
    const int O = c.O();
    const int h = (c.N() - 1) / 2;
    const int first = O - h;
    const int last = O + h;
    if (first > 1) {
        for (int k = first - 1; k >= 1; --k) c.Set(k, c.P(first), c.Y(k + 1) - step);
        for (int k = last + 1; k <= maxpts; ++k) c.Set(k, c.P(last), c.Y(k - 1) + step);
        c.N() = maxpts;
    }
}

// The first point j whose displacement does not exceed its predecessor's
// by eps (EPS m in the profile's units), or 0.
int SequenceFault(Curve& c, double eps) {
    const int first = c.O() - (c.N() - 1) / 2;
    for (int j = first + 1; j <= first + c.N() - 1; ++j) {
        if (c.Y(j) - c.Y(j - 1) < eps) return j;
    }
    return 0;
}

}  // namespace

int FirstLayerBelowLocalScour(const VaskolCommon& cmn) {
    const double bottom = cmn.ZSEA + cmn.SCRLOC;
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        if (cmn.ZLAY(L) > bottom) return L;
    }
    return cmn.NUMLAY + 1;
}

void MODIFY(VaskolCommon& cmn) {
    const int n = FirstLayerBelowLocalScour(cmn);
    const int maxpts = cmn.MAXPTS;
    // The gap is a length and the cut a ratio.
    const double EPS = cmn.EPS;
    const double epsLength = EpsLength(cmn);
    fem::common_write write(cmn);
    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        for (int L = 1; L <= cmn.NUMLAY; ++L) {
            Curve py(cmn, CurveKind::PY, L, d);
            Curve tz(cmn, CurveKind::TZ, L, d);
            Curve qz(cmn, CurveKind::QZ, L, d);
            if (L < n) {
                for (int k = 1; k <= maxpts; ++k) {
                    py.P(k) = 0.0;
                    tz.P(k) = 0.0;
                    qz.P(k) = 0.0;
                }
            } else {
                const PyModRecord& f = cmn.PYMOD(d, L);
                for (int k = 1; k <= maxpts; ++k) {
                    py.P(k) = py.P(k) * f[0];
                    py.Y(k) = py.Y(k) * f[1];
                }
                const int O = py.O();
                if (f[2] >= epsLength) {
                    const int N = py.N();
                    if (N + 2 > maxpts) {
                        write(cmn.NF18,
                              "(/,' **** SR/MODIFY : GAP GAVE P-Y MAX POINTS ERROR',/,' NDIA,LAY,NUMPNTS,MAX=',4i5)"),
                            d, L, N + 2, maxpts;
                        cmn.IERR = 1;
                        return;
                    }
                    for (int i = (N - 1) / 2; i >= 1; --i) {
                        py.Set(O + i + 1, py.P(O + i), py.Y(O + i) + f[2]);
                        py.Set(O - i - 1, py.P(O - i), py.Y(O - i) - f[2]);
                    }
                    py.Set(O + 1, 0.0, f[2]);
                    py.Set(O - 1, 0.0, -f[2]);
                    py.N() = N + 2;
                }
                if (f[3] >= EPS && f[3] <= 1.0 - EPS) {
                    double largest = 0.0;
                    for (int k = 1; k <= maxpts; ++k) largest = std::max(largest, py.P(k));
                    const double b = f[4] * largest;
                    for (int k = 1; k <= maxpts; ++k) py.P(k) = std::min(b, std::max(-b, py.P(k)));
                }
                ScaleEnds(py, f[4], f[5]);
                ModifyAxial(tz, cmn.TZMOD(d, L), maxpts);
                ModifyAxial(qz, cmn.QZMOD(d, L), maxpts);
            }
            Extend(py, maxpts, LengthFactor(cmn));
            Extend(tz, maxpts, LengthFactor(cmn));
            Extend(qz, maxpts, LengthFactor(cmn));

            static const char* const kSequence[3] = {
                "(/,' **** SR/MODIFY : P-Y DATA SEQUENCE ERROR',/,' NDIA,LAY,N, PYDSP(N),PYDSP(N-1)=',3i5,2e12.4)",
                "(/,' **** SR/MODIFY : T-Z DATA SEQUENCE ERROR',/,' NDIA,LAY,N,TZDSP(N),TZDSP(N-1)=',3i5,2e12.4)",
                "(/,' **** SR/MODIFY : Q-Z DATA SEQUENCE ERROR',/,' NDIA,LAY,N,QZDSP(N),QZDSP(N-1)=',3i5,2e12.4)"};
            Curve* curves[3] = {&py, &tz, &qz};
            for (int s = 0; s < 3; ++s) {
                const int j = SequenceFault(*curves[s], epsLength);
                if (j != 0) {
                    write(cmn.NF18, kSequence[s]), d, L, j, curves[s]->Y(j), curves[s]->Y(j - 1);
                    cmn.IERR = 1;
                    return;
                }
            }
        }
    }
}

}  // namespace vaskol
