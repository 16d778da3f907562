/*
 * Writes the input summary to unit NF14. PRTINP splits the print option IPRT1 into the digits T,
 * H, N and U, then prints pile geometry, cross sections, soil layers, given soil displacements,
 * special pile tips, point forces and axial capacities. Each block prints only when its digit or
 * count is nonzero, and most blocks start a new page through PAGHDR. The helpers read the shared
 * TavrinCommon; PRTINP's one assignment to it is IUPDAT, taken from N. Values that could run into
 * the previous column are first turned into spaced text by the Common helpers and written as
 * character items.
 */
#include "tavrin/input/InputSummaryPrint.hpp"

#include <array>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/CurveCapacity.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace {

// Four-character code words, picked by a 1-based index; entry 5 is blank.
const char* const kCodeText[] = {"FREE", "FIXD", "ELST", "SPEC", "    ", "CLOS", "OPEN"};

// The index has no range check, so callers keep it in 1..7. A pile tip uses itip + 1 (0..3 give
// FREE..SPEC), a pile without elements uses 5 (blank), and a soil layer uses 6 + LAYFLG (0 gives
// CLOS, 1 gives OPEN).
fem::str_cref Code(int index) { return fem::str_cref(kCodeText[index - 1], 4); }

// The blank line after each fifth line of a block.
void Fifth(TavrinCommon& c, int& count) {
    // The counter is raised before the test, so the blank line follows rows 5, 10, 15 and so on of
    // the block that owns the counter.
    if (++count % 5 == 0) {
        fem::common_write write(c);
        write(c.NF14, "(' ')");
    }
}

// Q-z value k (1 A, 2 B, 3 C) of pile p's tip node, of the pile's own soil
// profile (kept by the pile data storage when the profile was loaded; the
// curves loaded now are those of the last profile).
double TipQz(const TavrinCommon& c, int p, int k) {
    // p is 1-based, and a pile beyond the stored tip values reads as 0.
    const std::size_t i = static_cast<std::size_t>(p - 1);
    return i < c.TIPQZ.size() ? c.TIPQZ[i][static_cast<std::size_t>(k - 1)] : 0.0;
}

// The pile geometry and, on the interface-file route, the pile concept names.
void PrintPileGeometry(TavrinCommon& c, int U) {
    fem::common_write write(c);
    const int u14 = c.NF14;
    // Pile geometry.
    if (U != 0) {
        PAGHDR(c);
        write(u14,
              "(/,/,' SUMMARY OF PILE GEOMETRY VALUES',/,1x,31('*'),/,/,'  PIL CNCT NUM  TIP',8x,'PILE HEAD "
              "COORDINATES',15x,'PILE TIP COORDINATES',8x,'MAX PILE TIP',/,'  NUM  TO  ELM  CODE',8x,'X',11x,'Y',11x,"
              "'Z',11x,'X',11x,'Y',11x,'Z',6x,'STRESS',/,' ')");
        int count = 0;
        for (int p = 1; p <= c.NPH; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            const int ND = c.NELPIL[i];
            const int itip = c.ITIP[i];
            // The tip stress column is filled only for a pile that has elements and a tip code
            // below 1; it is the A value of the tip Q-z curve.
            const double stress = ND > 0 && itip < 1 ? TipQz(c, p, 1) : 0.0;
            // A pile that the pile input interface file does not hold (fewer
            // pile concepts than NPH) has no node positions: its head and tip
            // print as 0.
            auto at = [&](const std::vector<std::vector<double>>& v, int node) {
                // Both the pile and the node are bounds-checked; node 0 is the head and node ND is
                // the tip.
                return i < v.size() && static_cast<std::size_t>(node) < v[i].size() ? v[i][node] : 0.0;
            };
            const double xh = at(c.XNOD, 0), yh = at(c.YNOD, 0), zh = at(c.ZNOD, 0);
            const double xt = at(c.XNOD, ND), yt = at(c.YNOD, ND), zt = at(c.ZNOD, ND);
            // Coordinates keep a blank before them at every offset the
            // input accepts (twelve columns, the E form beyond 1e7 units).
            std::string at6;
            // The six 12-column fields together make the 72-character item of the format.
            for (double v : {xh, yh, zh, xt, yt, zt}) at6 += Common::SpacedF(v, 12, 3);
            // A non-negative tip code, or a pile with no elements, prints as a code word. ND of 0
            // picks the blank entry whatever itip holds.
            if (itip >= 0 || ND == 0) {
                write(u14, "(i4,2i5,2x,a4,a72,1p,e11.3)"), p, c.MASPIL[i], ND, Code(ND == 0 ? 5 : itip + 1),
                    Common::Text(at6), stress;
            } else {
                // A negative tip code prints its last two digits between dashes; for example, itip
                // of -12 prints as "-12-".
                const int code = -itip;
                write(u14, "(i4,2i5,1x,'-',2i1,'-',a72,1p,e11.3)"), p, c.MASPIL[i], ND, (code / 10) % 10, code % 10,
                    Common::Text(at6), stress;
            }
            Fifth(c, count);
        }
    }

    // Pile concept names of the interface-file route.
    if (U != 0 && c.IFUSED(2) != 0) {
        write(u14, "(/,/,' PILE NUM    PILE CONCEPT NAME ')");
        for (int p = 1; p <= c.NPH; ++p) write(u14, "(2x,i4,9x,a)"), p, c.PILNAM[p - 1];
    }
}

// The cross sections, with the composite and non-linear ones.
void PrintCrossSections(TavrinCommon& c, int U) {
    fem::common_write write(c);
    const int u14 = c.NF14;
    // Cross sections.
    if (U != 0) {
        PAGHDR(c);
        // The four headers come from the two flags: the interface-file route chooses between RO
        // and GAM/G density columns, and revision 4 chooses the AREA/GA layout over the
        // yield-stress layout.
        const bool tbln = c.IFUSED(2) != 0;
        const bool rev4 = c.IREV == 4;
        if (tbln && rev4)
            write(u14,
                  "(/,/,' SUMMARY OF CROSS SECTION DATA',/,1x,29('*'),/,/,' SECT DIAM      WALL      AREA     SCT "
                  "MODLS   EA',8x,'GA',8x,'EI',8x,'GIP',5x,' RO WALL  RO FLUID  TEMP.COEF',/,' ')");
        else if (tbln)
            write(u14,
                  "(/,/,' SUMMARY OF CROSS SECTION DATA',/,1x,29('*'),/,/,' SCT  DIAM  WALL  E.MODLS   G.MODLS   "
                  "SIG.YLD',4x,'EA',8x,'EI',8x,'GIP',5x,' RO WALL  RO FLUID TEMP.COEF',/,' ')");
        else if (rev4)
            write(u14,
                  "(/,/,' SUMMARY OF CROSS SECTION DATA',/,1x,29('*'),/,/,' SECT DIAM      WALL      AREA     SCT "
                  "MODLS   EA',8x,'GA',8x,'EI',8x,'GIP',5x,'GAM WALL  GAM FLUID TEMP.COEF',/,' ')");
        else
            write(u14,
                  "(/,/,' SUMMARY OF CROSS SECTION DATA',/,1x,29('*'),/,/,' SCT  DIAM  WALL  E.MODLS   G.MODLS   "
                  "SIG.YLD',4x,'EA',8x,'EI',8x,'GIP',5x,' G.WALL  G.FLUID TEMP.COEF',/,' ')");
        int count = 0;
        // For revision 4, column k shows CRSEC entry k + 1, so entries 1..11 in order. Otherwise
        // it shows entry kRev5[k]; for example, the third column shows entry 13.
        static const int kRev5[11] = {1, 2, 13, 14, 12, 5, 7, 8, 9, 10, 11};
        for (int t = 1; t <= c.NCRS; ++t) {
            const auto& r = c.CRSEC[t - 1];
            // Each value keeps a blank before it in its ten columns (a
            // negative one that fills them takes a digit fewer).
            auto w = write(u14, "(i4,2a10,9a10)");
            w, t;
            for (int k = 0; k < 11; ++k)
                w, Common::Text(Common::SpacedInField(k < 2 ? "g10.3" : "e10.3", r[(rev4 ? k + 1 : kRev5[k]) - 1], 1));
            Fifth(c, count);
        }
        if (!rev4) {
            // The composite block prints only when at least one section has two or more
            // subsections.
            bool composite = false;
            for (int t = 1; t <= c.NCRS; ++t)
                if (c.NSUBS[t - 1] >= 2) composite = true;
            if (composite) {
                write(u14,
                      "(/,' COMPOSITE CROSS SECTIONS',/,1x,24('-'),/,/,' Cross    Sub     Outside    Wall     "
                      "Elastic',/,' sectn   sectn   diameter  thickness  modulus',/,' ')");
                for (int t = 1; t <= c.NCRS; ++t) {
                    const int ns = c.NSUBS[t - 1];
                    // Sections with one subsection or with a non-positive count are skipped.
                    if (ns == 1 || ns <= 0) continue;
                    // At most 12 subsections are printed. Each SUBS value is a 1-based section
                    // number, whose entries 1, 2 and 13 give the diameter, the wall and the
                    // modulus column.
                    for (int k = 1; k <= ns && k <= 12; ++k) {
                        const int s = c.SUBS[t - 1][k - 1];
                        write(u14, "(i3,'-',i2.2,i6,a12,a10,1p,e12.3)"), t, k, s,
                            Common::Text(Common::SpacedF(c.CRSEC[s - 1][0], 12, 4)),
                            Common::Text(Common::SpacedF(c.CRSEC[s - 1][1], 10, 4)), c.CRSEC[s - 1][12];
                    }
                    write(u14, "(' ')");
                }
            }
            if (c.INONL != 0) {
                write(u14,
                      "(' NON-LINEAR CROSS SECTIONS',/,1x,25('-'),/,/,' Cross  Point   Elastic yield curve    "
                      "Plastic yield curve','   Eccentricity',/,' sectn   no.     Axial      Moment    ','  Axial  "
                      "    Moment     (length)')");
                for (int t = 1; t <= c.NCRS; ++t) {
                    const int np = c.NYLDPT[t - 1];
                    // A section with exactly one yield point is skipped, and at most 10 points are
                    // printed. Entry 15, the eccentricity, repeats on every row of the section.
                    if (np == 1) continue;
                    for (int k = 1; k <= np && k <= 10; ++k)
                        write(u14, "(i5,i6,1p,e14.3,e11.3,e12.3,e11.3,a10)"), t, k, c.YLDEA[t - 1][k - 1],
                            c.YLDEM[t - 1][k - 1], c.YLDPA[t - 1][k - 1], c.YLDPM[t - 1][k - 1],
                            Common::Text(Common::SpacedF(c.CRSEC[t - 1][14], 10, 3));
                }
            } else {
                write(u14, "(' All cross sections are linearly elastic')");
            }
        } else {
            write(u14, "(' ')");
            bool any = false;
            for (int t = 1; t <= c.NCRS; ++t)
                if (c.CRSEC[t - 1][11] >= c.EPS) {
                    any = true;
                    write(u14,
                          "(7x,'CROSS SECTION',i4,'  HAS YIELD STRESS =',1p,e11.3,'  FOR INCREMENTAL LOADING')"),
                        t, c.CRSEC[t - 1][11];
                }
            if (!any) write(u14, "(7x,'ALL CROSS SECTIONS ARE LINEARLY ELASTIC')");
        }
    }
}

// The soil layers of the profile, its p-y diameters and its Mindlin moduli.
void PrintSoilLayers(TavrinCommon& c, int H) {
    fem::common_write write(c);
    const int u14 = c.NF14;
    // Soil layers.
    if (H != 0) {
        PAGHDR(c);
        // With one soil profile the header is plain; with several it names the current profile
        // CURPRF.
        if (c.NUMPRF == 1)
            write(u14,
                  "(/,/,' SUMMARY OF SOIL LAYER DATA',/,1x,26('*'),/,/,' LAYER Z-BOTTOM   NPY  ','NTZ  REV-CODE  "
                  "E-MODULUS  POISSON  G-MODULUS  MAX-AXIAL',' MAX-LTRL(1) STF-AXIAL STF-LTRL(1)',/,40x,'F/L**2',"
                  "14x,'F/L**2     F/L**2     F/L**2    F/L**3  ','    F/L**3',/,' ')");
        else
            write(u14,
                  "(/,/,' SUMMARY OF SOIL LAYER DATA    Multiple soil profiles',' were specified',/,1x,26('*'),'  "
                  "  Values shown below are',' for profile \"',a10,'\"',/,/,' LAYER  Z-BOTTOM NPY ','NTZ REV-CODE "
                  "E-MODULUS POIS G-MODULUS  MAX-AXIAL',' MAX-LTRL(1) STF-AXIAL STF-LTRL(1)',/,35x,'F/L**2',9x,"
                  "'F/L**2     F/L**2     F/L**2     F/L**3  ','   F/L**3',/,' ')"),
                c.CURPRF;
        int count = 0;
        for (int L = 1; L <= c.LAYER; ++L) {
            const auto& d = c.LAYDAT[L - 1];
            // The axial (t-z) values are the capacity-resistance results for the layer's points 1
            // and 3, with the stiffness taken from CRVABC[1]; the lateral values come from the
            // first p-y curve in CRVABC[0].
            const std::array<double, 3> tz = {CapacityResistance(c, 1, L, 1, 1), c.CRVABC[1][L - 1][0][1],
                                              CapacityResistance(c, 1, L, 1, 3)};
            const auto& py = c.CRVABC[0][L - 1][0];
            // LAYDAT entries 3, 4 and 5 (0-based) are the E-modulus, Poisson ratio and G-modulus
            // columns.
            write(u14, "(i4,1x,1p,g11.4,i5,i5,3x,a4,1p,e14.3,0p,f7.2,1p,2x,5e11.3)"), L, c.ZBOTM[L - 1],
                c.NPY[L - 1][0], c.NTZ[L - 1][0], Code(6 + c.LAYFLG[L - 1]), d[3], d[4], d[5], tz[0], py[0], tz[1],
                py[1];
            Fifth(c, count);
        }
        {
            // Diameters, the scour level and the soil displacements keep a
            // blank before them at every magnitude.
            auto w = write(u14, "(/,' PILE DIAMETER(S) USED TO GENERATE P-Y DATA',/(5a10))");
            // Through format reversion the diameters print five per line.
            for (int k = 1; k <= c.NUMDIA; ++k) w, Common::Text(Common::SpacedF(c.DIAPY[k - 1], 10, 4));
        }
        write(u14, "(/,' ABOVE SOIL VALUES WERE GENERATED WITH SCOUR LINE AT',' ELEVATION =',a)"),
            Common::Text(Common::SpacedReal("g10.3", c.ZSCRGEN, 1));
        write(u14,
              "(/,/,' SOIL MODULUS FOR MINDLIN INTERACTION VALUES :','  E = E0 + E1 * Z',/,/,4x,'E0   =',1p,e12.3,"
              "/,4x,'E1   =',e12.3,/,0p,4x,'POIS =',f8.3)"),
            c.ESOL0, c.ESOL1, c.POSAVR;
    }
}

}  // namespace

void PRTINP(TavrinCommon& c) {
    fem::common_write write(c);
    // An example: IPRT1 of 1011 gives T = 1, H = 0, N = 1 and U = 1. T takes every digit above the
    // thousands, so 21011 gives T = 21, which still counts as on.
    const int T = c.IPRT1 / 1000;
    const int H = (c.IPRT1 / 100) % 10;
    const int N = (c.IPRT1 / 10) % 10;
    const int U = c.IPRT1 % 10;
    const int u14 = c.NF14;

    PrintPileGeometry(c, U);

    PrintCrossSections(c, U);

    // Load print flag of the load loop.
    c.IUPDAT = N != 0 ? 1 : 0;

    PrintSoilLayers(c, H);

    // Given soil displacements.
    if (T != 0 && c.NSDSP != 0) {
        PAGHDR(c);
        write(u14,
              "(/,/,' SUMMARY OF SPECIFIED SOIL DISPLACEMENTS',/,1x,39('*'),/,/,' LEVEL  Z-','VALUE     X-DSP      "
              "Y-DSP      Z-DSP',7x,'HOLE',/,' ')");
        int count = 0;
        for (int k = 1; k <= c.NSDSP; ++k) {
            const auto& s = c.SDSP[k - 1];
            write(u14, "(i4,a11,a10,3a11)"), k, Common::Text(Common::SpacedF(c.ZSDSP[k - 1], 11, 3)),
                Common::Text(Common::SpacedF(s[0], 10, 4)), Common::Text(Common::SpacedF(s[1], 11, 4)),
                Common::Text(Common::SpacedF(s[2], 11, 4)), Common::Text(Common::SpacedF(s[3], 11, 4));
            Fifth(c, count);
        }
    }

    // Special pile tips.
    bool special = false;
    // A special tip is a pile whose ITIP is 3. The search runs even when U is 0, but the block
    // prints only when U is nonzero.
    for (int p = 1; p <= c.NPH; ++p)
        if (c.ITIP[p - 1] == 3) special = true;
    if (U != 0 && special) {
        PAGHDR(c);
        write(u14,
              "(/,/,' SPECIAL PILE TIP AXIAL FORCE/DISPLACEMENT DATA',/,1x,46('*'),/,/,3x,'PILE   SOIL LAYER    MAX "
              "COMPR FORCE',5x,'MAX TENSILE FORCE',/,12x,'NUMBER',/,' ')");
        for (int p = 1; p <= c.NPH; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            const int ND = c.NELPIL[i];
            // Piles with no elements, or without a special tip, are skipped.
            if (ND <= 0 || c.ITIP[i] != 3) continue;
            const double D = c.DIAEL[i][ND - 1];
            // The tip area comes from the diameter of the last element ND. For example, D = 2
            // gives an area of about 3.1416, and the forces are that area times the Q-z values A
            // (compression) and C (tension).
            const double area = c.PI / 4.0 * D * D;
            // LAYNOD[i][ND] is the soil layer of the pile's tip node.
            write(u14, "(i5,i11,1p,e19.3,e23.3)"), p, c.LAYNOD[i][ND], area * TipQz(c, p, 1),
                area * TipQz(c, p, 3);
        }
    }

    // Point forces.
    if (c.IFRC != 0) {
        PAGHDR(c);
        write(u14,
              "(/,/,' SPECIFIED POINT FORCES',/,1x,22('*'),/,/,3x,'NUM',5x,'X-GLB',6x,'Y-GLB',6x,'Z-GLB',8x,"
              "'X-FORCE',4x,'Y-FORCE',4x,'Z-FORCE',/,' ')");
        int count = 0;
        // Rows 0..2 of PTFRC hold the global coordinates of point force n, and rows 3..5 hold its
        // force components.
        for (int n = 1; n <= c.IFRC; ++n) {
            // Y and Z keep a blank after the coordinate before them.
            write(u14, "(i5,3x,1p,g11.4,2a11,2x,1p,3e11.3)"), n, c.PTFRC[0][n - 1],
                Common::Text(Common::SpacedInField("g11.4", c.PTFRC[1][n - 1], 1)),
                Common::Text(Common::SpacedInField("g11.4", c.PTFRC[2][n - 1], 1)), c.PTFRC[3][n - 1], c.PTFRC[4][n - 1],
                c.PTFRC[5][n - 1];
            Fifth(c, count);
        }
    }

    // Axial capacities.
    if (U != 0) {
        PAGHDR(c);
        write(u14,
              "(/,/,' SUMMARY OF PILE AXIAL CAPACITIES',/,1x,32('*'),/,/,' PILE  SELF WGHT     SKIN FRICTION     "
              "   TIP RESISTANCE','    RESULTING CAPACITY',/,15x,3('    COMPRESN  TENSION'))");
        for (int p = 1; p <= c.NPH; ++p) {
            // Piles without elements have no capacity row.
            if (c.NELPIL[p - 1] <= 0) continue;
            const auto& k = c.PILCAP[p - 1];
            // The tension columns (e10.3) keep a blank before a negative value.
            auto tension = [](double v) { return Common::SpacedInField("e10.3", v, 1); };
            // k[0] is the self weight; k[1], k[3] and k[5] are the compression values and print
            // directly, while the tension values k[2], k[4] and k[6] go through the spaced text.
            write(u14, "(/,i4,1p,e12.3,3(e11.3,a10))"), p, k[0], k[1], Common::Text(tension(k[2])), k[3],
                Common::Text(tension(k[4])), k[5], Common::Text(tension(k[6]));
        }
    }
}
