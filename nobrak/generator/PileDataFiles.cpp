// SAVE: writes "PILE.07" record by record and then "PILEPLOT.TXT".
#include "nobrak/generator/PileDataFiles.hpp"

#include <cmath>
#include <string_view>

namespace nobrak {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

// Takes the material of the section itself, or for a composite type with no material, that of
// sub-section CMPSUB(1, t). A material number outside 1..MAXMAT counts as modulus 0 and so as code
// 2. The divisor 2.1e8 is scaled by the stress factor FFACT / LFACT², so with FFACT = LFACT = 1 a
// modulus of 3e7 gives 3e7 / 2.1e8 ≈ 0.14, below the ratio, and code 2.
int PlotMaterialCode(const NobrakCommon& cmn, int t) {
    constexpr double CONCRETE_RATIO = 0.20000000298023224;  // 0.2
    int mat = cmn.CRSMAT(t);
    if (mat == 0 && cmn.CRSTYP(t) >= 2 && cmn.CMPSUB(1, t) >= 1) mat = cmn.CRSMAT(cmn.CMPSUB(1, t));
    const double emod = mat >= 1 && mat <= cmn.MAXMAT ? cmn.EMOD(mat) : 0.0;
    return emod / (2.1e8 * cmn.FFACT / cmn.LFACT / cmn.LFACT) < CONCRETE_RATIO ? 2 : 1;
}

namespace {

// Writes three records, all X, then all Y, then all Z, each holding NELEM + 1 values. A pile with
// no elements still gets one node per record.
void NodeRecords(NobrakCommon& cmn, const BinaryFortranWriter& writer, int np) {
    const int nodes = cmn.NELEM(np) + 1;
    for (const Table<double>* table : {&cmn.XNODE, &cmn.YNODE, &cmn.ZNODE}) {
        BinaryFortranRecord rec(writer);
        for (int n = 1; n <= nodes; ++n) rec.Add((*table)(n, np));
    }
}

// Special node values of codes 1 to 3 at the nodes of pile np; false after
// an error (reported, IERR set).
bool SpecialValues(NobrakCommon& cmn, int np) {
    // The node tables hold one pile at a time. They are cleared for this pile's nodes and then
    // filled again from every entry whose pile range covers np. Where ranges overlap, a later
    // entry overwrites an earlier one.
    fem::common_write write(cmn);
    const int nodes = cmn.NELEM(np) + 1;
    for (int n = 1; n <= nodes; ++n) {
        for (int c = 1; c <= 6; ++c) {
            cmn.SPRNOD(c, n) = 0.0;
            cmn.FRCNOD(c, n) = 0.0;
            cmn.DSPNOD(c, n) = 0.0;
        }
    }
    for (int e = 1; e <= cmn.NSNV; ++e) {
        if (np < cmn.SNVRNG(1, e) || np > cmn.SNVRNG(2, e)) continue;
        const int nd1 = cmn.SNVRNG(3, e);
        const int nd2 = cmn.SNVRNG(4, e);
        // A node range is checked against this pile's real node count. The reading stage only
        // bounds it by the table size.
        if (nd2 > nodes) {
            write(cmn.NF06, "(/,' **** SPECIAL NODE VALUES PROBLEM',/,' PILE, NODE, MAX ALLOWED NODE =',3i5)"), np, nd2,
                nodes;
            cmn.IERR = 1;
            return false;
        }
        Table<double>* table = nullptr;
        // Code 4 entries (temperatures) have no table here and are skipped, as are empty node
        // ranges.
        switch (cmn.SNVCOD(e)) {
        case 1: table = &cmn.SPRNOD; break;
        case 2: table = &cmn.FRCNOD; break;
        case 3: table = &cmn.DSPNOD; break;
        default: break;
        }
        if (table == nullptr || nd1 > nd2) continue;
        for (int n = nd1; n <= nd2; ++n) {
            for (int c = 1; c <= 6; ++c) (*table)(c, n) = cmn.SNVVAL(c, e);
        }
    }
    // A pile without elements is a single node. Soil displacements given there with no spring to
    // carry them are an error.
    if (cmn.NELEM(np) == 0) {
        const double springs = cmn.SPRNOD(1, 1) + cmn.SPRNOD(2, 1) + cmn.SPRNOD(3, 1);
        const double displ = std::fabs(cmn.DSPNOD(1, 1)) + std::fabs(cmn.DSPNOD(2, 1)) + std::fabs(cmn.DSPNOD(3, 1));
        // Springs (force per length) and displacements against the
        // tolerance in their units.
        const double length = LengthTolerance(cmn);
        if (!(springs > StressTolerance(cmn) * length) && displ >= length) {
            write(cmn.NF06,
                  "(/,' **** SPECIAL NODE VALUES PROBLEM',/,' SOIL DISPL WERE GIVEN AT DUMMY PILE =',i5,/,3e12.4)"),
                np, cmn.DSPNOD(1, 1), cmn.DSPNOD(2, 1), cmn.DSPNOD(3, 1);
            cmn.IERR = 2;
            return false;
        }
    }
    return true;
}

// Eighteen records: for each of the six components, a spring record, a force record and a
// displacement record, each over all nodes of the pile.
void SpecialValueRecords(NobrakCommon& cmn, const BinaryFortranWriter& writer, int np) {
    const int nodes = cmn.NELEM(np) + 1;
    for (int c = 1; c <= 6; ++c) {
        for (const Table<double>* table : {&cmn.SPRNOD, &cmn.FRCNOD, &cmn.DSPNOD}) {
            BinaryFortranRecord rec(writer);
            for (int n = 1; n <= nodes; ++n) rec.Add((*table)(c, n));
        }
    }
}

// Also fills ELMDIA, ELMLEN and ELMEPT for elements 1..NELEM. These are per-pile scratch values
// that the next pile overwrites.
void ElementRecords(NobrakCommon& cmn, const BinaryFortranWriter& writer, int np) {
    const int nel = cmn.NELEM(np);
    if (nel <= 0) return;
    for (int k = 1; k <= nel; ++k) {
        const int t = cmn.ELMCRS(k, np);
        cmn.ELMDIA(k) = cmn.CRSVAL(1, t);
        const double dx = cmn.XNODE(k + 1, np) - cmn.XNODE(k, np);
        const double dy = cmn.YNODE(k + 1, np) - cmn.YNODE(k, np);
        const double dz = cmn.ZNODE(k + 1, np) - cmn.ZNODE(k, np);
        cmn.ELMLEN(k) = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A composite type has no material: its factor is 1, and the
        // analysis weights the strain by the sub-sections.
        const int mat = cmn.CRSMAT(t);
        const double factor = mat > 0 ? cmn.EPSTMP(mat) : 1.0;
        // The temperature strain of an element is the mean of its two node temperatures times the
        // material's EPSTMP. Node temperatures 20 and 40 with EPSTMP 1.2e-5 give 30 × 1.2e-5 =
        // 3.6e-4.
        cmn.ELMEPT(k) = 0.5 * (cmn.TMPNOD(k, np) + cmn.TMPNOD(k + 1, np)) * factor;
    }
    {
        BinaryFortranRecord rec(writer);
        // One record of (diameter, length) pairs per element, then one of (section number as a
        // 32-bit integer, temperature strain) pairs.
        for (int k = 1; k <= nel; ++k) rec.Add(cmn.ELMDIA(k)).Add(cmn.ELMLEN(k));
    }
    {
        BinaryFortranRecord rec(writer);
        for (int k = 1; k <= nel; ++k) rec.Add(static_cast<std::int32_t>(cmn.ELMCRS(k, np))).Add(cmn.ELMEPT(k));
    }
}

void PlotFile(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF14, "(a80,/,/,i9,'  Number of piles')"), Field(cmn.TITLE, 80), cmn.NUMPIL;
    // A blank before every real keeps the values apart: the reader takes
    // them as words. The diameter, the wall and the node coordinates carry
    // 17 significant digits, so that the soil-data generator reads back the
    // very levels of the nodes in every unit system (it divides layers at
    // them within a tolerance of 0.002 m).
    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        const int nel = cmn.NELEM(np);
        // A pile with no elements gets no entry, although the header line still counts it in
        // NUMPIL. The diameter, wall and material shown are those of the section of the pile's
        // last element.
        if (nel <= 0) continue;
        const int t = cmn.ELMCRS(nel, np);
        write(cmn.NF14,
              "(/,i4,i4,2(1x,1p,e23.16),0p,i4,'  Pile,nodes,diam,wall,''material (1=steel 2=concrete)',/,/,"
              "'  Node',22x,'X',23x,'Y',23x,'Z')"),
            np, nel + 1, cmn.DIAM(t), cmn.WALL(t), PlotMaterialCode(cmn, t);
        for (int n = 1; n <= nel + 1; ++n) {
            write(cmn.NF14, "(i5,3(1x,1p,e23.16))"), n, cmn.XNODE(n, np), cmn.YNODE(n, np), cmn.ZNODE(n, np);
        }
    }
}

}  // namespace

void SAVE(NobrakCommon& cmn, const BinaryFortranWriter& writer) {
    // Revisions 5 and later add the date record first and the section-type records after the
    // section values.
    const bool rev5 = cmn.NREV > 4;
    if (rev5) {
        BinaryFortranRecord rec(writer);
        rec.AddInts({cmn.IDATE.at(0), cmn.IDATE.at(1), cmn.IDATE.at(2)});
    }
    {
        BinaryFortranRecord rec(writer);
        rec.Add(std::string_view(cmn.TITLE.data(), 80));
    }
    {
        BinaryFortranRecord rec(writer);
        rec.AddInts({cmn.NUMPIL, cmn.NUMCRS});
    }
    for (int i = 1; i <= cmn.NUMCRS; ++i) {
        // Slot 15 and slots 18 to 20 of each section's 20 values are overwritten just before
        // writing, with the eccentricity and the three MISCL values.
        cmn.CRSVAL(15, i) = cmn.ECCENT(i);
        for (int k = 1; k <= 3; ++k) cmn.CRSVAL(17 + k, i) = cmn.MISCL(k, i);
        BinaryFortranRecord rec(writer);
        for (int k = 1; k <= 20; ++k) rec.Add(cmn.CRSVAL(k, i));
    }
    if (rev5) {
        {
            // The whole tables are written, unused slots included: 200 + 200 + 12·200 = 2800
            // integers, then 4·10·200 = 8000 reals in one record.
            std::vector<std::int32_t> ints;
            ints.reserve(2800);
            ints.insert(ints.end(), cmn.CRSTYP.values().begin(), cmn.CRSTYP.values().end());
            ints.insert(ints.end(), cmn.NONLIN.values().begin(), cmn.NONLIN.values().end());
            ints.insert(ints.end(), cmn.CMPSUB.values().begin(), cmn.CMPSUB.values().end());
            BinaryFortranRecord rec(writer);
            rec.AddInts(ints);
        }
        BinaryFortranRecord rec(writer);
        for (const Table<double>* table : {&cmn.AXLEL, &cmn.MOMEL, &cmn.AXLPL, &cmn.MOMPL}) {
            for (double x : table->values()) rec.Add(x);
        }
    }
    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        {
            BinaryFortranRecord rec(writer);
            rec.AddInts({np, cmn.IFIX(np), cmn.NELEM(np), cmn.ITIP(np)});
        }
        NodeRecords(cmn, writer, np);
        // On a special-value error the file ends after this pile's node records, and the plot file
        // is not written.
        if (!SpecialValues(cmn, np)) return;
        SpecialValueRecords(cmn, writer, np);
        ElementRecords(cmn, writer, np);
    }
    PlotFile(cmn);
}

}  // namespace nobrak
