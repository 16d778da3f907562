// BUILD: generation of the pile model from the pile description.
#include "nobrak/generator/PileGeneration.hpp"

#include "nobrak/generator/YieldCurvesAndMemberChecks.hpp"

#include <cmath>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/TubeRatio.hpp"

namespace nobrak {
namespace {

constexpr double LENGTH_TOLERANCE = 0.0010000000474974513;  // 0.001

double pow4(double x) { return (x * x) * (x * x); }

}  // namespace

void SimpleSectionValues(NobrakCommon& cmn, int i) {
    const int mat = cmn.CRSMAT(i);
    const double d = cmn.DIAM(i);
    const double t = cmn.WALL(i);
    const double area = cmn.PI * (d - t) * t;
    const double inertia = cmn.PI * (pow4(d) - pow4(d - 2.0 * t)) * 0.015625;
    cmn.CRSVAL(1, i) = d;
    cmn.CRSVAL(2, i) = t;
    cmn.CRSVAL(3, i) = area;
    cmn.CRSVAL(4, i) = 2.0 * inertia / d;
    // A given stiffness is one above 0, whatever the units (whether it fits
    // the tube is checked after).
    cmn.CRSVAL(5, i) = cmn.AXSTIF(i) > 0.0 ? cmn.AXSTIF(i) : area * cmn.EMOD(mat);
    cmn.CRSVAL(6, i) = cmn.SHSTIF(i) > 0.0 ? cmn.SHSTIF(i) : area * cmn.GMOD(mat);
    cmn.CRSVAL(7, i) = cmn.BNSTIF(i) > 0.0 ? cmn.BNSTIF(i) : inertia * cmn.EMOD(mat);
    cmn.CRSVAL(8, i) = cmn.TOSTIF(i) > 0.0 ? cmn.TOSTIF(i) : 2.0 * inertia * cmn.GMOD(mat);
    cmn.CRSVAL(9, i) = cmn.WEIGHT(mat);
    cmn.CRSVAL(10, i) = cmn.FLDWGT(i);
    cmn.CRSVAL(11, i) = cmn.EPSTMP(mat);
    cmn.CRSVAL(12, i) = cmn.SIGYLD(mat);
    cmn.CRSVAL(13, i) = cmn.EMOD(mat);
    cmn.CRSVAL(14, i) = cmn.GMOD(mat);
    cmn.CRSVAL(15, i) = 0.0;
}

namespace {

void PlasticSums(NobrakCommon& cmn, int i) {
    cmn.CRSVAL(16, i) = cmn.CRSVAL(3, i) * cmn.CRSVAL(12, i);
    cmn.CRSVAL(17, i) = cmn.CRSVAL(3, i) * 0.5 * cmn.CRSVAL(12, i) * (cmn.CRSVAL(1, i) - cmn.CRSVAL(2, i)) * 0.5;
}

void SectionValues(NobrakCommon& cmn) {
    const int given = cmn.NUMCRS;
    for (int i = 1; i <= given; ++i) {
        if (cmn.NREV == 4 || cmn.CRSTYP(i) == 1) SimpleSectionValues(cmn, i);
    }
    if (cmn.NREV == 4) return;

    int running = given;
    for (int i = 1; i <= given; ++i) {
        if (cmn.CRSTYP(i) == 1) {
            PlasticSums(cmn, i);
            continue;
        }
        for (int k = 1; k <= 17; ++k) cmn.CRSVAL(k, i) = 0.0;
        int widest = 0;
        for (int s = 1; s <= cmn.CRSTYP(i); ++s) {
            const int j = ++running;
            SimpleSectionValues(cmn, j);
            PlasticSums(cmn, j);
            for (int k : {3, 5, 6, 7, 8, 16, 17}) cmn.CRSVAL(k, i) += cmn.CRSVAL(k, j);
            if (widest == 0 || cmn.DIAM(j) > cmn.DIAM(widest)) widest = j;
        }
        cmn.CRSVAL(1, i) = widest != 0 ? cmn.DIAM(widest) : 0.0;
        for (int k : {2, 4, 9, 10, 11, 12, 13, 14}) cmn.CRSVAL(k, i) = 0.0;
        cmn.CRSMAT(i) = 0;
    }
    cmn.NUMCRS = running;
}

// Nodes and element types of a pile with its own segments; false after an
// error (reported, IERR set).
bool SegmentedPile(NobrakCommon& cmn, int np) {
    fem::common_write write(cmn);
    std::vector<double> dist(1, 0.0);  // distance of node n from the head at dist[n-1]
    double s = 0.0;
    int node = 1;
    for (int iseg = 1; iseg <= cmn.NSEG(np); ++iseg) {
        const int seg = cmn.SEG(iseg, np);
        const double len = cmn.SEGLEN(seg);
        const int nel = cmn.SEGNEL(seg);
        const int a = cmn.SEGCRS(1, seg);
        const int b = cmn.SEGCRS(2, seg);
        const double h = len / nel;
        for (int e = 1; e <= nel; ++e) {
            const double m = (e - 0.5) * h;
            ++node;
            if (node > cmn.MAXNOD) {
                write(cmn.NF06, "(/,' **** SR/BUILD : Too many nodes on pile NP',/,' NP,ND,MAX =',3i5,/,"
                                "' A pile has at most MAX elements  NP,ELEMENTS,MAX =',3i5)"),
                    np, node, cmn.MAXNOD, np, node - 1, cmn.MAXELM;
                cmn.IERR = 1;
                return false;
            }
            s = s + h;
            dist.push_back(s);
            int type = static_cast<int>(std::trunc(a + (b - a) / len * m + 0.5));
            const int lo = std::min(a, b);
            const int hi = std::max(a, b);
            type = std::max(lo, std::min(hi, type));
            cmn.ELMCRS(node - 1, np) = type;
        }
    }
    cmn.NELEM(np) = node - 1;

    double l1 = dist.back();
    double dx = cmn.TIP(1, np) - cmn.HEAD(1, np);
    double dy = cmn.TIP(2, np) - cmn.HEAD(2, np);
    double dz = cmn.TIP(3, np) - cmn.HEAD(3, np);
    const double l2 = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!std::isfinite(l1) || !std::isfinite(l2)) {
        write(cmn.NF06, "(/,' **** SR/BUILD : PILE LENGTH NOT FINITE (HEAD, TIP OR SEGMENT LENGTHS TOO LARGE)  NP=',"
                        "i5)"),
            np;
        cmn.IERR = 1;
        return false;
    }
    if (std::fabs(l1) < LengthTolerance(cmn)) l1 = LengthTolerance(cmn);
    if (std::fabs(l2 - l1) / l1 > LENGTH_TOLERANCE) {
        write(cmn.NF06, "(/,' **** SR/BUILD : PILE LENGTH ERROR  NP,L1,L2=',i5,2a)"), np,
            Common::Text(Common::SpacedFull(l1, 12, 4)), Common::Text(Common::SpacedFull(l2, 12, 4));
        cmn.IERR = 1;
        return false;
    }
    for (int n = 1; n <= node; ++n) {
        const double sn = dist[n - 1];
        cmn.XNODE(n, np) = cmn.HEAD(1, np) + sn / l2 * dx;
        cmn.YNODE(n, np) = cmn.HEAD(2, np) + sn / l2 * dy;
        cmn.ZNODE(n, np) = cmn.HEAD(3, np) + sn / l1 * dz;
    }
    return true;
}

void CopiedPile(NobrakCommon& cmn, int np) {
    const int src = cmn.NGEN(np);
    cmn.NELEM(np) = cmn.NELEM(src);
    for (int k = 1; k <= cmn.NELEM(src); ++k) cmn.ELMCRS(k, np) = cmn.ELMCRS(k, src);
    for (int n = 1; n <= cmn.NELEM(src) + 1; ++n) {
        const double x = cmn.XNODE(n, src);
        const double y = cmn.YNODE(n, src);
        const double z = cmn.ZNODE(n, src);
        switch (cmn.NSYM(np)) {
        case 1:
            cmn.XNODE(n, np) = x;
            cmn.YNODE(n, np) = -y;
            cmn.ZNODE(n, np) = z;
            break;
        case 2:
            cmn.XNODE(n, np) = -x;
            cmn.YNODE(n, np) = y;
            cmn.ZNODE(n, np) = z;
            break;
        default:
            cmn.XNODE(n, np) = x + cmn.HEAD(1, np);
            cmn.YNODE(n, np) = y + cmn.HEAD(2, np);
            cmn.ZNODE(n, np) = z + cmn.HEAD(3, np);
            break;
        }
    }
}

// A given stiffness below 0 is not used (the one computed from the
// material is), which is worth a word.
void NegativeStiffnessWarnings(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        if (cmn.NREV != 4 && cmn.CRSTYP(i) != 1) continue;
        if (cmn.AXSTIF(i) < 0.0 || cmn.BNSTIF(i) < 0.0 || cmn.SHSTIF(i) < 0.0 || cmn.TOSTIF(i) < 0.0) {
            write(cmn.NF06, "(/,' WARNING FROM SR/BUILD :  CROSS SECTION',i4,' : A GIVEN STIFFNESS BELOW 0 IS REPLACED',"
                            "/,' BY THE ONE OF THE MATERIAL  GIVEN AXSTIF,BNSTIF,SHSTIF,TOSTIF=',4e12.4)"),
                i, cmn.AXSTIF(i), cmn.BNSTIF(i), cmn.SHSTIF(i), cmn.TOSTIF(i);
        }
    }
}

// A given stiffness of a simple type (or of a sub-section) lies within the
// tube ratio of the one its tube has from the material: one of 1e-11 kN was
// replaced by the tube's without a word, one of 1e-9 kN taken. False after
// an error (reported with the type, the value as given and the tube's in
// the units of the input, IERR set).
bool GivenStiffnessesFitTheTube(NobrakCommon& cmn, int given) {
    fem::common_write write(cmn);
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        const int mat = cmn.CRSMAT(i);
        if (mat < 1) continue;  // a composite: its own values are sums
        const double d = cmn.DIAM(i);
        const double t = cmn.WALL(i);
        const double area = cmn.PI * (d - t) * t;
        const double inertia = cmn.PI * (pow4(d) - pow4(d - 2.0 * t)) * 0.015625;
        const double ff = cmn.FFACT;
        const double fll = cmn.FFACT * cmn.LFACT * cmn.LFACT;
        const struct {
            const char* name;
            double value, tube, factor;
        } stiffnesses[] = {{"AXSTIF", cmn.AXSTIF(i), area * cmn.EMOD(mat), ff},
                           {"BNSTIF", cmn.BNSTIF(i), inertia * cmn.EMOD(mat), fll},
                           {"SHSTIF", cmn.SHSTIF(i), area * cmn.GMOD(mat), ff},
                           {"TOSTIF", cmn.TOSTIF(i), 2.0 * inertia * cmn.GMOD(mat), fll}};
        for (const auto& s : stiffnesses) {
            if (!(s.value > 0.0) || Common::AboveTubeFloor(s.value, s.tube)) continue;
            // A sub-section is named by its composite type.
            int type = i, sub = 0;
            for (int n = 1; n <= given && sub == 0; ++n)
                for (int k = 1; k <= 12; ++k)
                    if (i > given && cmn.CMPSUB(k, n) == i) {
                        type = n;
                        sub = k;
                        break;
                    }
            if (sub == 0)
                write(cmn.NF06, "(/,' **** SR/BUILD : CROSS SECTION',i5,' OF \"NOBRAK.INP\": THE GIVEN ',a,1p,e12.4)"),
                    type, s.name, s.value / s.factor;
            else
                write(cmn.NF06, "(/,' **** SR/BUILD : CROSS SECTION',i5,', SUB-SECTION',i3,' OF \"NOBRAK.INP\":',"
                                "' THE GIVEN ',a,1p,e12.4)"),
                    type, sub, s.name, s.value / s.factor;
            write(cmn.NF06, "(17x,'IS BELOW 1.0E-06 TIMES THE ONE OF ITS TUBE',1p,e12.4,/,17x,"
                            "'(0 TAKES THE TUBE''S OWN)')"),
                s.tube / s.factor;
            cmn.IERR = 1;
            return false;
        }
    }
    return true;
}

// The section values of every type (sub-sections included) must be
// finite: a diameter or a stiffness can be so large that a derived value is
// not. False after an error (reported, IERR set).
bool FiniteSectionValues(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        for (int k = 1; k <= 17; ++k) {
            if (std::isfinite(cmn.CRSVAL(k, i))) continue;
            write(cmn.NF06, "(/,' **** SR/BUILD : SECTION VALUE NOT FINITE  CRS,SLOT=',2i5,/,' DIAM,WALL=',2e12.4)"),
                i, k, cmn.DIAM(i), cmn.WALL(i);
            cmn.IERR = 1;
            return false;
        }
    }
    return true;
}

// The node co-ordinates of every pile must be finite (a copied or an
// omitted pile adds to or interpolates given ones). False after an error.
bool FiniteNodes(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        for (int n = 1; n <= cmn.NELEM(np) + 1; ++n) {
            if (std::isfinite(cmn.XNODE(n, np)) && std::isfinite(cmn.YNODE(n, np)) && std::isfinite(cmn.ZNODE(n, np)))
                continue;
            write(cmn.NF06, "(/,' **** SR/BUILD : NODE CO-ORDINATE NOT FINITE  NP,ND=',2i5)"), np, n;
            cmn.IERR = 1;
            return false;
        }
    }
    return true;
}

}  // namespace

void BUILD(NobrakCommon& cmn) {
    const int given = cmn.NUMCRS;
    SectionValues(cmn);
    NegativeStiffnessWarnings(cmn);
    if (!FiniteSectionValues(cmn)) return;
    if (!GivenStiffnessesFitTheTube(cmn, given)) return;

    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        if (cmn.NGEN(np) != 0) {
            CopiedPile(cmn, np);
        } else if (cmn.NSEG(np) > 0) {
            if (!SegmentedPile(cmn, np)) return;
        } else {
            cmn.XNODE(1, np) = cmn.HEAD(1, np);
            cmn.YNODE(1, np) = cmn.HEAD(2, np);
            cmn.ZNODE(1, np) = cmn.HEAD(3, np);
            cmn.NELEM(np) = 0;
        }
    }
    if (!FiniteNodes(cmn)) return;

    fem::common_write write(cmn);
    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        // -ITIP >= NELEM + 1, without negating the lowest integer.
        if (cmn.ITIP(np) < 0 && cmn.ITIP(np) <= -(cmn.NELEM(np) + 1)) {
            write(cmn.NF06, "(/,' **** SR/BUILD : TIP CODE ERROR  NP,ND,ICTIP=',3i5)"), np, cmn.NELEM(np) + 1,
                cmn.ITIP(np);
            cmn.IERR = 1;
        }
        // Every tied pile, whatever its tip code: the analysis holds a tied
        // pile's head at a dummy head only.
        if (cmn.IFIX(np) != 0 && cmn.NELEM(cmn.IFIX(np)) > 0) {
            write(cmn.NF06, "(/,' **** SR/BUILD : PILE ',i3.3,' FIXED TO ',i3.3,' , THIS IS NOT A DUMMY PILE')"), np,
                cmn.IFIX(np);
            cmn.IERR = 1;
        }
    }

    for (int i = 1; i <= given; ++i) {
        if (cmn.NONLIN(i) < 0) YLDSRF(cmn, i);
    }
}

}  // namespace nobrak
