// PRINTPIL: cross-section tables, composite and non-linear cross sections,
// pile node tables, dummy piles and check sums of the head and tip nodes.
#include "nobrak/generator/PileListing.hpp"

#include <cmath>
#include <string>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

namespace nobrak {
namespace {

// The date prints as day-MON-year, then hour:minute:second, taken from time in the order year,
// month, day, hour, minute, second. The month index is clamped to 0..11 before it selects from the
// saved month names, so a month of 12 prints the name at index 11.
void PageHeader(NobrakCommon& cmn, fem::str_cref version, fem::str_cref release, const RunTime& time) {
    fem::common_write write(cmn);
    const int month = std::max(0, std::min(11, time[1]));
    const std::string& mon = cmn.printpil_save->months[month];
    write(cmn.NF13,
          "(/,'1',/,' NOBRAK Output   Program Version = ',a11,a11,5x,'Time = ',i2.2,'-',a3,'-',i4,2x,"
          "i2.2,':',i2.2,':',i2.2)"),
        version, release, time[2], fem::str_cref(mon.data(), static_cast<int>(mon.size())), time[0], time[3],
        time[4], time[5];
}

void TitleLine(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF13, "(/,1x,a80,/,' ')"), Field(cmn.TITLE, 80);
}

// Returns the table entry of the type's material. A type whose CRSMAT is 0 or negative gets 0, so
// its modulus and temperature strain print as 0.
double MaterialValue(const NobrakCommon& cmn, const Table<double>& table, int type) {
    const int mat = cmn.CRSMAT(type);
    return mat > 0 ? table(mat) : 0.0;
}

// Writes three tables with one row per cross-section type. CRSVAL slots are read by column: 1 and
// 2 are diameter and wall, 3 and 4 are area and modulus, 9 and 10 are unit weights, 12 is yield
// stress, 5 to 8 are stiffnesses, and 16 and 17 are the two sums.
void SectionTables(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF13,
          "(' CROSS SECTION VALUES',/,1x,20('*'),/,/,' CROSS       ','OUTER      WALL     CRSS SCTN    "
          "SECTION    UNIT WGHT   ','UNIT WGHT',/,' SECTN MAT  DIAMETER  THICKNESS    AREA       ','MODULUS    "
          "PILE WALL   PILE FLD')");
    // Diameters, walls and eccentricities keep a blank before them at every
    // magnitude (Common::SpacedF in the columns of f10.4 and f10.3).
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        write(cmn.NF13, "(i4,i5,2a10,1x,1p,4e12.3)"), i, cmn.CRSMAT(i),
            Common::Text(Common::SpacedF(cmn.CRSVAL(1, i), 10, 4)),
            Common::Text(Common::SpacedF(cmn.CRSVAL(2, i), 10, 4)), cmn.CRSVAL(3, i), cmn.CRSVAL(4, i),
            cmn.CRSVAL(9, i), cmn.CRSVAL(10, i);
    }
    write(cmn.NF13,
          "(/,' CROSS         YIELD     ELASTIC     AXIAL      ','SHEAR     BENDING   TORSIONAL',/,' SECTN MAT    "
          "STRESS     ','MODULUS ',4('  STIFFNESS'))");
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        // The elastic modulus comes from the material table through CRSMAT, not from CRSVAL.
        write(cmn.NF13, "(i4,i5,2x,1p,6e11.3)"), i, cmn.CRSMAT(i), cmn.CRSVAL(12, i), MaterialValue(cmn, cmn.EMOD, i),
            cmn.CRSVAL(5, i), cmn.CRSVAL(6, i), cmn.CRSVAL(7, i), cmn.CRSVAL(8, i);
    }
    write(cmn.NF13,
          "(/,' CROSS          NON-   ECCENTR    SUM',8x,' SUM       MISCL  MISCL  MISCL',/,' SECTN   TYPE  "
          "LINEAR    (m)    (A*Sigy)   (A*Tauy*R)    (1)','    (2)    (3)')");
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        write(cmn.NF13, "(i4,i8,i7,a10,1p,2e12.3,0p,f8.3,2f7.3)"), i, cmn.CRSTYP(i), cmn.NONLIN(i),
            Common::Text(Common::SpacedF(cmn.ECCENT(i), 10, 3)), cmn.CRSVAL(16, i), cmn.CRSVAL(17, i), cmn.MISCL(1, i),
            cmn.MISCL(2, i), cmn.MISCL(3, i);
    }
}

// A type counts as composite when CRSTYP is 2 or more, with CRSTYP sub-sections. It counts as
// non-linear when NONLIN is nonzero, giving its number of yield-curve points.
void CompositeAndNonLinear(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF13, "(/,' COMPOSITE CROSS SECTIONS',/,1x,24('*'))");
    bool any = false;
    for (int i = 1; i <= cmn.NUMCRS; ++i) any = any || cmn.CRSTYP(i) >= 2;
    if (any) {
        write(cmn.NF13, "(/,' Cross    Made up by the',/,' section  following',' sub-sections')");
        for (int i = 1; i <= cmn.NUMCRS; ++i) {
            if (cmn.CRSTYP(i) < 2) continue;
            // The type number and then each sub-section slot are appended one by one to the same
            // output statement.
            fem::write_loop line = write(cmn.NF13, "(i5,i7,3i4)");
            line, i;
            // The count is capped at 12, so CMPSUB is read at most in rows 1 to 12 whatever CRSTYP
            // holds.
            for (int s = 1; s <= std::min(cmn.CRSTYP(i), 12); ++s) line, cmn.CMPSUB(s, i);
        }
    } else {
        write(cmn.NF13, "(/,' There are no composite cross sections')");
    }

    write(cmn.NF13, "(/,' NON-LINEAR CROSS SECTIONS',/,1x,25('*'))");
    any = false;
    for (int i = 1; i <= cmn.NUMCRS; ++i) any = any || cmn.NONLIN(i) != 0;
    if (any) {
        write(cmn.NF13,
              "(/,' Cross    Point   Elastic yield curve     Plastic',' yield curve',/,' section   no.     Axial      "
              "Moment','       Axial      Moment')");
        for (int i = 1; i <= cmn.NUMCRS; ++i) {
            if (cmn.NONLIN(i) == 0) continue;
            write(cmn.NF13, "(' ')");
            // At most 10 points are listed per type, however large NONLIN is.
            for (int p = 1; p <= std::min(cmn.NONLIN(i), 10); ++p) {
                write(cmn.NF13, "(i5,i8,1p,e14.3,e11.3,e13.3,e11.3)"), i, p, cmn.AXLEL(p, i), cmn.MOMEL(p, i),
                    cmn.AXLPL(p, i), cmn.MOMPL(p, i);
            }
        }
    } else {
        write(cmn.NF13, "(/,' There are no non-linear cross sections')");
    }
}

// Straight-line distance between nodes n1 and n2 of pile np.
double Distance(const NobrakCommon& cmn, int np, int n1, int n2) {
    const double dx = cmn.XNODE(n2, np) - cmn.XNODE(n1, np);
    const double dy = cmn.YNODE(n2, np) - cmn.YNODE(n1, np);
    const double dz = cmn.ZNODE(n2, np) - cmn.ZNODE(n1, np);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A pile of nel elements has nel+1 nodes. Element n runs from node n to node n+1, so row n carries
// that element's type, diameter and length. The last node's row has coordinates only.
void NodeTable(NobrakCommon& cmn, int np) {
    fem::common_write write(cmn);
    const int nel = cmn.NELEM(np);
    write(cmn.NF13, "(' PILE NUMBER = ',i3.3,'   ELEMENTS =',i3,'   TIP CODE =',i4,5x,'FIXED TO PILE : ',i3.3)"), np,
        nel, cmn.ITIP(np), cmn.IFIX(np);
    write(cmn.NF13, "(/,' NODE   X-COORD    Y-COORD    Z-COORD    ELM CRS   ','DIAMETER     LENGTH   TEMP-STRN',/,"
                    "' ')");
    // Coordinates, diameters and lengths keep a blank before them in every
    // length unit (a diameter of 2500 mm beside a length of 1000 mm).
    auto spaced = [](double v, int width) { return Common::SpacedF(v, width, 4); };
    for (int n = 1; n <= nel + 1; ++n) {
        const std::string at = spaced(cmn.XNODE(n, np), 11) + spaced(cmn.YNODE(n, np), 11) + spaced(cmn.ZNODE(n, np), 11);
        if (n <= nel) {
            const int t = cmn.ELMCRS(n, np);
            // The mean of the two end-node temperatures times the material's EPSTMP. Example: 20
            // and 30 with 1.2e-5 give 25·1.2e-5 = 3.0e-4.
            const double strain =
                0.5 * (cmn.TMPNOD(n, np) + cmn.TMPNOD(n + 1, np)) * MaterialValue(cmn, cmn.EPSTMP, t);
            write(cmn.NF13, "(i4,a33,i6,i4,2a11,1p,e12.3)"), n, Common::Text(at), n, t,
                Common::Text(spaced(cmn.CRSVAL(1, t), 11)), Common::Text(spaced(Distance(cmn, np, n, n + 1), 11)),
                strain;
        } else {
            write(cmn.NF13, "(i4,a33)"), n, Common::Text(at);
        }
        // A blank line follows every fifth node, except when that node is the last.
        if (n % 5 == 0 && n != nel + 1) write(cmn.NF13, "(' ')");
    }
    const double dx = cmn.XNODE(nel + 1, np) - cmn.XNODE(1, np);
    const double dy = cmn.YNODE(nel + 1, np) - cmn.YNODE(1, np);
    const double dz = cmn.ZNODE(nel + 1, np) - cmn.ZNODE(1, np);
    // Angle from the vertical between head and tip. Example: dx 3, dy 4, dz 10 gives atan(5/10) =
    // 26.57 degrees. The sign follows dz. When the vertical drop is within LengthTolerance, the
    // angle is 90.
    double batter = 90.0;
    if (std::fabs(dz) > LengthTolerance(cmn)) batter = std::atan(std::sqrt(dx * dx + dy * dy) / dz) * 180.0 / cmn.PI;
    write(cmn.NF13, "(/,/,' TRUE PILE BATTER =',f8.2,' DEGREES',/,/,' PILE LENGTH      =',a13)"), batter,
        Common::Text(Common::SpacedF(Distance(cmn, np, 1, nel + 1), 13, 4));
}

}  // namespace

// Output order: header and section tables, then composite and non-linear lists (skipped when NREV
// is 4). With JPRINT of 2 or more, each pile with elements gets a page of nodes, and all dummy
// piles share one page. A check-sum page always comes last.
void PRINTPIL(NobrakCommon& cmn, fem::str_cref version, fem::str_cref release, const RunTime& time) {
    // The saved block holds the month names that PageHeader looks up, so it must exist before the
    // first header is written.
    if (!cmn.printpil_save) cmn.printpil_save = std::make_unique<PrintpilSaved>();
    fem::common_write write(cmn);

    PageHeader(cmn, version, release, time);
    TitleLine(cmn);
    SectionTables(cmn);
    if (cmn.NREV != 4) CompositeAndNonLinear(cmn);

    if (cmn.JPRINT >= 2) {
        bool dummy = false;
        for (int np = 1; np <= cmn.NUMPIL; ++np) {
            if (cmn.NELEM(np) > 0) {
                PageHeader(cmn, version, release, time);
                TitleLine(cmn);
                NodeTable(cmn, np);
            } else {
                dummy = true;
            }
        }
        if (dummy) {
            PageHeader(cmn, version, release, time);
            TitleLine(cmn);
            write(cmn.NF13,
                  "(' DUMMY PILE HEAD COORDINATES',/,1x,27('*'),/,/,' PILE','     X-HEAD     Y-HEAD     Z-HEAD',7x,"
                  "'PILES RIGIDLY CONNECTED')");
            // A dummy pile is one with no elements; its head coordinates are those of node 1.
            // Every other pile whose IFIX names it is listed after it.
            for (int d = 1; d <= cmn.NUMPIL; ++d) {
                if (cmn.NELEM(d) > 0) continue;
                // The coordinates in the columns of the node table.
                fem::write_loop line = write(cmn.NF13, "(/,i4,1x,3a11,6x,8i4.3,/(44x,8i4.3))");
                line, d, Common::Text(Common::SpacedF(cmn.XNODE(1, d), 11, 4)),
                    Common::Text(Common::SpacedF(cmn.YNODE(1, d), 11, 4)),
                    Common::Text(Common::SpacedF(cmn.ZNODE(1, d), 11, 4));
                for (int np = 1; np <= cmn.NUMPIL; ++np) {
                    if (np != d && cmn.IFIX(np) == d) line, np;
                }
            }
        }
    }

    PageHeader(cmn, version, release, time);
    TitleLine(cmn);
    // Head sums take node 1 of every pile, dummies included. Tip sums skip dummy piles, which have
    // no tip node.
    double hx = 0, hy = 0, hz = 0, tx = 0, ty = 0, tz = 0;
    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        hx += cmn.XNODE(1, np);
        hy += cmn.YNODE(1, np);
        hz += cmn.ZNODE(1, np);
        const int last = cmn.NELEM(np) + 1;
        if (cmn.NELEM(np) > 0) {
            tx += cmn.XNODE(last, np);
            ty += cmn.YNODE(last, np);
            tz += cmn.ZNODE(last, np);
        }
    }
    // The sums keep a blank after the "=" at every magnitude.
    auto sum = [](double v) { return Common::SpacedF(v, 13, 4); };
    write(cmn.NF13,
          "(' CHECK SUMS FOR PILE NODE COORDINATES',/,1x,36('*'),/,/,' PILE HEADS :',9x,'SUM-X =',a13,/,22x,'SUM-Y "
          "=',a13,/,22x,'SUM-Z =',a13)"),
        Common::Text(sum(hx)), Common::Text(sum(hy)), Common::Text(sum(hz));
    write(cmn.NF13, "(/,' PILE TIPS :',10x,'SUM-X =',a13,/,22x,'SUM-Y =',a13,/,22x,'SUM-Z =',a13)"),
        Common::Text(sum(tx)), Common::Text(sum(ty)), Common::Text(sum(tz));

    // When NREV is 4, the listing ends with one more page header.
    if (cmn.NREV == 4) PageHeader(cmn, version, release, time);
}

}  // namespace nobrak
