#pragma once
// The whole-output comparison: a file that Nobrak, Vaskol or Tavrin wrote in
// one unit system against the same file of the run in kN and m, line by
// line and number by number, with the dimension of every field of every
// file in one table.
//
// A row of the table names a file, the block of the file it holds for, the
// shape of its lines and the dimension of each number of such a line, in
// order:
// - file: the file name ('*' for any run of characters; '|' between names
//   for several files);
// - block: the text of the line that opens the block (the row holds from the
//   last line holding that text on, until a line holding another row's
//   block text); empty for anywhere in the file. In the card files (the soil
//   data, USFOS and interface files) the block is the card name, and the
//   numbers are counted over the card and its continuation lines; a row
//   marked `counted` counts them so over its block in the other files too;
// - shape: the line with each number written '#' and single blanks between
//   the tokens, '*' standing for any run of characters, "(P#)" for a pile
//   label "(Pnnn)" that may name another one of equal piles;
// - dims: one word per number: "1" for a dimensionless value (a count, code,
//   ratio, factor, angle), otherwise a product of F (force) and L (length)
//   with exponents, "F/L2" for a stress; "-" for a number that is not
//   compared (a record id derived from dimensioned values, the pile of a
//   maximum that equal piles share); a group in parentheses at the end
//   repeats to the end of the line (or card), "*" repeats the last word;
//   "A|B" for a field that holds A on some lines and B on others; a word
//   ending in '!' is a field of the known fault the note names.
//   A line that no row names holds dimensionless numbers only.
// - note: "design" for lines that differ by design (not compared), or the
//   name of a known fault of the row (or of its fields marked '!'): its
//   mismatches are reported but do not fail;
// - layout: why the line's fields may end in other columns by design (fields
//   that widen or move, each with a blank before it); its numbers and its
//   shape are still compared.
// In the card files a block may also be a pattern ('*') over the card's
// first line, for cards of one name that hold different quantities.
//
// A number of dimension F^a L^b must be F^a L^b times the number of the kN-m
// run (F and L the unit factors) to the digits both print (half a unit of
// the last digit of each), 5e-5 of its value (the analysis converges to its
// criterion, not to the last digit) and, for the noise of a zero, 1e-6 of
// the largest value of its dimension in the lines of its row. The text
// between the numbers must agree, every number must end in the column it
// ends in in kN and m (in the files of fixed columns; under G editing the F
// form ends four columns before the E form; a row's layout note excuses the
// columns of its lines), and a token that holds two numbers run together
// fails. A number of a data file (DataFile) must moreover keep the digits of
// the kN-m print: scaled back, its print at most one digit coarser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wholeoutput {

struct Field {
    const char* file;
    const char* block;
    const char* shape;
    const char* dims;
    const char* note = "";
    const char* layout = nullptr;  // why the line's fields may end in other columns by design
    bool counted = false;          // numbers counted over the block from its first line (as in card files)
    bool byDesign = false;
    const char* known = nullptr;
    bool wholeRowKnown = false;  // the note names a fault of the whole row, not of the fields marked '!'
};

constexpr const char* kDesign = "design";

// The flags of rows made from their notes.
inline std::vector<Field> Settled(std::vector<Field> t) {
    for (Field& f : t) {
        f.byDesign = std::strcmp(f.note, kDesign) == 0;
        f.known = (*f.note != '\0' && !f.byDesign) ? f.note : nullptr;
        f.wholeRowKnown = f.known != nullptr && std::strchr(f.dims, '!') == nullptr;
    }
    return t;
}

// Known faults, named in the rows they affect: none at present.

// The layout of the code-check listing: its fields are sized for the units
// of the stress code of its parameters (kN, m and MPa for the example's
// code 2); in a unit system that code does not describe the forces and
// stresses print up to 1000 times longer and widen their fields, each with
// a blank before it. Their numbers are still compared.
constexpr const char* kCodeCheckUnits =
    "by design: the code-check listing's fields are sized for the units of its stress code, not of the factors";

// The unit factors in the inputs and their echoes, as the input writes them.
constexpr const char* kFactorAsWritten = "by design: a unit factor as the input writes it";


// The table. Dimensions: F force, L length.
inline const std::vector<Field>& Table() {
    static const std::vector<Field> table = Settled({
            // ---- lines that differ by design: dates, times, machine and user
            {"*", "", "*Program Version*", "", kDesign},
            {"*", "", "*VERSION*", "", kDesign},
            {"*", "", "*Version*", "", kDesign},
            {"*", "", "*RUN WAS STARTED*", "", kDesign},
            {"*", "", "*RUN STARTED*", "", kDesign},
            {"*", "", "*RUN TERMINATED*", "", kDesign},
            {"*", "", "*TIME USED*", "", kDesign},
            {"*", "", "Program id*", "", kDesign},
            {"*", "", "Release date*", "", kDesign},
            {"*", "", "Access time*", "", kDesign},
            {"*", "", "User id*", "", kDesign},
            {"*", "", "START OF PROGRAM*", "", kDesign},
            {"*", "", "+++++ START PROGRAM*", "", kDesign},
            // (the header text of the card files)
            {"*", "", "DATE: *", "", kDesign},
            {"*", "", "PROGRAM: *", "", kDesign},
            {"*", "", "COMPUTER: *", "", kDesign},
            {"*", "", "USER: *", "", kDesign},

            // ---- Nobrak: the listing
            {"NOBRAK.LIS", "DIAMETER  THICKNESS", "# # # *", "1 1 L L L2 L3 F/L3 F/L3"},
            {"NOBRAK.LIS", "STRESS     MODULUS", "# # # *", "1 1 F/L2 F/L2 F F FL2 FL2"},
            {"NOBRAK.LIS", "(A*Sigy)", "# # # *", "1 1 1 L F FL 1 1 1"},
            {"NOBRAK.LIS", "", "*SUM-* = #", "L"},
            {"NOBRAK.LIS", "Elastic yield curve", "# # # *", "1 1 F FL F FL"},
            {"NOBRAK.LIS", "Made up by the", "# *", "(1)"},
            {"NOBRAK.LIS", "", "PILE LENGTH = #", "L"},
            {"NOBRAK.LIS", "NODE   X-COORD", "# # # *", "1 L L L 1 1 L L 1"},
            // ---- Nobrak: the pile node file
            {"PILEPLOT.TXT", "", "# # # # # Pile *", "1 1 L L 1"},
            {"PILEPLOT.TXT", "  Node  ", "# # # #", "1 L L L"},

            // ---- Vaskol: the listing
            {"VASKOL.LIS", "", "API-93 TIP OF THE OPEN PILE*", "L L"},
            {"VASKOL.LIS", "PLUGGED TIP INNER FRICT.", "# # # # # *", "1 L F F F"},
            {"VASKOL.LIS", "SUMMARY OF LAYER DATA", "# # # *", "1 1 L L L F/L3 1 F/L2 F/L2 F/L2 1 1 1"},
            {"VASKOL.LIS", "", "* ZBOTM : #", "L"},
            {"VASKOL.LIS", "", "SOIL TYPE : * GAMEFF = #*", "1 F/L3"},
            {"VASKOL.LIS", "", "COMPLETE * RESULTS LAYER : # DEPTH : # DIAM : #", "1 L L"},
            // (the trace of the axial capacity routines)
            {"VASKOL.LIS", "MCSAND     SIGZ", "# # # # # # # # #", "1 F/L2 1 F/L2 F/L2 L L 1 F"},
            {"VASKOL.LIS", "QPLGD      QCORE", "# # # #", "F F 1 1"},
            {"VASKOL.LIS", "SUCMP      ST", "# # # # # # #", "F/L2 1 F/L2 1 1 1 F/L2"},
            // ---- Vaskol: the run log
            {"VASKOL.MLG", "", "*ZTIP = #*", "L"},
            {"VASKOL.LIS", "OPEN HOLE DIAM", "# # # # # #", "1 L L L L L"},
            {"VASKOL.LIS", "PY-STRESS  PY-DISPLC", "# # # # # # #", "1 F/L2 L F/L2 L F/L2 L"},
            {"VASKOL.LIS", "MTHE-DMOM  MTHET-ROT", "# # # # # # #", "1 F 1 F L FL 1"},

            // ---- Vaskol: the soil data file (numbers counted over each card)
            {"VASKOL.VRX", "RDSOILDI", "*", "1 1 1 L"},
            {"VASKOL.VRX", "RDSOIPRF", "*", "1 1 1 L L 1 1 1 1 F/L2 F/L3 1 1"},
            {"VASKOL.VRX", "RDSOIDSP", "*", "1 1 1 L L L L L"},
            {"VASKOL.VRX", "RVSOILAY", "*", "1 1 1 L L L F/L3 1 F/L2 F/L2 F/L2 1 F/L2 F/L2 1 1 1"},
            {"VASKOL.VRX", "RVSOILPY", "*", "1 1 1 1 F/L2 F/L3 1 1 (F/L2 L)"},
            {"VASKOL.VRX", "RVSOILBM", "*", "1 1 1 1 1 (FL 1)"},
            {"VASKOL.VRX", "RVSOILDM", "*", "1 1 1 1 1 (F 1)"},
            {"VASKOL.VRX", "RVSOILBS", "*", "1 1 1 1 1 (F L)"},
            {"VASKOL.VRX", "RVSOILTZ", "*", "1 1 1 1 F/L2 F/L3 F/L2 1 (F/L2 L)"},
            {"VASKOL.VRX", "RVSOILQZ", "*", "1 1 1 1 F/L2 F/L3 F/L2 1 (F/L2 L)"},
            // ---- Vaskol: the USFOS soil files
            {"soil_*.fem", "", "SOILCHAR # # # # # #", "1 1 L L 1 1"},
            {"soil_*.fem", "'*Z_top*", "*", "(L L 1 1 1)"},
            {"soil_70.fem", "ELPLCURV", "*", "1 (F/L L)"},
            {"soil_70.fem", "HYPELAST", "*", "1 (F L)"},
            {"soil_talmo.fem", "MISOPL*0.20000000E+01*", "*", "1 1 F F F F F F 1 (F L)"},
            {"soil_talmo.fem", "MISOPL*", "*", "1 1 F/L F/L F/L F/L F/L F/L 1 (F/L L)"},

            // ---- the unit factors in the echo of the inputs
            {"NOBRAK.LIS", "", "*---- # FFACT*", "F", "", kFactorAsWritten},
            {"NOBRAK.LIS", "", "*---- # LFACT*", "L", "", kFactorAsWritten},
            {"TAVRIN.LIS", "", "*---- # FORCE UNIT FACTOR*", "F", "", kFactorAsWritten},
            {"TAVRIN.LIS", "", "*---- # LENGTH UNIT FACTOR*", "L", "", kFactorAsWritten},

            // ---- Tavrin: the input without comments
            {"TAVRIN.TMP", "", "# FORCE UNIT FACTOR", "F", "", kFactorAsWritten},
            {"TAVRIN.TMP", "", "# LENGTH UNIT FACTOR", "L", "", kFactorAsWritten},
            // ---- Tavrin: the listing
            {"TAVRIN.LIS", "", "MAXIMUM INTERACTION DISTANCE #", "L"},
            {"TAVRIN.LIS", "", "SCOUR LEVEL #", "L"},
            {"TAVRIN.LIS", "", "TRACE PILE HEAD # CONVERGENCE CRIT #", "1 L"},
            {"TAVRIN.LIS", "SUMMARY OF PILE GEOMETRY VALUES", "# # # *", "1 1 1 L L L L L L F/L2"},
            {"TAVRIN.LIS", "SCT MODLS", "# # # *", "1 L L L2 L3 F F FL2 FL2 F/L3 F/L3 1"},
            {"TAVRIN.LIS", "SUMMARY OF CROSS SECTION DATA", "# # # *", "1 L L F/L2 F/L2 F/L2 F FL2 FL2 F/L3 F/L3 1"},
            {"TAVRIN.LIS", "", "CROSS SECTION # HAS YIELD STRESS = # FOR INCREMENTAL LOADING", "1 F/L2"},
            {"TAVRIN.LIS", "SUMMARY OF PILE AXIAL CAPACITIES", "# # # *", "1 F F F F F F F"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL RESULTING DISPLACEMENTS", "# # # *", "1 1 L L L L L L 1 1 1"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL RESULTING FORCES", "# # # # # #", "F F F FL FL FL"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL RESULTING FORCES", "# # # *", "1 1 L L L F F F FL FL FL"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL INCREMENTAL DISPLACEMENTS", "# # # *", "1 1 L L L L L L 1 1 1"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL INCREMENTAL FORCES", "# # # # # #", "F F F FL FL FL"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL INCREMENTAL FORCES", "# # # *", "1 1 L L L F F F FL FL FL"},
            {"TAVRIN.LIS", "RESULTING DISPLACEMENTS AND MOMENTS", "# # # # *", "1 1 1 1 L L L L L L L FL FL F"},
            {"TAVRIN.LIS", "RESULTING SHEAR AND STRESSES", "# # # # *",
             "1 1 L F F F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 1"},
            // (the tip node's axial stiffness is its tip spring's, F/L)
            {"TAVRIN.LIS", "LAST SECANT STIFFNESSES", "# # # # *",
             "1 1 L F F F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 F/L2|F/L"},
            {"TAVRIN.LIS", "SUMMARY OF PILE SOLUTIONS", "# # # # # *", "1 1 F F FL FL F/L2 F/L2 L L L 1 1"},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "Max/min values = # (MPa) # Comp # # #", "1 1 F F 1"},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "Tens # # #", "F F 1"},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "# # # *", "1 1 L 1 1 L 1 F F 1"},
            // (pile name, X, Y, Z, weight, penetration, then the capacity, load, load case and
            // factor of safety in compression and in tension, or the head displacements and
            // rotations and the load case)
            {"TAVRIN.LIS", "SOIL MAXIMUM AXIAL CAPACITY", "* # # # # # # # * # # # * #", "L L L F L F F 1 F F 1"},
            {"TAVRIN.LIS", "SOIL MAXIMUM AXIAL CAPACITY", "* # # # # # # # # # *", "L L L F L L L 1 1"},
            // (the head stiffness matrices and load corrections, pile by pile: row s the forces
            // and moments of a unit displacement or rotation s and its load correction)
            {"TAVRIN.LIS", "PILE:", "*",
             "1 F/L F/L F/L F F F F F/L F/L F/L F F F F F/L F/L F/L F F F F F F F FL FL FL FL F F F FL FL FL FL F F F FL FL FL FL",
             "", nullptr, true},
            // ---- Tavrin: the equivalent linear stiffness, listing and file
            // (the 6 x 6 matrices row by row: translations, then rotations)
            // (the pile heads: number, [name,] X, Y, Z)
            {"TAVRIN_EQSTIFF.LIS", "NUM", "*", "(1 L L L)"},
            {"TAVRIN_EQSTIFF.LIS", "PILE:", "*", "1 F/L F/L F/L F F F F/L F/L F/L F F F F/L F/L F/L F F F F F F FL FL FL F F F FL FL FL F F F FL FL FL"},
            // (the piles of the interface files, by name)
            {"TAVRIN_EQSTIFF.LIS", "Pile", "*", "F/L F/L F/L F F F F/L F/L F/L F F F F/L F/L F/L F F F F F F FL FL FL F F F FL FL FL F F F FL FL FL"},
            // ---- Tavrin: the capacity tables, one per pile
            {"PileCapacityData/*", "", "# # # # #", "L F F F F"},
            // ---- Tavrin: the code-check listing and table (the columns hold
            // the units of the files, the stresses divided by 1000)
            {"TAVRIN_CODECHECK.LIS", "NODE LAY  PILE  ", "# # # *", "1 1 L F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1", "", kCodeCheckUnits},
            {"TAVRIN_CODECHECK.LIS", "NODE LAY   PILE   LC", "# # # *", "1 1 L 1 F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1", "", kCodeCheckUnits},
            {"TAVRIN_CODECHECK.*", "LOCAL PILEHEAD FORCES", "# # # *", "1 F F FL FL L F/L2 F/L2 F/L2 1", "", kCodeCheckUnits},
            {"TAVRIN_CODECHECK.csv", ",NODE,LAY,PILE,LC,", "# # # *", "1 1 L 1 F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1"},
            {"TAVRIN_CODECHECK.csv", ",NODE,LAY,PILE,", "# # # *", "1 1 L F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1"},
            // ---- Tavrin: the run log's result lines
            // (the maxima of the run and the pile that has each: of piles that carry the same,
            // placed alike, the first, in every unit system)
            {"TAVRIN.MLG", "", "*Maximum pile stress = # for pile # at z-level = #", "F/L2 1 L"},
            {"TAVRIN.MLG", "", "*Maximum resulting displ = # for pile #", "L 1"},
            {"TAVRIN.MLG", "", "*Maximum pile tension = # for pile # DSP*", "F 1 L"},
            {"TAVRIN.MLG", "", "*Maximum pile compression = # for pile # DSP*", "F 1 L"},
            {"TAVRIN.MLG", "", "*Maximum pile strength U.R. = # for pile # at z-level = #", "1 1 L"},
            {"TAVRIN.MLG", "", "*Minimum axial factors of safety = Comp: # (P#) Tens: # (P#)", "1 1"},
            {"TAVRIN.MLG", "", "DISTIN= # SCOUR= #", "L L"},
            {"TAVRIN.MLG", "", "DELTAX = # DELTAY = # DELTAZ = #", "L L L"},
            {"TAVRIN.MLG", "", "PILE # FINISHED ELMNTS= # DST.MIN= #", "1 1 L"},
            {"TAVRIN.MLG", "", "MAXIT = # IPRT3 = # CONV = #", "1 1 L"},
            // (the program and version of the superstructure's model, as its file gives them)
            {"TAVRIN.*", "", "*STRUCTURE LEVEL*", "", kDesign},
            // (the head displacements that the equivalent matrices match)
            {"TAVRIN.MLG", "", "*Axial = # Lateral = #", "L L"},

            // ---- Tavrin: the pile/soil model: the pile nodes; the piles (pile id, nodes, soil,
            // material and tube ids); the material: E, Poisson's ratio, yield stress, density as
            // read, thermal expansion; the tubes: diameter and wall; then the soil file of the
            // run (the soil id, the mudline level, the reference diameter, the file's factors;
            // the layers' levels and curve ids; the p-y and t-z curves in force per length, the
            // Q-z curves in force, against displacements). The record ids derived from the
            // values of their records (the soil id and the tube's from the diameter, the
            // material's from the yield stress, in the units of the file) are other numbers in
            // each unit system by design: not compared.
            {"PileSoil.fem", "NODE", "*", "1 L *"},
            {"PileSoil.fem", "PILE", "*", "1 1 1 - - - 1"},
            {"PileSoil.fem", "MISOIEP", "*", "- F/L2 1 F/L2 F/L4 1"},
            {"PileSoil.fem", "PILEGEO", "*", "- 1 L L"},
            // (the soil line takes the exponent form, two columns wider, in length units above
            // the metre; its values are compared in every unit system by the soil generator's
            // tests)
            {"PileSoil.fem", "SOILCHAR", "*", "", kDesign},
            {"PileSoil.fem", "'*Z_top*", "*", "(L L - - -)"},
            {"PileSoil.fem", "ELPLCURV", "*", "- (F/L L)"},
            {"PileSoil.fem", "HYPELAST", "*", "- (F L)"},

            // ---- the interface files in the card format (the superstructure's pile input
            // and matrix interface files, the rewritten matrix file, the equivalent-stiffness
            // file): value n of a card is entry n of its row; values past the row are numbers,
            // codes or ratios.
            // (node, X, Y, Z)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "GCOORD", "*", "1 L L L"},
            // (material, E, Poisson's ratio, density: mass per volume, mass = force x time^2 /
            // length; 0, thermal expansion, 0, yield stress)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "MISOSEL", "*", "1 F/L2 1 F/L4 1 1 1 F/L2"},
            // (section, inner and outer diameter, wall thickness)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "GPIPE", "*", "1 L L L 1 1"},
            // (section, 0, area, torsion constant, Iy, Iz, Iyz, three section moduli, two shear
            // areas, two shear centre offsets, two static moments)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "GBEAMG", "*", "1 1 L2 L4 L4 L4 L4 L3 L3 L3 L2 L2 L L L3 L3"},
            // (count, matrix, node I, node J, size code, the block)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "AMDSTIFF", "*", "1 1 1 1 1 F/L F/L F/L F F F F/L F/L F/L F F F F/L F/L F/L F F F F F F FL FL FL F F F FL FL FL F F F FL FL FL"},
            // (count, matrix, node, load case, 0, count, forces and moments)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "AMDLOAD", "*", "1 1 1 1 1 1 F F F FL FL FL"},
            // (count, matrix, node, load case, 0, count, displacements and rotations)
            {"JACKET*|TAVRIN_EQSTIFF.FEM", "AMDDISP", "*", "1 1 1 1 1 1 L L L 1 1 1"},

            // ---- the solver stand-in's displacements: load vector, node, three
            // displacements, three rotations
            {"murlen_displacements.txt", "", "*", "1 1 L L L 1"},
    });
    return table;
}

inline bool Glob(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') {
        for (const char* q = s;; ++q) {
            if (Glob(p + 1, q)) return true;
            if (*q == '\0') return false;
        }
    }
    return *s != '\0' && *p == *s && Glob(p + 1, s + 1);
}

// A file name against a row's names ('|' between them).
inline bool Names(const char* names, const std::string& file) {
    for (const char* p = names;;) {
        const char* bar = std::strchr(p, '|');
        const std::string one = bar == nullptr ? std::string(p) : std::string(p, bar);
        if (Glob(one.c_str(), file.c_str())) return true;
        if (bar == nullptr) return false;
        p = bar + 1;
    }
}

// The files whose numbers are counted over each card (in the listing of the
// equivalent stiffness, over each pile's matrix).
inline bool CardFile(const std::string& name) {
    return Names("VASKOL.VRX|soil_*.fem|PileSoil.fem|TAVRIN_EQSTIFF.FEM|TAVRIN_EQSTIFF.LIS|JACKET*", name);
}

// The files of unformatted records (Nobrak's pile data and pile-head loads):
// not compared here; Tavrin reads them back and its listing prints their
// values (pile geometry, cross sections, loads), which are compared.
inline bool BinaryFile(const std::string& name) { return name == "PILE.07" || name == "LOAD.09"; }

// The files whose numbers are separated by tabs, commas or blanks rather
// than placed in fixed columns (the USFOS soil files are read free-format).
inline bool FreeFormat(const std::string& name) {
    return name.rfind("PileCapacityData/", 0) == 0 || name == "TAVRIN_CODECHECK.csv" || Names("soil_*.fem", name);
}

// The data files: the files another program (or the same one) reads, or a
// user's tools take as data: the pile node file, the capacity tables, the
// pile/soil model, the soil data file and the USFOS soil files, the
// equivalent-stiffness file, the code-check table, the rewritten matrix
// interface file. A number of these, scaled back to kN and m, must hold the
// digits the kN-m run writes: its print may be at most one digit coarser
// than the kN-m print (2.000 m written 0.002 km, 0.0500 m written 0.0001 km
// fail). The listings and run logs keep their documented print formats.
inline bool DataFile(const std::string& name) {
    return Names("PILEPLOT.TXT|PileCapacityData/*|PileSoil.fem|VASKOL.VRX|soil_*.fem|TAVRIN_EQSTIFF.FEM|"
                 "TAVRIN_CODECHECK.csv|JACKET*.VRX",
                 name);
}

struct Dimension {
    int force = 0, length = 0;
    double relative = 5e-5;    // the analysis converges to its criterion, not to the last digit
    bool known = false;        // a field of a known fault (the row's note names it)
    bool ignored = false;      // not compared ("-")
    bool alternative = false;  // a second dimension the field may have (the tip node's spring)
    int force2 = 0, length2 = 0;
};

inline Dimension ParseWord(const std::string& w) {
    Dimension d;
    d.known = !w.empty() && w.back() == '!';
    d.ignored = w == "-";
    int sign = 1;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (c == '/') {
            sign = -1;
            continue;
        }
        if (c != 'F' && c != 'L') continue;
        int e = 1;
        if (i + 1 < w.size() && w[i + 1] >= '0' && w[i + 1] <= '9') e = w[++i] - '0';
        (c == 'F' ? d.force : d.length) += sign * e;
    }
    return d;
}
inline Dimension ParseWords(const std::string& w) {
    const std::size_t bar = w.find('|');
    if (bar == std::string::npos) return ParseWord(w);
    Dimension d = ParseWord(w.substr(0, bar));
    const Dimension e = ParseWord(w.substr(bar + 1));
    d.alternative = true;
    d.force2 = e.force;
    d.length2 = e.length;
    return d;
}

// The dimension of the k-th number (0-based) of a line of the row.
inline Dimension DimensionOf(const Field* field, int k) {
    if (field == nullptr) return {};
    std::vector<std::string> words, group;
    bool inGroup = false;
    std::string w;
    auto push = [&] {
        if (w.empty()) return;
        (inGroup ? group : words).push_back(w);
        w.clear();
    };
    for (const char* p = field->dims; *p; ++p) {
        if (*p == ' ') push();
        else if (*p == '(') { push(); inGroup = true; }
        else if (*p == ')') push();
        else w += *p;
    }
    push();
    const std::size_t i = static_cast<std::size_t>(k);
    if (i < words.size()) {
        if (words[i] == "*") return i > 0 ? ParseWords(words[i - 1]) : Dimension{};
        return ParseWords(words[i]);
    }
    if (!group.empty()) return ParseWords(group[(i - words.size()) % group.size()]);
    if (!words.empty() && words.back() == "*") return words.size() > 1 ? ParseWords(words[words.size() - 2]) : Dimension{};
    return {};
}

// The rows of one file, matched line by line in order: first the rows of
// `extra` (a test's own, for a route or a setting of its runs), then the
// table's.
class FileRules {
public:
    explicit FileRules(const std::string& name, const std::vector<Field>& extra = {}) : cards_(CardFile(name)) {
        for (const std::vector<Field>* t : {&extra, &Table()})
            for (const Field& f : *t)
                if (Names(f.file, name)) rows_.push_back(&f);
    }
    void Reset() const {
        block_.clear();
        index_ = 0;
    }
    // The row of the line and the index of its first number in the row.
    const Field* Match(const std::string& line, const std::string& shape, int& first) const {
        const std::string head = FirstWord(line);
        bool opened = false;
        for (const Field* f : rows_) {
            if (*f->block == '\0') continue;
            if (cards_ ? (head == f->block || (std::strchr(f->block, '*') && head.size() > 0 &&
                                               Glob(f->block, Trimmed(line).c_str())))
                       : line.find(f->block) != std::string::npos) {
                block_ = f->block;
                index_ = 0;
                opened = true;
                break;
            }
        }
        if (cards_ && !opened && !head.empty() && (std::isalpha(static_cast<unsigned char>(head[0])) || head[0] == '\'')) {
            block_.clear();  // a card or comment no row names
            index_ = 0;
        }
        const Field* found = nullptr;
        for (const Field* f : rows_) {
            if (*f->block != '\0' && block_ != f->block) continue;
            if (Glob(f->shape, shape.c_str())) {
                found = f;
                break;
            }
        }
        first = (cards_ || (found != nullptr && found->counted)) && found != nullptr && *found->block != '\0' ? index_ : 0;
        for (std::size_t at = shape.find('#'); at != std::string::npos; at = shape.find('#', at + 1)) ++index_;
        return found;
    }
    static std::string Trimmed(const std::string& line) {
        const std::size_t b = line.find_first_not_of(" \r");
        return b == std::string::npos ? std::string() : line.substr(b);
    }
    static std::string FirstWord(const std::string& line) {
        const std::size_t b = line.find_first_not_of(" \r");
        if (b == std::string::npos) return "";
        return line.substr(b, line.find_first_of(" \r", b) - b);
    }

private:
    bool cards_;
    std::vector<const Field*> rows_;
    mutable std::string block_;
    mutable int index_ = 0;
};

// A blank-separated token of a line: its text, where it starts and ends, and
// whether it is a number as a whole.
struct Token {
    std::string text;
    std::size_t begin = 0, end = 0;
    bool number = false;
    double value = 0.0;
};

inline bool Digit(const std::string& t, std::size_t i) {
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}
inline std::size_t Digits(const std::string& t, std::size_t i) {
    while (Digit(t, i)) ++i;
    return i;
}

// A number: digits with a point or not, an exponent with its letter (E or
// D) or, as Fortran writes one of three digits, its sign alone
// ("1.234-105").
inline bool ParseNumber(const std::string& t, double& value) {
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    const std::size_t whole = Digits(t, i);
    std::size_t end = whole;
    if (end < t.size() && t[end] == '.') end = Digits(t, end + 1);
    if (whole == i && end <= whole + 1) return false;  // no digit
    std::string text = t.substr(0, end);
    if (end < t.size()) {
        std::size_t k = end;
        const bool letter = std::strchr("EeDd", t[k]) != nullptr;
        if (letter) ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        else if (!letter) return false;
        const std::size_t last = Digits(t, k);
        if (last != t.size() || last == k || (!letter && last - k != 3)) return false;
        text += 'e';
        text += t.substr(letter ? end + 1 : end);
    }
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

// Half a unit of the last digit printed.
inline double HalfDigit(const std::string& t) {
    std::string s = t;
    std::replace(s.begin(), s.end(), 'D', 'E');
    std::size_t e = s.find_first_of("Ee");
    int exponent = 0;
    std::string mantissa = s;
    if (e != std::string::npos) {
        mantissa = s.substr(0, e);
        exponent = std::atoi(s.c_str() + e + 1);
    } else if (s.size() > 1) {
        // A Fortran exponent without its letter: "1.234-105".
        const std::size_t sign = s.find_first_of("+-", 1);
        if (sign != std::string::npos) {
            mantissa = s.substr(0, sign);
            exponent = std::atoi(s.c_str() + sign);
        }
    }
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

inline std::vector<Token> Tokens(const std::string& line) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < line.size();) {
        auto blank = [&](std::size_t k) { return line[k] == ' ' || line[k] == '\r' || line[k] == '\t' || line[k] == ','; };
        while (i < line.size() && blank(i)) ++i;
        std::size_t j = i;
        while (j < line.size() && !blank(j)) ++j;
        if (j > i) {
            Token t;
            t.text = line.substr(i, j - i);
            t.begin = i;
            t.end = j;
            t.number = ParseNumber(t.text, t.value);
            tokens.push_back(t);
        }
        i = j;
    }
    return tokens;
}

// A token that is not a number but numbers run together: a number followed
// by a sign and a digit ("-17.500-15.000", "1.200E+04-5.0"), or two points
// ("0.00032000.0"); with `whole`, also a token that is numbers from end to
// end, each after the first with its sign ("100-200"). A field of asterisks
// where kN and m print a number changes the line's shape.
inline bool RunTogether(const Token& t, bool whole) {
    if (t.number) return false;
    const std::string& x = t.text;
    const std::size_t from = x.empty() || (x[0] != '+' && x[0] != '-') ? 0 : 1;
    // A number with a point and its exponent, then a sign and a digit.
    const auto signAndDigit = [&x](std::size_t k) {
        return k < x.size() && (x[k] == '+' || x[k] == '-') && (Digit(x, k + 1) || (x[k + 1] == '.' && Digit(x, k + 2)));
    };
    std::size_t k = Digits(x, from);
    if (k < x.size() && x[k] == '.' && (k > from || Digit(x, k + 1))) {
        k = Digits(x, k + 1);
        if (signAndDigit(k)) return true;
        if (k + 1 < x.size() && std::strchr("EeDd", x[k]) != nullptr && (x[k + 1] == '+' || x[k + 1] == '-') &&
            Digit(x, k + 2) && signAndDigit(Digits(x, k + 2)))
            return true;
    }
    // Two points.
    const std::size_t point = Digits(x, from);
    if (point < x.size() && x[point] == '.' && Digit(x, point + 1)) {
        const std::size_t second = Digits(x, point + 1);
        if (second < x.size() && x[second] == '.' && Digit(x, second + 1)) return true;
    }
    if (!whole) return false;
    std::string s = t.text;
    std::replace(s.begin(), s.end(), 'D', 'E');
    const char* at = s.c_str();
    int numbers = 0;
    while (*at != '\0') {
        if (numbers > 0 && *at != '-' && *at != '+') return false;
        char* stop = nullptr;
        std::strtod(at, &stop);
        if (stop == at) return false;
        ++numbers;
        at = stop;
    }
    return numbers > 1;
}

// Two texts of one G-edited field (Gw.d): the F form ends four columns (the
// exponent's room) before the field's end, where the E form ends.
inline bool GEditedForms(const Token& x, const Token& y) {
    const bool ex = x.text.find_first_of("EeDd") != std::string::npos;
    const bool ey = y.text.find_first_of("EeDd") != std::string::npos;
    if (ex == ey) return false;
    return ex ? y.end + 4 == x.end : x.end + 4 == y.end;
}

// The line with every number replaced by '#' and the blanks between tokens
// by one blank; with `piles`, a pile label "(Pnnn)" written "(P#)" (a row
// whose shape holds "(P#)" names the pile of a maximum that equal piles
// share: its label may name another one of them).
inline std::string Shape(const std::vector<Token>& tokens, bool piles = false) {
    const auto pile = [](const std::string& x) {
        return x.size() > 3 && x.compare(0, 2, "(P") == 0 && x.back() == ')' && Digits(x, 2) == x.size() - 1;
    };
    std::string s;
    for (const Token& t : tokens) {
        if (!s.empty()) s += ' ';
        s += t.number ? std::string("#") : piles && pile(t.text) ? std::string("(P#)") : t.text;
    }
    return s;
}

// The faults found, and the mismatches of known faults.
struct Outcome {
    int faults = 0, known = 0;
    std::string text, knownText;
    void Add(bool isKnown, const std::string& what) {
        int& n = isKnown ? known : faults;
        std::string& to = isKnown ? knownText : text;
        static const bool all = std::getenv("WHOLE_OUTPUT_ALL") != nullptr;
        if (++n <= 25 || all) to += "\n  " + what;
    }
};

// No fault; the mismatches of known faults printed ("[ known    ]").
inline void ExpectNoFaults(const Outcome& out) {
    if (out.known > 0) std::cout << "[ known    ] " << out.known << " values of known faults differ:" << out.knownText << "\n";
    EXPECT_EQ(out.faults, 0) << out.text;
}

// One file of the run in the unit system (F, L) against the kN-m run's;
// `extra` rows before the table's. WHOLE_OUTPUT_ALL=1 lists every mismatch
// with the shape of its line instead of the first 25.
inline void CompareFile(const std::string& name, const std::string& got, const std::string& want, double F, double L,
                        Outcome& out, const std::vector<Field>& extra = {}) {
    const FileRules rules(name, extra);
    const bool free = FreeFormat(name);
    const bool data = DataFile(name);
    std::vector<std::string> a, b;
    {
        std::istringstream ia(got), ib(want);
        for (std::string s; std::getline(ia, s);) a.push_back(s);
        for (std::string s; std::getline(ib, s);) b.push_back(s);
    }
    if (a.size() != b.size()) {
        out.Add(false, name + ": " + std::to_string(a.size()) + " lines, in kN and m " + std::to_string(b.size()));
        return;
    }
    // The largest value of each dimension in the lines of each row, in kN
    // and m.
    std::map<std::pair<const Field*, std::pair<int, int>>, double> ofRow;
    std::vector<std::vector<Token>> ta(a.size()), tb(b.size());
    std::vector<const Field*> fieldOf(b.size(), nullptr);
    std::vector<int> firstIndex(b.size(), 0);
    rules.Reset();
    for (std::size_t i = 0; i < b.size(); ++i) {
        ta[i] = Tokens(a[i]);
        tb[i] = Tokens(b[i]);
        fieldOf[i] = rules.Match(b[i], Shape(tb[i], true), firstIndex[i]);
        int k = firstIndex[i];
        for (const Token& t : tb[i]) {
            if (!t.number) continue;
            const Dimension d = DimensionOf(fieldOf[i], k++);
            if (fieldOf[i] != nullptr) {
                double& r = ofRow[{fieldOf[i], {d.force, d.length}}];
                r = std::max(r, std::fabs(t.value));
            }
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        const Field* field = fieldOf[i];
        static const bool shapes = std::getenv("WHOLE_OUTPUT_ALL") != nullptr;
        const std::string at = name + ":" + std::to_string(i + 1) + (shapes ? " {" + Shape(tb[i]).substr(0, 70) + "}" : "");
        if (field != nullptr && field->byDesign) continue;
        const bool known = field != nullptr && field->wholeRowKnown;
        const std::string flag = known ? std::string(" [") + field->known + "]" : "";
        // A field that widens or moves by design (the row's layout note) may
        // end in another column; a known fault's mismatches are reported as known.
        const bool movesByDesign = !known && field != nullptr && field->layout != nullptr;
        for (std::size_t j = 0; j < ta[i].size(); ++j) {
            const Token& t = ta[i][j];
            const bool asInKnAndM = j < tb[i].size() && tb[i][j].text == t.text && tb[i][j].begin == t.begin;
            if (RunTogether(t, !asInKnAndM)) out.Add(known, at + ": \"" + t.text + "\" runs together" + flag);
        }
        for (const Token& t : tb[i])
            if (RunTogether(t, false)) out.Add(known, at + " in kN and m: \"" + t.text + "\" runs together" + flag);
        const bool piles = field != nullptr && std::strstr(field->shape, "(P#)") != nullptr;
        if (Shape(ta[i], piles) != Shape(tb[i], piles)) {
            out.Add(known, at + ": \"" + a[i] + "\" against \"" + b[i] + "\"" + flag);
            continue;
        }
        int k = firstIndex[i];
        for (std::size_t j = 0; j < tb[i].size(); ++j) {
            const Token &x = ta[i][j], &y = tb[i][j];
            if (!y.number) continue;
            const Dimension d = DimensionOf(field, k);
            const int column = k++;
            if (d.ignored) continue;
            const bool knownField = known || d.known;
            const std::string fieldFlag = d.known ? std::string(" [") + field->known + "]" : flag;
            const double f = std::pow(F, d.force) * std::pow(L, d.length);
            const double want = f * y.value;
            // A value that is rounding noise beside the largest value of its
            // dimension in the lines of its row is compared as zero.
            const double noise = field == nullptr ? 0.0 : 1e-6 * f * ofRow[{field, {d.force, d.length}}];
            const double tol = HalfDigit(x.text) + f * HalfDigit(y.text) + d.relative * std::fabs(want) + noise;
            const std::string where = at + " value " + std::to_string(column + 1);
            bool alternativeHolds = false;
            if (d.alternative) {
                const double f2 = std::pow(F, d.force2) * std::pow(L, d.length2);
                alternativeHolds = std::fabs(x.value - f2 * y.value) <=
                                   HalfDigit(x.text) + f2 * HalfDigit(y.text) + d.relative * std::fabs(f2 * y.value);
            }
            if (!(std::fabs(x.value - want) <= tol * (1 + 1e-9)) && !alternativeHolds)
                out.Add(knownField, where + ": " + x.text + " is not " + std::to_string(f) + " x " + y.text + " (F^" +
                                        std::to_string(d.force) + " L^" + std::to_string(d.length) + ")" + fieldFlag);
            // (the digits of a zero and of its noise are not counted)
            else if (data && std::fabs(want) > noise && HalfDigit(x.text) / f > 10.0 * HalfDigit(y.text) * (1 + 1e-9))
                out.Add(knownField, where + ": " + x.text + " holds fewer digits than " + y.text + " in kN and m (F^" +
                                        std::to_string(d.force) + " L^" + std::to_string(d.length) + ")" + fieldFlag);
            else if (!free && !movesByDesign && x.end != y.end && !GEditedForms(x, y))
                out.Add(knownField, where + ": " + x.text + " moved from columns " + std::to_string(y.begin + 1) + "-" +
                                        std::to_string(y.end) + " to " + std::to_string(x.begin + 1) + "-" +
                                        std::to_string(x.end) + fieldFlag);
        }
    }
}

}  // namespace wholeoutput
