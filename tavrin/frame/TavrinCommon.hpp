#pragma once
// TavrinCommon: the one global state of a Tavrin run. The entry point builds
// it, TAVRI1 sets its constants and unit numbers, every routine receives it by
// reference and reads and writes its members directly.
//
// This header is the catalogue of the members. The sections follow the data
// blocks of the program, in their order; add new members to the block they
// belong to.
//
// Conventions:
// - int: 32-bit signed; real: double; flag: 8-bit 0 or 1; text(n): fem::str<n>
//   (zero characters until written, blank-padded once the program writes them).
// - Fixed arrays (Tavrin::Fixed, Fixed2) are indexed from 1; matrices are
//   column-major.
// - Lists are std::vector, empty at construction and sized by the routine that
//   fills them. Entry k-1 of a list holds item k (pile k, node k, layer k, ...);
//   numbers that the routines print or store count from 1. A list "per pile"
//   has one entry per pile head 1..NPH; "per node" entries run head first.
#include <fem.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tavrin/frame/FixedArray.hpp"
#include "tavrin/frame/MindlinTable.hpp"
#include "tavrin/frame/RunClock.hpp"

namespace Corvel::ElementModel::SuperElementModel {
class ISuperElementModel;
}
namespace Corvel::ElementModel::StructureConcepts {
class IStructureConcept;
}
namespace Corvel::TavrinCommonLibrary::CommonData {
class IMonoPileDataProvider;
}
namespace Corvel::Murlen::API {
class IMurlenSchurComplement;
}
namespace Corvel::Talmo::VrxApi::Data {
class VrxModelFileAdapterNative;
}
namespace InterfaceEquations {
class ISuperstructure;
}
namespace Tavrin {
class IResultWriterOwner;
}

// TavrinState: every value of the run, sections 2 to 14 and 16; a plain value
// type, so that a routine can keep the whole state and put it back (the
// equivalent-stiffness re-analysis does). TavrinCommon adds the unit table and
// the owned objects (section 15), which are not copied.
struct TavrinState {
    using flag = std::int8_t;
    template <int N>
    using text = fem::str<N>;
    using Real3 = std::array<double, 3>;
    using Real4 = std::array<double, 4>;
    using Real6 = std::array<double, 6>;
    using Real12 = std::array<double, 12>;

    // ---------------------------------------------------------------------
    // 1. File layer state: the unit table of fem::common (`io`), units 0, 5
    //    and 6 connected to standard error, input and output from the start.
    // ---------------------------------------------------------------------

    // ---------------------------------------------------------------------
    // 2. Interface-file names and flags
    // ---------------------------------------------------------------------
    // IFNAME(file, column): file 1 matrix interface file, 2 pile input
    // interface file; columns 1 name, 2 superelement part, 3 format keyword,
    // 4 extension, 5 full name.
    Tavrin::Fixed2<std::string, 2, 5> IFNAME;
    flag JACKNEW = 0;                 // JACK given as 10 or 11
    Tavrin::Fixed<flag, 2> IFUSED;    // (1) matrix interface file, (2) pile input interface file used

    // ---------------------------------------------------------------------
    // 3. Control block
    // ---------------------------------------------------------------------
    int NPH = 0;      // number of pile heads (at most 200)
    int NLPH = 0;     // number of loaded pile heads
    int JACK = 0;     // jacket code: 0 no superstructure file, 1 jacket
    int LAYER = 0;    // number of soil layers (revision 4; at most 450)
    int NSDSP = 0;    // number of soil displacement levels (revision 4; at most 50)
    int NUMVEC = 0;   // number of load vectors
    int ISTART = 0;   // restart code (two digits)
    int ISECM = 0;    // second-order moments code 0/1
    int INTER = 0;    // Mindlin interaction code -2..2
    Tavrin::Fixed<int, 12> MISC;  // (1..5) control section, (6..11) and (12) increment line

    // Unit numbers, set by TAVRI1 at the start of every run.
    int NF05 = 0;     // "TAVRIN.INP"
    int NF07 = 0;     // "PILE.07"
    int NF08 = 8;
    int NF09 = 9;     // "LOAD.09"
    int NF10 = 0;
    int NF11 = 0;
    int NF12 = 0;     // pile data scratch file
    int NF13 = 0;
    int NF14 = 0;     // "TAVRIN.LIS", the listing
    int NF15 = 0;
    int NF16 = 0;     // "TAVRIN.MLG", the run log
    int NF17 = 0;
    int NF18 = 0;
    int NF19 = 0;
    int NF20 = 0;     // "LOADVECT.20"
    int NF21 = 0;     // "STIFFMAT.21"
    int NF26 = 0;     // "TAVRIN.TMP", the input without comments
    int NF28 = 0;     // equivalent-stiffness listing
    Tavrin::Fixed<int, 2> IFUNIT;  // units of the matrix and the pile input interface file

    int NINCLV = 0;   // load increments of the present load vector
    int NUMPRF = 0;   // different soil profile labels among the piles (1 in revision 4)
    int IFRC = 0;     // number of point forces (at most 45)
    int INCCNT = 0;   // running load increment number within the load vector
    int MAXIT = 0;    // maximum iterations per load increment (at most 500)
    int IDUMMY = 0;   // 1 when at least one pile has no elements
    int IPRT1 = 0;    // print codes of the control section and the increment line
    int IPRT2 = 0;
    int IPRT3 = 0;
    int JECHO = 0;    // 1 = echo print of the input
    int NPTRC = 0;    // trace pile number
    int LINCNT = 0;   // lines read from the temporary input NF26 so far (listed by LINERD)
    std::vector<int> NELPIL;  // per pile: number of elements (0 = dummy pile head)
    std::vector<int> MASPIL;  // per pile: pile it is tied to (0 or itself = independent)
    std::vector<int> ITIP;    // per pile: pile tip code
    int NCONN = 0;            // number of connection entries
    std::vector<int> CONPIL;  // per connection entry: pile number
    int NPAGE = 0;    // page counter of the listing
    int ITSTRT = 0;   // seconds used at the start report
    int NCRS = 0;     // number of cross-section types of the pile data
    int IERR = 0;     // error flag: 0 no error
    int NFPIL = 0;    // unit of the current pile solution file
    int NFPIL2 = 0;   // the other pile-data unit
    int ICONV = 0;    // nodes outside the convergence criterion
    int ITER = 0;     // iteration number within the increment
    int NINC = 0;     // load increment number of the increment line
    int ISOLMD = 0;   // solution mode of the increment
    int IUPDAT = 0;   // spring update code of the next iteration
    int LVEC = 0;     // current load vector number
    int KEEPV = 0;    // keep code of the present load vector
    int IZERO = 0;    // always 0: the counters of PRGLOG that a caller does not have
    int NUMDIA = 0;   // number of p-y diameters of the soil profile
    int IREV = 0;     // input revision, 4 or 5
    std::vector<int> IRVDAT;  // revision date of the input: year, month, day
    int NURCHK = 0;   // utilization-ratio check 0..3
    int INONL = 0;    // 1 when some element has a non-linear cross-section type
    int IEQSTF = 0;   // equivalent linear stiffness option
    int NPCAL = 0;    // calibration pile number (1..NPH, or 999)
    int IEQRUN = 0;   // re-analysis flag of the equivalent-stiffness step
    int ISOILD = 0;   // 1 when the last lateral solution met non-zero soil displacements
    int LOAPIL = 0;   // 1 when the pile-head loads come from "LOAD.09"
    int NDUMMY = 0;   // dummy pile heads created from the pile input interface file
    std::vector<int> DUMPIL;  // per dummy pile: its pile number
    flag HSTWRN = 0;          // the pile-head force mismatch warning was written (once per run)

    // ---------------------------------------------------------------------
    // 4. Geometry of the pile group relative to the superstructure (GEOVAR)
    // ---------------------------------------------------------------------
    double ALFA = 0.0;   // rotation angles (degrees)
    double BETA = 0.0;
    double DELTAX = 0.0; // offsets
    double DELTAY = 0.0;
    double DELTAZ = 0.0;
    Tavrin::Fixed2<double, 3, 3> COS;     // direction cosines, in input order
    Tavrin::Fixed2<double, 6, 6> TRAMAT;  // superstructure <-> pile-group axes
    flag NOTRAN = 0;                      // no transformation needed

    // ---------------------------------------------------------------------
    // 5. Texts (TXTVAR)
    // ---------------------------------------------------------------------
    text<80> TITLE;                    // run title
    Tavrin::Fixed<text<80>, 2> VECLAB; // the two label lines of the present load vector
    Tavrin::Fixed<text<16>, 5> SUPID;  // superstructure identification
    Tavrin::Fixed<text<16>, 5> PILID;  // identification of the pile input interface file
    text<11> PRGDAT;                   // program build date DD-MON-YYYY
    text<3> MONTH;                     // month name of the start report
    text<80> PILTIT;                   // title of the pile data file
    text<80> PRFTIT;                   // title of the soil profile read last
    text<10> PRGVER;                   // program version
    text<10> CURPRF;                   // label of the soil profile whose curves are loaded
    std::vector<text<10>> PRFLAB;      // per pile: soil profile label
    int CURPRFNUM = 0;                 // number of that profile in "VASKOL.VRX" (1 the first)
    std::vector<int> PRFNUM;           // per pile: number of its soil profile in "VASKOL.VRX"

    // ---------------------------------------------------------------------
    // 6. Time (TIMVAR)
    // ---------------------------------------------------------------------
    Tavrin::Fixed<int, 6> CLOCK;  // year, month index 0-11, day, hour, minute, second of the last progress call
    int ISTIME = 0;               // start time of the run in seconds of the day (0 until the first progress call)
    // Seconds used are measured on a monotonic clock from the first progress
    // call (STARTED set); the clock can be replaced for tests.
    std::shared_ptr<Tavrin::IRunClock> RUNCLOCK;
    bool STARTED = false;
    std::int64_t STARTMS = 0;     // monotonic milliseconds at the first progress call
    bool ENDREPORT = false;       // the end report has been written

    // ---------------------------------------------------------------------
    // 7. Real control values and constants
    // ---------------------------------------------------------------------
    double PI = 0.0;      // 4 arctan 1
    double DISTIN = 0.0;  // maximum interaction distance
    double QTOT = 0.0;    // total load factor of the increment
    double CONV = 0.0;    // convergence criterion
    double DQTOT = 0.0;   // load factor step of the increment
    double SCOUR = 0.0;   // deepest of the piles' scour levels SCRPIL (the largest, Z downward)
    double ACCX = 0.0;    // acceleration ratios
    double ACCY = 0.0;
    double ACCZ = 0.0;
    double EQNERR = 0.0;  // last equation solution error
    double QTOTP = 0.0;   // QTOT of the previous increment of the vector
    double DQSTEP = 0.0;  // DQTOT of the increment whose step DSPINC holds (0: none iterated yet)
    int LVSTEP = 0;       // its load vector
    double FRCFAC = 1.0;  // force unit factor of the input (1 until it is read)
    double LENFAC = 1.0;  // length unit factor of the input (1 until it is read)
    double EPS = 0.0;     // 1.0e-6
    double ZERO = 0.0;    // 0.0
    double ONE = 0.0;     // 1.0
    double VFLOAD = 0.0;  // load, soil displacement and point force multipliers of the load vector
    double VFSOIL = 0.0;
    double VFPFRC = 0.0;

    // ---------------------------------------------------------------------
    // 8. Soil curves (filled by the soil data reader). Per layer, per diameter.
    // ---------------------------------------------------------------------
    std::vector<std::vector<int>> NPY, NTZ, NQZ;     // points of the p-y, t-z, Q-z curves
    std::array<std::vector<std::vector<int>>, 3> CRVCOD;  // curve codes: [0] p-y, [1] t-z, [2] Q-z
    std::vector<int> LAYFLG;                          // 1 when p-y value C of the first diameter > 0.5
    // Curve points: [0] resistance, [1] displacement; per layer, 29 points per diameter.
    std::array<std::vector<std::vector<std::array<double, 29>>>, 2> PYTAB, TZTAB, QZTAB;
    std::shared_ptr<Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider> MPREAD;  // monopile curves of the profile read last
    std::vector<double> ZSDSP;                        // per level: Z of the given soil displacement
    std::vector<Real4> SDSP;                          // per level: X, Y, Z soil displacement, hole diameter
    std::vector<double> ZBOTM;                        // per layer: bottom level
    std::vector<std::array<double, 10>> LAYDAT;       // per layer: layer values
    // General scour level of the loaded soil profile: its seafloor plus its
    // general scour, the level its curves were generated from and the
    // surface of the Mindlin half-space.
    double ZSCRGEN = 0.0;
    std::vector<double> DIAPY;                        // per diameter: p-y diameter
    std::array<std::vector<std::vector<Real3>>, 3> CRVABC;  // values A, B, C: [0] p-y, [1] t-z, [2] Q-z
    std::vector<std::array<int, 3>> LAYMTH;  // per layer: method codes of its p-y, t-z, Q-z curves (0 unknown)
    double ESOL0 = 0.0;   // soil modulus at level zero
    double ESOL1 = 0.0;   // its gradient
    double FACMIN = 0.0;  // Mindlin factor
    double POSAVR = 0.0;  // average Poisson ratio
    // The parsed soil data file, kept from the first reading so that a run
    // with several soil profiles reads "VASKOL.VRX" once.
    std::shared_ptr<Corvel::Talmo::VrxApi::Data::VrxModelFileAdapterNative> SOILMODEL;

    // ---------------------------------------------------------------------
    // 9. Pile geometry, pile heads and pile summaries (per pile)
    // ---------------------------------------------------------------------
    std::vector<std::vector<double>> XNOD, YNOD, ZNOD;  // node coordinates, head first
    std::vector<std::array<double, 9>> PILAX2, PILAX;   // 3 x 3 axis matrices, column-major
    // 6 x 6 global pile-head stiffness, row-major: value (j - 1) + 6 (h - 1)
    // is the force h of a unit head displacement j.
    std::vector<std::array<double, 36>> SHEAD;
    std::vector<Real6> LHEAD;                           // global pile-head load correction
    std::vector<Real6> PHEAD;                           // pile-head loads of the present load vector
    std::vector<std::array<Real6, 2>> DSPHDI;           // incremental head displacements [0] global, [1] local
    std::vector<Real6> UHACC;                           // accumulated head displacements
    std::vector<std::array<Real6, 2>> FHEAD;            // incremental head forces [0] global, [1] local
    std::vector<Real6> FHACC;                           // accumulated head forces
    std::vector<std::vector<Real3>> SOILLC;             // per element: soil reaction in global axes
    std::array<std::vector<double>, 6> PTFRC;           // point forces: X, Y, Z position, X, Y, Z force (IFRC each)
    std::vector<double> SCRPIL;                         // the pile's own scour level: its soil begins there
    std::vector<Real3> COUPL;                           // top/tip coupling: axial, torsional, lateral
    std::vector<Real3> PTQFAC;                          // multipliers of the p-y, t-z, Q-z curves
    std::vector<Real4> PILSOL;                          // ZSCRGEN, ESOL0, ESOL1, POSAVR of the pile's soil profile
    std::vector<Real3> TIPQZ;                           // Q-z values A, B, C of the tip node, of the pile's soil profile
    std::vector<std::array<double, 7>> PILCAP;          // axial capacity summary
    std::vector<int> SUPNOD;                            // per connection entry: support node in the matrix interface file
    std::vector<std::vector<int>> NODMAP;               // per node: superelement node number
    std::vector<text<72>> PILNAM;                       // pile name

    // ---------------------------------------------------------------------
    // 10. Cross-section types (per type)
    // ---------------------------------------------------------------------
    std::vector<int> NSUBS;                           // number of sub-sections (1 = simple)
    std::vector<int> NYLDPT;                          // points of the yield curves
    std::vector<std::array<int, 12>> SUBS;            // types of the sub-sections
    std::vector<std::array<double, 20>> CRSEC;        // the cross-section record
    std::vector<std::array<double, 10>> YLDEA, YLDEM; // elastic yield curve: axial force, moment values
    std::vector<std::array<double, 10>> YLDPA, YLDPM; // plastic yield curve: axial force, moment values

    // ---------------------------------------------------------------------
    // 11. Load vectors (per load vector)
    // ---------------------------------------------------------------------
    std::vector<int> NUMINC;           // number of increments
    std::vector<int> KEEP;             // keep code
    std::vector<Real3> VECFAC;         // load, soil displacement and point force multipliers
    std::vector<std::string> VECNAM;   // vector name
    std::vector<std::string> VECLBN;   // the vector's label in "LOAD.09" (empty when none was read)

    // ---------------------------------------------------------------------
    // 12. Pile nodes and elements (per pile; per node or per element inside)
    // ---------------------------------------------------------------------
    // Results of the converged increments, as the result prints read them:
    // FELACC the resulting element end forces (component c at end e is value
    // 6(e-1)+c: shear x, shear y, axial force, moment xx, moment yy, torsion,
    // pile-local); DSPACC the resulting node displacements (pile-local);
    // SDSACC the resulting soil displacements; SREAC the resulting soil
    // reactions; KPYA, KPYC, KTZ the last secant springs; NODSTA, YLDRAT,
    // ENDFAC, SHRRAT, UTILRT the node states and the element-end ratios of
    // the last increment. Head values (block 9): UHACC, FHACC accumulated,
    // DSPHDI, FHEAD of the last increment.
    std::vector<std::vector<int>> LAYNOD;      // per node: soil layer
    std::vector<std::vector<int>> ELTYP;       // per element: cross-section type
    std::vector<std::vector<int>> DIANOD;      // per node: p-y diameter index
    std::vector<std::vector<double>> DIAEL;    // per element: outside diameter
    std::vector<std::vector<double>> ELLEN;    // per element: length
    std::vector<std::vector<double>> ELSTRN;   // per element: imposed axial strain term
    std::vector<Real6> TIPSPR;                 // pile tip springs
    // Special node values: [0] spring stiffness, [1] given displacement, [2] given force.
    std::array<std::vector<std::vector<Real6>>, 3> NODVAL;
    std::vector<std::vector<Real6>> DSPACC;    // per node: accumulated displacements
    std::vector<std::vector<Real3>> NODSTA;    // per node: open-hole gap, largest relative lateral displacement, stress level
    std::vector<std::vector<double>> PYSIN, PYCOS;  // per node: direction of the lateral displacement relative to the soil
    std::vector<std::vector<Real4>> SREAC;     // per node: accumulated soil reactions
    std::vector<std::vector<Real3>> SOILG;     // per node: given soil displacement
    std::vector<std::vector<Real3>> SDSACC;    // per node: accumulated soil displacement
    std::vector<std::vector<Real3>> SOILD;     // per node: soil displacement used by the pile solution
    std::vector<std::vector<double>> GSOLZZ;   // per node: torsional soil spring
    std::vector<std::vector<Real3>> SOILR;     // per element: soil reaction
    std::vector<std::vector<std::array<double, 2>>> MMOM;  // per node: moments of the monopile moment springs
    std::vector<std::vector<Real12>> FELACC;   // per element: accumulated end forces
    std::vector<std::vector<Real12>> ELMFRC;   // per element: present end forces
    std::array<std::vector<std::vector<double>>, 3> ELLOAD;  // per element: line loads from the acceleration ratios
    std::vector<std::vector<double>> KPYA, KPYC, KTZ;        // per node: p-y and t-z secant springs
    // Per node: a spring whose secant over the step is negative (past the
    // peak of a falling curve) enters the pile's matrix with the secant's
    // magnitude in KPYA, KPYC or KTZ, and its force of the step is that
    // stiffness times the step less this offset (along and across the lateral
    // direction of PYCOS, PYSIN, and axial); 0 for every other spring.
    std::vector<std::vector<Real3>> SPROFS;
    std::vector<double> TIPOFS;  // per pile: the same for the tip spring TIPSPR(2)
    // Per node: the displacement relative to the soil at which the branch of
    // the curve that a spring is on starts (0 from rest; once a step took its
    // stress through zero, where its unloading line crossed zero less the
    // start of the branch it left): the p-y spring along the lateral
    // direction in the pile's x and y, the t-z spring. SPRBRN as the
    // converged increments left it, SPRBRS as the present step of the
    // iteration leaves it.
    std::vector<std::vector<Real3>> SPRBRN, SPRBRS;
    std::vector<double> TIPBRN, TIPBRS;  // per pile: the same for the tip spring
    std::vector<std::vector<Real6>> DSPITR;    // per node: incremental displacements as last computed
    std::vector<Real4> AZ, AC, BC;             // axial and lateral head/tip coupling terms
    std::vector<std::vector<Real6>> DSPINC;    // per node: pile-local displacements of the pile solution
    std::vector<Real4> AZZ;                    // torsional head/tip coupling terms
    // Per element, values at the two ends: utilization, end stiffness factor, yield ratio, shear ratio.
    std::vector<std::vector<std::array<double, 2>>> UTILRT, ENDFAC, YLDRAT, SHRRAT;
    // The section hinge at a node of a pile whose sections have yield
    // curves: a joint between the element above and the one below (at the
    // head below the head, at the tip above the tip) that is rigid while the
    // section's bending measure lies inside its plastic curve and, once on
    // the curve, holds the moment of the curve and rotates (the moments
    // about the pile-local x and y axes, components 4 and 5).
    struct SectionHinge {
        int state = 0;                     // 0 rigid, 1 on the plastic curve in the present step
        std::array<double, 2> target{};    // the step's moments that put the total on the curve
        std::array<double, 2> offset{};    // the joint's rotation the step before (where its line passes)
        std::array<double, 2> step{};      // the joint's rotation in the last solution of the pile
        std::array<double, 2> plastic{};   // the plastic rotation of the converged increments
    };
    std::vector<std::vector<SectionHinge>> HINGES;  // per node
    // The vector and total load factor of the last increment that converged
    // (0 0 before any): what the piles carried where a later one did not.
    int LVECCV = 0;
    double QTOTCV = 0.0;
    std::vector<std::array<double, 42>> PHSTF; // 7 x 6 local head stiffness and load correction, column-major
    std::vector<std::array<double, 16>> A, B, AINV;  // 4 x 4, column-major

    // ---------------------------------------------------------------------
    // 13. Code checks
    // ---------------------------------------------------------------------
    flag CCHECK = 0;                       // the code-check parameters were given
    int ICCOPT = 0;                        // first value of the code-check parameters
    Tavrin::Fixed<double, 5> CCFAC;        // values 2..6 of the code-check parameters
    int ICCUNI = 0;                        // unit code of the code checks
    double CCZREF = 0.0;                   // reference level of the code checks
    // CodeCheckResult: the ten reals left by the last successful tubular code
    // check: axial force, resultant shear, resultant moment, torsion, axial
    // stress, bending stress, shear stress, axial and bending design strength,
    // utilisation ratio.
    Tavrin::Fixed<double, 10> CodeCheckResult;
    // CCEND: the element end that the member checks rate at present {pile,
    // element, end (1 top, 2 bottom)}, zeros outside the pile results;
    // CCSLND: the ends whose diameter to wall ratio has been reported, so
    // that the message comes once per end in a run.
    std::array<int, 3> CCEND{};
    std::set<std::array<int, 3>> CCSLND;
    // CCLAST: per element end {pile, element, end} the last member check of
    // the pile results: its inputs {selector, MISC(12), load vector,
    // re-analysis flag; D, t, EA, EI, E, fy; the six end forces}, its ratio
    // and its CodeCheckResult. The increment results and the result print
    // rate the same ends with the same forces; the second takes this result.
    struct CheckedEnd {
        std::array<int, 4> codes{};
        std::array<double, 12> values{};
        double ratio = 0.0;
        std::array<double, 10> result{};
    };
    std::map<std::array<int, 3>, CheckedEnd> CCLAST;
    // CCMAX(v)(p): per load vector v (NUMVEC lists, sized by the load loop)
    // and pile p (NPH records once the vector has a checked increment) the
    // record of the element end with the largest utilisation over the
    // vector's increments: {utilisation ratio, load vector number, axial
    // force, lateral force, lateral moment, axial moment, axial stress,
    // bending stress, shear stress, z of the node}, taken from that end's
    // CodeCheckResult. A first value greater than 0 marks a pile with a result.
    std::vector<std::vector<std::array<double, 10>>> CCMAX;
    // RUNMAX: the run-log maxima of the last summary printed for the analysis
    // (not for an equivalent-stiffness re-analysis, whose linear values are
    // printed under a label and followed by these, so that the analysis's
    // values stand last). `set` once a summary was printed, for load vector
    // `vector`, increment `increment`.
    struct RunLogMaxima {
        bool set = false;
        int vector = 0, increment = 0;
        double stress = 0.0, stressZ = 0.0, ratio = 0.0, ratioZ = 0.0;
        double compression = 0.0, compressionDsp = 0.0, tension = 0.0, tensionDsp = 0.0;
        double comp = 0.0, tens = 0.0, displacement = 0.0;
        int stressPile = 0, ratioPile = 0, compressionPile = 0, tensionPile = 0, compPile = 0, tensPile = 0;
        int displacementPile = 0;
    };
    RunLogMaxima RUNMAX;

    // ---------------------------------------------------------------------
    // 14. Mindlin interaction
    // ---------------------------------------------------------------------
    using MindlinEntry = ::MindlinEntry;
    MindlinTable MINDL;  // (pile, node) -> entries

    // ---------------------------------------------------------------------
    // 16. Pile input interface file work lists
    // ---------------------------------------------------------------------
    std::vector<std::shared_ptr<Corvel::ElementModel::StructureConcepts::IStructureConcept>> PILCON;  // pile concepts in the order found
    std::vector<Real3> NODXYZ;                   // per node: coordinates in the pile-group system
    std::vector<Real3> NODMOD;                   // per node: model coordinates
    std::vector<std::int64_t> CONNOD;            // per connection entry: internal support node (negative: dummy head)
    std::vector<int> EXTNOD;                     // by internal node number: external node number
    std::vector<std::vector<std::int64_t>> PILELM, PILNOD;  // per pile: beam elements, nodes by z descending
    std::vector<std::int64_t> PILHED;            // per pile: head node of its concept (0 for a dummy head)
    std::vector<std::vector<int>> ITYPEL;        // per element index: NPH cross-section types
    double TIETOL = 0.0;                         // coincidence factor for the heads of tied piles
    std::vector<Real3> CONROT;                   // per connection entry: coordinates turned by the cosines
    std::vector<Real3> CONXYZ;                   // per connection entry: model coordinates
    int NTOTND = 0;                              // sum of (elements + 1) over the pile concepts plus connection entries
};

struct TavrinCommon : fem::common, TavrinState {
    TavrinCommon();
    ~TavrinCommon();
    TavrinCommon(const TavrinCommon&) = delete;
    TavrinCommon& operator=(const TavrinCommon&) = delete;

    // ---------------------------------------------------------------------
    // 15. Owned objects (empty until created)
    // ---------------------------------------------------------------------
    // The superstructure's stiffness blocks and loads for the interface
    // equations when they do not come from SCHUR or MIFMODEL (tests).
    std::shared_ptr<InterfaceEquations::ISuperstructure> SUPERSTRUCTURE;
    // The owner of the result writers (Print::ResultWriters): it creates,
    // opens, holds, hands out and closes every writer (MIFWRITER ...
    // USFWRITER are its accessors); a writer has no member here.
    std::unique_ptr<Tavrin::IResultWriterOwner> WRITERS;
    // Element models of the pile input interface file and of the matrix interface file.
    std::unique_ptr<Corvel::ElementModel::SuperElementModel::ISuperElementModel> PILMODEL;
    std::unique_ptr<Corvel::ElementModel::SuperElementModel::ISuperElementModel> MIFMODEL;
    // The outside solver's superelement (run modes 0 and 2 of a jacket run).
    std::unique_ptr<Corvel::Murlen::API::IMurlenSchurComplement> SCHUR;
};
