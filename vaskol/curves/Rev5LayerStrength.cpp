// R5SOIL. Single-precision constants are held as their widened values.
#include "vaskol/curves/Rev5LayerStrength.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/InterpolationAndText.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"

namespace vaskol {
namespace {

[[noreturn]] void InterpolationStop(VaskolCommon& cmn, int layer, int ierr) {
    fem::common_write write(cmn);
    write(cmn.NF18, "(/,' **** SR/R5SOIL : Error from SR/INTPOL  LAY,IERR=',2i5)"), layer, ierr;
    write(cmn.NF18, "(/,' **** Error termination by SR/R5SOIL')");
    FEM_STOP("");
}

}  // namespace

void R5SOIL(VaskolCommon& cmn) {
    // EPS tests the ratios and angles; a stress is tested against EPS kPa.
    const double EPS = cmn.EPS;
    const double kPa = StressFactor(cmn);
    const double epsStress = EpsStress(cmn);
    const double PI = cmn.PI;
    const int nm = cmn.NUMLAYM;
    constexpr double S0001 = 0.0010000000474974513;  // 0.001
    constexpr double S03 = 0.30000001192092896;      // 0.3

    // The main-layer table: an entry just inside the top and the bottom of
    // every main layer, levels ascending.
    std::vector<double> lev, qc, su, tc, tt, st;
    for (int m = 1; m <= nm; ++m) {
        lev.push_back(m == 1 ? cmn.ZSEA - S0001 * cmn.LFACT : cmn.ZMAIN(m - 1) + S0001 * cmn.LFACT);
        qc.push_back(cmn.QCTOP(m));
        su.push_back(cmn.SUTOP(m));
        tc.push_back(cmn.TCMPT(m));
        tt.push_back(cmn.TTNST(m));
        st.push_back(cmn.SIGTT(m));
        lev.push_back(cmn.ZMAIN(m) - S0001 * cmn.LFACT);
        qc.push_back(cmn.QCBOT(m));
        su.push_back(cmn.SUBOT(m));
        tc.push_back(cmn.TCMPB(m));
        tt.push_back(cmn.TTNSB(m));
        st.push_back(cmn.SIGTB(m));
    }
    const int nt = 2 * nm;
    // The t-z/Q-z table holds the seafloor in row 1 and main layer m in rows
    // 2m (top) and 2m + 1 (bottom): entry j of the main-layer table is row
    // j + 1; the seafloor row takes the first main layer's top.
    for (int j = 1; j <= nt; ++j) cmn.POIS(j + 1) = su[j - 1] > epsStress ? 0.5 : S03;
    cmn.POIS(1) = cmn.POIS(2);

    const double D = 100.0 * cmn.FFACT / cmn.LFACT / cmn.LFACT;
    // The design friction angle: tan(phi) divided by the material factor. An
    // angle derived from the cone resistance or the relative density is a
    // characteristic one as a given angle is, and takes the same reduction
    // (the axial capacity multiplies every angle back by the factor).
    auto DesignAngle = [&](double phi) { return std::atan(std::tan(phi * PI / 180.0) / cmn.SFTPHI) * 180.0 / PI; };

    for (int i = 1; i <= cmn.NUMLAY; ++i) {
        const int m = LayerType(cmn, i);
        const double z = cmn.ZLAY(i);
        double vqc, vsu, vtc, vtt, vst;
        if (std::fabs(z - cmn.ZMAIN(m)) < 0.0020000000949949026 * cmn.LFACT) {
            vqc = cmn.QCBOT(m);
            vsu = cmn.SUBOT(m);
            vtc = cmn.TCMPB(m);
            vtt = cmn.TTNSB(m);
            vst = cmn.SIGTB(m);
        } else {
            double* out[5] = {&vqc, &vsu, &vtc, &vtt, &vst};
            const std::vector<double>* col[5] = {&qc, &su, &tc, &tt, &st};
            for (int k = 0; k < 5; ++k) {
                int ierr = 0;
                INTPOL(nt, 1, lev.data(), col[k]->data(), z, *out[k], ierr, LengthFactor(cmn));
                if (ierr != 0) InterpolationStop(cmn, i, ierr);
            }
        }
        cmn.R5CPT(i) = vqc;
        cmn.R5SU(i) = vsu / cmn.SFSU;
        cmn.R5TAUC(i) = vtc;
        cmn.R5TAUT(i) = vtt;
        cmn.R5QTIP(i) = vst;
        cmn.R5PHI(i) = cmn.PHIM(m);
        cmn.R5DR(i) = cmn.DRM(m);
        cmn.R5PLI(i) = cmn.PLIM(m);
        cmn.R5PHI(i) = DesignAngle(cmn.R5PHI(i));
        cmn.R5ZLAY(i) = z;
        const double sig = cmn.SIGZRES(i);
        cmn.R5SIGZ(i) = sig;

        if (sig < epsStress) {
            cmn.R5SU(i) = 0.0;
            cmn.R5DELF(i) = 0.0;
            cmn.R5PLI(i) = 0.0;
            cmn.R5CPT(i) = 0.0;
            cmn.R5CPTA(i) = 0.0;
            cmn.PHIR(i) = cmn.R5PHI(i);
            cmn.R5PHI(i) = 0.0;
            cmn.R5DR(i) = 0.0;
            cmn.R5OCR(i) = 0.0;
            cmn.R5ST(i) = 0.0;
            cmn.R5TAUC(i) = 0.0;
            cmn.R5TAUT(i) = 0.0;
            cmn.R5QTIP(i) = 0.0;
            cmn.R5POIS(i) = 0.0;
            continue;
        }

        if (cmn.R5SU(i) <= epsStress) {
            // The angle, the cone resistance in kPa and the density together.
            if (cmn.R5PHI(i) + cmn.R5CPT(i) / kPa + cmn.R5DR(i) < EPS) {
                fem::common_write write(cmn);
                write(cmn.NF18,
                      "(/,' **** SR/R5SOIL : Missing sand layer strength',' parameter',/,' Layer,CPT,PHI,Dr=',i5,"
                      "a,f12.3,f12.3)"),
                    i, Common::Text(Common::SpacedFull(cmn.R5CPT(i), 12, 3)), cmn.R5PHI(i), cmn.R5DR(i);
                FEM_STOP("");
            }
            double q = cmn.R5CPT(i);
            double dr = cmn.R5DR(i);
            double phi = cmn.R5PHI(i);
            if (q > epsStress) {
                if (dr < EPS)
                    dr = std::min(1.100000023841858,
                                  std::max(0.009999999776482582,
                                           0.4000000059604645 * std::log(q / (22.0 * std::sqrt(sig * D)))));
                if (phi < EPS) phi = DesignAngle(std::min(40.0, (21.399999618530273 * dr + 23.0) * (1.0 - 0.082 * std::log10(sig / D))));
            } else if (q < epsStress) {
                if (dr < EPS) {
                    const double g = 1.0 - 0.082 * std::log10(sig / D);
                    if (g < EPS) {
                        // The stop text alone was lost in a run without a
                        // console; the run log keeps it.
                        fem::common_write write(cmn);
                        write(cmn.NF18, "(a)"), "**** SR/R5SOIL : Zero division";
                        FEM_STOP("**** SR/R5SOIL : Zero division");
                    }
                    dr = std::min(1.100000023841858, std::max(0.009999999776482582, (phi / g - 23.0) / 21.399999618530273));
                }
                if (phi < EPS)
                    phi = DesignAngle(std::min(40.0, (21.399999618530273 * dr + 23.0) *
                                                         (1.0 - 0.0820000022649765 * std::log10(sig / D))));
                q = std::exp(2.5 * dr) * 22.0 * std::sqrt(sig * D);
                cmn.R5CPT(i) = q;
            }
            cmn.R5DR(i) = dr;
            cmn.R5PHI(i) = phi;
            cmn.R5POIS(i) = S03;
        }

        cmn.R5OCR(i) = 1.0;
        cmn.R5ST(i) = 1.0;
        if (cmn.R5SU(i) > epsStress) {
            const double s = cmn.R5SU(i);
            cmn.R5OCR(i) = std::pow(4.0 * s / sig, 1.25);
            cmn.R5ST(i) = std::min(8.0, std::max(1.0, 2.0 * sig / s));
            cmn.R5POIS(i) = 0.5;
        }
        cmn.PHIR(i) = cmn.R5PHI(i);
        cmn.SURED(i) = cmn.R5SU(i);
        cmn.R5DELF(i) = 29.0;

        if (cmn.PHIR(i) > EPS) {
            cmn.R5GMOD(i) = cmn.ATMPRS * 1000.0 * std::tan(cmn.PHIR(i) * PI / 180.0) *
                            std::sqrt(std::max(0.0, cmn.SIGZRES(i) / cmn.ATMPRS)) * 0.5 / (1.0 + cmn.R5POIS(i)) *
                            cmn.GOFAC(m);
            // The floor of the rows' modulus is a stress of 1e-10 kPa.
            const double floor = epsStress;
            for (int row : {2 * m, 2 * m + 1})
                if (cmn.G0SOIL(row) < floor) cmn.G0SOIL(row) = floor;
        } else {
            double o = cmn.R5OCR(i);
            if (o < EPS) o = std::pow(4.0 * cmn.SURED(i) / std::max(epsStress, cmn.SIGZRES(i)), 1.25);
            const double f = std::min(10.0, std::max(1.0, o)) - 1.0;
            const double ratio = f > 0.0 ? 300.0 - 85.0 * std::sqrt(f) : 300.0;
            cmn.R5GMOD(i) = std::max(50.0, ratio) * cmn.SURED(i) * cmn.GOFAC(m);
        }
    }

    // Cone resistance averaged from 1.5 pile diameters above to 1.5 below.
    std::vector<double> zl(cmn.NUMLAY), cpt(cmn.NUMLAY);
    for (int i = 1; i <= cmn.NUMLAY; ++i) {
        zl[i - 1] = cmn.ZLAY(i);
        cpt[i - 1] = cmn.R5CPT(i);
    }
    const double step = 3.0 * cmn.DIAMP / 10.0;
    for (int i = 1; i <= cmn.NUMLAY; ++i) {
        double sum = 0.0;
        for (int k = 0; k <= 10; ++k) {
            double v = 0.0;
            int ierr = 0;
            INTPOL(cmn.NUMLAY, 1, zl.data(), cpt.data(), cmn.ZLAY(i) - 1.5 * cmn.DIAMP + k * step, v, ierr,
                   LengthFactor(cmn));
            if (ierr != 0) InterpolationStop(cmn, i, ierr);
            sum += v;
        }
        cmn.R5CPTA(i) = sum / 11.0;
    }
}

}  // namespace vaskol
