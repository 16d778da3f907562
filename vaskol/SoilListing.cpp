// PRINT and PRTMON: the soil listing "VASKOL.LIS".
#include "vaskol/SoilListing.hpp"

#include <cctype>
#include <string>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/RunTime.hpp"
#include "vaskol/WorkingUnits.hpp"
#include "vaskol/curves/CurveLaws.hpp"

namespace vaskol {

namespace {

// Begins a new page (the '1' in the first column) with the program version, the build date and the
// run time. By the format, t[2] is the day, t[1] the month number given as a three-letter name,
// t[0] the four-digit year, and t[3] to t[5] the hours, minutes and seconds.
void PageHeader(VaskolCommon& cmn, const std::string& buildDate, const std::string& version,
                const std::array<int, 6>& t) {
    fem::common_write write(cmn);
    const std::string month = Common::MonthName(t[1]);
    write(cmn.NF16, "(/,'1',/,' VASKOL Output   Program Version = ',a11,a11,5x,'Time = ',i2.2,'-',a3,'-',i4,2x,"
                    "i2.2,':',i2.2,':',i2.2)"),
        Field(version, 10), Field(buildDate, 11), t[2], Common::Text(month), t[0], t[3], t[4], t[5];
}

}  // namespace

// Kind 0 selects the p-y laws, 1 the t-z laws, and any other value the q-z laws. A code that no
// law carries gives an empty name, which leaves that column of the curve table blank.
std::string MethodName(int kind, int code) {
    const CurveKind k = kind == 0 ? CurveKind::PY : kind == 1 ? CurveKind::TZ : CurveKind::QZ;
    const CurveLaw* law = FindLaw(k, code);
    return law != nullptr ? law->name : "";
}

// Levels, unit weights and stresses of the listing keep a blank before them
// in every unit system.
static std::string Spaced(double v, int width, int decimals) { return Common::SpacedF(v, width, decimals); }

// The significant digits of a printed number (those from its first
// non-zero digit on, of the mantissa).
static int Digits(const std::string& text) {
    // The exponent is cut off first so that its digits are not counted. Counting starts at the
    // first non-zero digit, so trailing zeros count: "0.0030" gives 2, " 12.50" gives 4, and "0.0"
    // gives 0.
    const std::size_t e = text.find_first_of("EeDd");
    const std::string m = text.substr(0, e);
    const std::size_t first = m.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    int n = 0;
    for (std::size_t k = first; k < m.size(); ++k) n += std::isdigit(static_cast<unsigned char>(m[k])) ? 1 : 0;
    return n;
}

// A stress or a unit weight of the layer listing: as Spaced, but where its
// decimals show fewer digits than the same value in kN and m (`unit` is the
// size of the kN-m unit in the working units) it takes the E form in the
// same columns with the digits they hold. In units whose stresses are small
// numbers (N and mm: a kPa is 0.001, a kN/m3 1e-6) a strength or a unit
// weight then keeps its digits instead of printing as 0.0; in kN and m, and
// wherever the F form holds the digits, the text is the F form.
static std::string SpacedAsInKiloNewtonAndMetre(double v, int width, int decimals, double unit) {
    // wanted is the number of digits the same value shows in kN and m with the same width and
    // decimals. For example, with unit 0.001, v = 0.012 prints as "0.0" (0 digits) while 12.0
    // shows 3, so the E form is tried.
    const std::string f = Spaced(v, width, decimals);
    const int wanted = Digits(Spaced(v / unit, width, decimals));
    if (Digits(f) >= wanted) return f;
    // The E text is tried with fewer and fewer decimals until it fits in width-1 columns, which
    // keeps the leading blank. It replaces the F form only when it shows more digits. If no E text
    // fits, the F form stays.
    for (int d = width - 7; d >= 1; --d) {
        const std::string e = Common::EditE(v, width - 1, d, 1);
        if (static_cast<int>(e.size()) <= width - 1) return Digits(e) > Digits(f) ? " " + e : f;
    }
    return f;
}
// Stresses are compared with the value they have in kPa.
static std::string Stress(const VaskolCommon& cmn, double v, int width, int decimals) {
    return SpacedAsInKiloNewtonAndMetre(v, width, decimals, StressFactor(cmn));
}
// Unit weights are compared with the value they have in kN/m3.
static std::string UnitWeight(const VaskolCommon& cmn, double v, int width, int decimals) {
    return SpacedAsInKiloNewtonAndMetre(v, width, decimals, UnitWeightFactor(cmn));
}

// The layer summary is always written. From JPRINT 2 up, it is followed by the full curve tables
// for each diameter and layer, the monopile curves when MONOPILE is set, and the given soil
// displacements when there are any.
void PRINT(VaskolCommon& cmn, const std::string& buildDate, const std::string& version,
           const std::array<int, 6>& clock) {
    fem::common_write write(cmn);
    const int u = cmn.NF16;
    PageHeader(cmn, buildDate, version, clock);
    write(u, "(/,1x,a80,/,/,' SUMMARY OF LAYER DATA',/,1x,21('*'),/)"), Field(cmn.TITLE, 80);
    write(u, "(' LAY TYP      ZBOTM       ZLAY      DEPTH GAMEFF   PHIR   SURED','     SIGZRES   DSIGZ   PY  TZ  "
             "QZ')");
    write(u, "(' ')");
    // The levels in eleven columns.
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        const LayerCodes& c = cmn.LAYCOD(L);
        write(u, "(i3,i4,3a11,a9,f6.1,a9,a11,a8,1x,3i4.3)"), L, c.TYP, Common::Text(Spaced(cmn.ZBOTM(L), 11, 2)),
            Common::Text(Spaced(cmn.ZLAY(L), 11, 2)), Common::Text(Spaced(cmn.DEPTH(L), 11, 2)),
            Common::Text(UnitWeight(cmn, cmn.GAMEFF(L), 9, 2)), cmn.PHIR(L),
            Common::Text(Stress(cmn, cmn.SURED(L), 9, 1)), Common::Text(Stress(cmn, cmn.SIGZRES(L), 11, 1)),
            Common::Text(Stress(cmn, cmn.DSIGZ(L), 8, 2)), c.PY, c.TZ, c.QZ;
        // A blank line separates runs of consecutive layers that have different soil types.
        if (L < cmn.NUMLAY && cmn.LAYCOD(L + 1).TYP != c.TYP) write(u, "(' ')");
    }
    // MIDBOT 1 means CurveLevels placed ZLAY at the mid-point of the layer, and 2 at its bottom.
    // Any other value prints neither line.
    if (cmn.MIDBOT == 1) write(u, "(/,' P-Y AND T-Z DATA TO BE GENERATED AT LAYER MID POINT')");
    if (cmn.MIDBOT == 2) write(u, "(/,' P-Y AND T-Z DATA TO BE GENERATED AT LAYER BOTTOM')");
    // Below JPRINT 2 the listing stops after the summary.
    if (cmn.JPRINT < 2) return;

    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        for (int L = 1; L <= cmn.NUMLAY; ++L) {
            const LayerCodes& c = cmn.LAYCOD(L);
            PageHeader(cmn, buildDate, version, clock);
            write(u, "(/,1x,a80,/,/,' COMPLETE P-Y / T-Z / Q-Z RESULTS',4x,'LAYER :',i3,'  DEPTH :',a11,"
                     "'  DIAM :',a10,/,1x,32('*'),16x,'ZBOTM :',a11)"),
                Field(cmn.TITLE, 80), L, Common::Text(Spaced(cmn.DEPTH(L), 11, 2)),
                Common::Text(Spaced(cmn.DIAM(d), 10, 3)), Common::Text(Spaced(cmn.ZBOTM(L), 11, 2));
            // Layers whose curve level ZLAY is less than ZCYCPY are labelled CYCLIC, and all
            // others STATIC.
            const char* loading = cmn.ZCYCPY > cmn.ZLAY(L) ? "CYCLIC" : "STATIC";
            // A reduced friction angle above EPS marks sand, and anything else is listed as clay
            // with SU and EPS50. LayerData rejects a layer that has both PHIR and SURED set.
            if (cmn.PHIR(L) > cmn.EPS)
                write(u, "(/,' SOIL TYPE : SAND   PHI =',f5.1,' DEGR   GAMEFF =',a9,3x,a6,' P-Y')"), cmn.PHIR(L),
                    Common::Text(UnitWeight(cmn, cmn.GAMEFF(L), 9, 2)), Common::Text(loading);
            else
                write(u, "(/,' SOIL TYPE : CLAY   SU =',a8,'  GAMEFF =',a9,'  EPS50 =',f7.4,2x,a6,' P-Y')"),
                    Common::Text(Stress(cmn, cmn.SURED(L), 8, 1)), Common::Text(UnitWeight(cmn, cmn.GAMEFF(L), 9, 2)),
                    cmn.EPS50(c.TYP), Common::Text(loading);
            write(u, "(/,10x,' PY-CODE=',i4.3,2x,a8,4x,'TZ-CODE=',i4.3,2x,a8,4x,'QZ-CODE=',i4.3,2x,a8,/,/,"
                     "'   POINT   PY-STRESS  PY-DISPLC    TZ-STRESS  TZ-DISPLC',4x,'QZ-STRESS  QZ-DISPLC')"),
                c.PY, Common::Text(MethodName(0, c.PY)), c.TZ, Common::Text(MethodName(1, c.TZ)), c.QZ,
                Common::Text(MethodName(2, c.QZ));
            write(u, "(' ')");
            // Each curve is listed as 29 points. Blank lines after points 14 and 15 set point 15
            // apart from the others.
            for (int k = 1; k <= 29; ++k) {
                write(u, "(i6,1p,1x,3(e13.3,e11.3))"), k, cmn.PYP(k, d, L), cmn.PYDSP(k, d, L), cmn.TZT(k, d, L),
                    cmn.TZDSP(k, d, L), cmn.QZQ(k, d, L), cmn.QZDSP(k, d, L);
                if (k == 14 || k == 15) write(u, "(' ')");
            }
        }
    }
    if (cmn.MONOPILE) PRTMON(cmn, buildDate, version, clock);
    if (cmn.NUMDSP > 0) {
        PageHeader(cmn, buildDate, version, clock);
        write(u, "(/,1x,a80,/,/,' GIVEN SOIL DISPLACEMENTS AND OPEN HOLE',/,1x,38('*'),/,/,"
                 "' POINT  Z-LEVEL    DISPL-X     DISPL-Y','     DISPL-Z   OPEN HOLE DIAM')"),
            Field(cmn.TITLE, 80);
        // The level in the columns of f11.3, with a blank before it.
        for (int k = 1; k <= cmn.NUMDSP; ++k)
            write(u, "(i4,a11,1p,4e12.3)"), k, Common::Text(Spaced(cmn.DSPZ(k), 11, 3)), cmn.DSPX(k), cmn.DSPY(k),
                cmn.DSPZZ(k), cmn.DSPHOL(k);
    }
}

// Curves are fetched from the monopile data provider with the 1-based diameter and layer numbers.
// Each point prints its second value before its first.
void PRTMON(VaskolCommon& cmn, const std::string& buildDate, const std::string& version,
            const std::array<int, 6>& clock) {
    fem::common_write write(cmn);
    const int u = cmn.NF16;
    const auto& m = *cmn.MONOPILE;
    using Curve = Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider::Curve;
    // A point beyond the end of a curve prints as two zeros, so curves of unequal length can share
    // rows. y receives the pair's second value and x its first.
    auto point = [](const Curve& c, std::size_t k, double& y, double& x) {
        if (k < c.size()) {
            x = c[k].first;
            y = c[k].second;
        } else {
            x = y = 0.0;
        }
    };
    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        for (int L = 1; L <= cmn.NUMLAY; ++L) {
            PageHeader(cmn, buildDate, version, clock);
            const auto du = static_cast<std::uint64_t>(d);
            const auto lu = static_cast<std::uint64_t>(L);
            // A curve kind that the provider does not have becomes an empty curve.
            const Curve dm = m.HasMThetaCurves() ? m.GetMThetaCurve(du, lu) : Curve{};
            const Curve bs = m.HasBSYCurves() ? m.GetBSYCurve(du, lu) : Curve{};
            const Curve bm = m.HasBMThetaCurves() ? m.GetBMThetaCurve(du, lu) : Curve{};
            // When all three kinds are present, they share one table. The row count follows the
            // M-theta curve, so shorter BS-y or BM-theta curves are padded with zeros and longer
            // ones are cut to its length.
            if (m.HasMThetaCurves() && m.HasBSYCurves() && m.HasBMThetaCurves()) {
                write(u, "(/,1x,a80,/,/,' COMPLETE M-THETA / BS-Y / BM-THETA RESULTS',4x,'LAYER :',i3,'  DEPTH :',"
                         "a11,'  DIAM :',a10,/,1x,42('*'),16x,'ZBOTM :',a11)"),
                    Field(cmn.TITLE, 80), L, Common::Text(Spaced(cmn.DEPTH(L), 11, 2)),
                    Common::Text(Spaced(cmn.DIAM(d), 10, 3)), Common::Text(Spaced(cmn.ZBOTM(L), 11, 2));
                write(u, "(A)"),
                    Common::Text("   POINT   MTHE-DMOM  MTHET-ROT    BSY-FORCE  BSY-DISPL    BMTHE-MOM  BMTHE-ROT");
                write(u, "(' ')");
                for (std::size_t k = 0; k < dm.size(); ++k) {
                    double y1, x1, y2, x2, y3, x3;
                    point(dm, k, y1, x1);
                    point(bs, k, y2, x2);
                    point(bm, k, y3, x3);
                    write(u, "(i6,1p,1x,3(e13.3,e11.3))"), static_cast<int>(k + 1), y1, x1, y2, x2, y3, x3;
                    if (k + 1 == 14 || k + 1 == 15) write(u, "(' ')");
                }
                // continue skips the separate sections below, which apply only when one or more
                // curve kinds are absent.
                continue;
            }
            // Each present kind gets its own heading under the single page header printed for this
            // diameter and layer. The title, layer, depth, diameter and ZBOTM are repeated in each
            // heading.
            auto section = [&](const Curve& c, const char* head, const char* columns) {
                write(u, head), Field(cmn.TITLE, 80), L, Common::Text(Spaced(cmn.DEPTH(L), 11, 2)),
                    Common::Text(Spaced(cmn.DIAM(d), 10, 3)), Common::Text(Spaced(cmn.ZBOTM(L), 11, 2));
                write(u, "(A)"), Common::Text(columns);
                write(u, "(' ')");
                for (std::size_t k = 0; k < c.size(); ++k) {
                    // The rows are as long as this curve itself, with no padding. The force or
                    // moment comes before the displacement or rotation, the same order as in the
                    // combined table.
                    write(u, "(i6,1p,1x,1(e13.3,e11.3))"), static_cast<int>(k + 1), c[k].second, c[k].first;
                    if (k + 1 == 14 || k + 1 == 15) write(u, "(' ')");
                }
            };
            if (m.HasMThetaCurves())
                section(dm,
                        "(/,1x,a80,/,/,' COMPLETE M-THETA RESULTS',4x,'LAYER :',i3,'  DEPTH :',a11,'  DIAM :',a10,"
                        "/,1x,24('*'),16x,'ZBOTM :',a11)",
                        "   POINT  MTHET-DMOM  MTHET-ROT");
            if (m.HasBSYCurves())
                section(bs,
                        "(/,1x,a80,/,/,' COMPLETE BS-Y RESULTS',4x,'LAYER :',i3,'  DEPTH :',a11,'  DIAM :',a10,/,"
                        "1x,21('*'),16x,'ZBOTM :',a11)",
                        "   POINT   BSY-FORCE  BSY-DISPL");
            if (m.HasBMThetaCurves())
                section(bm,
                        "(/,1x,a80,/,/,' COMPLETE BM-THETA RESULTS',4x,'LAYER :',i3,'  DEPTH :',a11,'  DIAM :',"
                        "a10,/,1x,25('*'),16x,'ZBOTM :',a11)",
                        "   POINT   BMTHE-MOM  BMTHE-ROT");
        }
    }
}

}  // namespace vaskol
