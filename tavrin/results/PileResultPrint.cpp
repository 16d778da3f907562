#include "tavrin/results/PileResultPrint.hpp"

#include <cblas.h>
#include <fem.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/results/CheckSupport.hpp"
#include "tavrin/results/CodeChecks.hpp"
#include "tavrin/results/IAxialCapacityLogger.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/IPileUtilizationWriter.hpp"
#include "tavrin/results/YieldCheckAndStressCombination.hpp"
#include "tavrin/frame/UnitScaled.hpp"

#include "tavrin/results/ResultWriters.hpp"

namespace {

constexpr double kTolerance = 1.0e-6;

// A node level of the conditions listings: two decimals in eleven columns
// with a blank before it in every length unit.
std::string LevelText(double z) { return Common::SpacedF(z, 11, 2); }

// The node, layer, cross-section and p-y curve numbers of a displacement row
// in their three columns each; a number that fills its columns (a layer from
// 100 on) takes one more, with a blank before it, so that it does not run into
// the number before.
std::string NodeNumbers(int node, int layer, int section, int curve) {
    std::string text = Common::EditInteger("i3", node);
    for (const int v : {layer, section, curve}) {
        const std::string field = Common::EditInteger("i3", v);
        text += field.front() == ' ' ? field : " " + field;
    }
    return text;
}
constexpr double kFosLimit = 99.98999786376953;        // 99.99 in single precision
constexpr double kHuge = 1.0000000138484279e24;        // 1e24 in single precision

// Entry k (1-based) of a list, or null.
template <class T>
const T* Entry(const std::vector<T>& v, long k) {
    return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? &v[static_cast<std::size_t>(k - 1)] : nullptr;
}

template <class T>
T Value(const std::vector<T>* v, long k) {
    if (v == nullptr) return T{};
    const T* e = Entry(*v, k);
    return e != nullptr ? *e : T{};
}

// The pile data and results of one pile, read with bounds checks: a value
// outside the lists reads as 0.
struct PileView {
    const TavrinCommon& c;
    int p;
    int nd;
    const std::vector<double>* z;
    const std::vector<int>* layer;
    const std::vector<int>* pyCurve;
    const std::vector<int>* type;
    const std::vector<double>* diameter;
    const std::vector<TavrinCommon::Real12>* forces;
    const std::vector<TavrinCommon::Real6>* disp;
    const std::vector<TavrinCommon::Real3>* soil;
    const std::vector<TavrinCommon::Real4>* reaction;
    const std::vector<double>* kpya;
    const std::vector<double>* kpyc;
    const std::vector<double>* ktz;

    PileView(const TavrinCommon& cmn, int pile)
        : c(cmn),
          p(pile),
          nd(Value(&cmn.NELPIL, pile)),
          z(Entry(cmn.ZNOD, pile)),
          layer(Entry(cmn.LAYNOD, pile)),
          pyCurve(Entry(cmn.DIANOD, pile)),
          type(Entry(cmn.ELTYP, pile)),
          diameter(Entry(cmn.DIAEL, pile)),
          forces(Entry(cmn.FELACC, pile)),
          disp(Entry(cmn.DSPACC, pile)),
          soil(Entry(cmn.SDSACC, pile)),
          reaction(Entry(cmn.SREAC, pile)),
          kpya(Entry(cmn.KPYA, pile)),
          kpyc(Entry(cmn.KPYC, pile)),
          ktz(Entry(cmn.KTZ, pile)) {}

    double Z(int n) const { return Value(z, n); }
    int Layer(int n) const { return Value(layer, n); }
    int PyCurve(int n) const { return Value(pyCurve, n); }
    int Type(int e) const { return Value(type, e); }
    double Diameter(int e) const { return Value(diameter, e); }
    // Component k (1..6) at end (1 top, 2 bottom) of element e.
    double Force(int e, int end, int k) const { return Value(forces, e)[static_cast<std::size_t>(6 * (end - 1) + k - 1)]; }
    EndForces Forces(int e, int end) const {
        EndForces f{};
        for (int k = 1; k <= 6; ++k) f[static_cast<std::size_t>(k - 1)] = Force(e, end, k);
        return f;
    }
    double Disp(int n, int k) const { return Value(disp, n)[static_cast<std::size_t>(k - 1)]; }
    double Soil(int n, int k) const { return Value(soil, n)[static_cast<std::size_t>(k - 1)]; }
    double Reaction(int n, int k) const { return Value(reaction, n)[static_cast<std::size_t>(k - 1)]; }
    double Kpya(int n) const { return Value(kpya, n); }
    double Kpyc(int n) const { return Value(kpyc, n); }
    double Ktz(int n) const { return Value(ktz, n); }
    // Global component i of the pile-local vector v (PILAX, pile-local to
    // global, column-major).
    std::array<double, 3> Global(const std::array<double, 3>& v) const {
        const auto axes = Value(&c.PILAX, p);
        std::array<double, 3> g{};
        for (int i = 0; i < 3; ++i)
            g[std::size_t(i)] = axes[std::size_t(i)] * v[0] + axes[std::size_t(i + 3)] * v[1] +
                                axes[std::size_t(i + 6)] * v[2];
        return g;
    }
    // The node from which moments and shear are taken from the bottom of the
    // element above: the last node, or minus the tip code when that node lies
    // before it (never the head, which has no element above).
    int MomentSwitchNode() const {
        const int tip = Value(&c.ITIP, p);
        int node = nd + 1;
        if (tip < 0 && -tip < nd + 1) node = -tip;
        return node < 2 ? 2 : node;
    }
};

// The cross-section record of a type (zeros for a type outside the table).
std::array<double, 20> Section(const TavrinCommon& c, int type) { return Value(&c.CRSEC, type); }

bool Composite(const TavrinCommon& c, int type) { return c.IREV >= 5 && Value(&c.NSUBS, type) >= 2; }

// Node stress and ratio of one element end by the direct formula.
void DirectStress(const std::array<double, 20>& sec, const EndForces& f, double& s, double& r) {
    const double A = sec[2], W = sec[3], fy = sec[11];
    const double N = f[2];
    const double M = std::sqrt(f[3] * f[3] + f[4] * f[4]);
    s = std::abs(N / A) + M / W;
    r = fy > kTolerance ? s / fy : 0.0;
    if (N / A < 0.0) s = -s;
}

// Per pile: the summary record and the maxima record of this call.
struct PileSummary {
    // head axial force, head lateral force, head lateral moment, head axial
    // moment, head stress, second maximum stress, its z-level, head axial
    // displacement, head lateral displacement, head lateral rotation, head
    // axial rotation
    std::array<double, 11> v{};
    // node of the largest stress, its z, the signed largest stress (MPa),
    // node of the largest ratio, its z, that ratio
    std::array<double, 6> max{};
};

// The axial capacity case of one pile.
struct CapacityCase {
    double force = 0.0;     // head axial force, 0 below the tolerance
    double capacity = 0.0;  // Cc for compression, -Ct for tension
    double fos = 0.0;
    bool compression = true;
};

CapacityCase Capacity(const TavrinCommon& c, int p, double headForce) {
    const auto cap = Value(&c.PILCAP, p);
    const double Cc = cap[5], Ct = cap[6];  // resulting capacities in compression and tension
    CapacityCase k;
    k.force = headForce;
    const double least = UnitScaled::Scaled(c, UnitScaled::Value::CapacityHeadForce);
    if (std::abs(k.force) < least) {
        k.force = 0.0;
        k.capacity = Cc;
        k.fos = kFosLimit;
    } else if (k.force > 0.0) {
        k.capacity = Cc;
        k.fos = Cc / k.force;
    } else {
        k.capacity = -Ct;
        k.fos = -(Ct / k.force);
        k.compression = false;
    }
    const double used = k.compression ? Cc : Ct;
    if (used < least || k.fos > kFosLimit) k.fos = kFosLimit;
    // A capacity below zero has no reserve: it never reads as the largest
    // factor of safety.
    if (used < 0.0) k.fos = 0.0;
    return k;
}

class ResultPrint {
public:
    ResultPrint(TavrinCommon& cmn, bool csvLabels) : c(cmn), write(cmn), labelsInCsv(csvLabels) {}
    void Run();

private:
    void Heading();
    void LabelLines(int unit);
    void HeadMatrices();
    void DisplacementRecords();
    void DisplacementListing(const PileView& pile);
    void StressListing(const PileView& pile, PileSummary& sum);
    void CheckEnd(const PileView& pile, int node, int element, int end, double& r);
    void CompositeEndToReport(const PileView& pile, int node, int element, int end, double r, bool lowerEnd);
    void Summary();
    void FeedCapacities();
    void RunLogMaxima(const std::vector<CapacityCase>& cases);
    void WriteRunLogMaxima(const TavrinState::RunLogMaxima& m, const char* label);
    bool Printed(const PileView& pile, int n) const { return T == 1 || n <= 15 || n >= pile.nd + 1 - 5; }
    bool FeedsCodeCheck() const { return c.CCHECK != 0 && Print::ResultWriters::UTLWRITER(c) && c.MISC(12) != 0; }

    TavrinCommon& c;
    fem::common_write write;
    bool labelsInCsv = false;  // the label lines also go to the code-check table
    int U = 0, T = 0, H = 0;
    bool reanalysis = false;
    bool lastIncrement = false;
    std::vector<PileSummary> piles;
    double callRatio = -kHuge;  // largest node ratio of the call, its pile and z
    int callRatioPile = 0;
    double callRatioZ = 0.0;
};

void ResultPrint::Heading() {
    PAGHDR(c);
    LabelLines(c.NF14);
}

void ResultPrint::LabelLines(int unit) {
    if (c.LOAPIL == 1) write(unit, "(/,1x,a80)"), c.VECLAB(1);
    write(unit, "(/,1x,a80)"), c.VECLAB(2);
}

void ResultPrint::HeadMatrices() {
    Heading();
    if (!reanalysis) {
        write(c.NF14,
              "(/,/,' PILE HEAD GLOBAL STIFFNESS MATRICES AND LOAD ','CORRECTION VECTORS IN THE PILE-GROUP AXES',/,1x,86('*'),/,/,15x,"
              "'K-X',8x,'K-Y',8x,'K-Z',8x,'K-XX',7x,'K-YY',7x,'K-ZZ',11x,'LOAD CORR',/,' ')");
    } else {
        write(c.NF14,
              "(/,/,' PILE HEAD GLOBAL STIFFNESS MATRICES AND LOAD CORRECTION VECTORS IN THE PILE-GROUP AXES',/,1x,86('*'),/,"
              "' Notice : These are the equivalent',' linear elastic matrices',/,/,15x,'K-X',8x,'K-Y',8x,'K-Z',"
              "8x,'K-XX',7x,'K-YY',7x,'K-ZZ',11x,'LOAD CORR',/,' ')");
        if (auto* stiffness = Print::ResultWriters::EQSWRITER(c)) stiffness->WriteEquivalentStiffness();
    }
    for (int p = 1; p <= c.NPH; ++p) {
        const auto S = Value(&c.SHEAD, p);
        const auto L = Value(&c.LHEAD, p);
        fem::write_loop line = write(c.NF14, "(/,'  PILE:',i3,1x,1p,6e11.3,e17.3,/(11x,6e11.3,e17.3))");
        line, p;
        for (std::size_t r = 0; r < 6; ++r) {
            for (std::size_t k = 0; k < 6; ++k) line, S[r + 6 * k];
            line, L[r];
        }
    }
}

void ResultPrint::DisplacementRecords() {
    if (reanalysis || c.JACK != 1 || !lastIncrement || !Print::ResultWriters::MIFWRITER(c)) return;
    if (c.IFUSED(2) != 0) return;  // piles of the pile input interface file: PRT6_TBLN writes them
    for (int s = 1; s <= c.NCONN; ++s) {
        const int p = Value(&c.CONPIL, s);
        const auto u = Value(&c.UHACC, p);
        std::array<double, 6> d{};
        for (std::size_t k = 0; k < 6; ++k) d[k] = u[k];
        if (c.NOTRAN == 0) {
            // Back into the superstructure's axes: the transposed product
            // over the row-major reading of the transformation.
            cblas_dgemv(CblasRowMajor, CblasTrans, 6, 6, 1.0, c.TRAMAT.data(), 6, u.data(), 1, 0.0, d.data(), 1);
        }
        std::vector<double> record = {12.0, 1.0, double(s), double(c.LVEC), 0.0, 6.0};
        record.insert(record.end(), d.begin(), d.end());
        Print::ResultWriters::MIFWRITER(c)->WriteDisplacementCard(record);
    }
}

void ResultPrint::DisplacementListing(const PileView& pile) {
    Heading();
    write(c.NF14,
          "(/,/,' CONDITIONS ALONG PILE',i4,'   AFTER LOAD INCREMENT',i4,4x,'RESULTING DISPLACEMENTS AND "
          "MOMENTS',/,/,' ND LR CR PY      Z-GLB     PILE DISPLACEMENTS GLOBAL',6x,'SOIL DISPLACEMENTS GLOBAL',5x,"
          "'MOMENTS BELOW NODE     AXIAL',/,29x,'X',10x,'Y',10x,'Z',9x,'X',9x,'Y',9x,'Z',7x,'XX-LOCAL   "
          "YY-LOCAL    FORCE',/,' ')"),
        pile.p, c.INCCNT;
    const bool rotations = c.MISC(7) == 2;
    if (rotations) write(c.NF14, "(59x,'** LOCAL ROTATIONS XX-YY-ZZ **')");
    const int last = pile.nd + 1;
    const int sw = pile.MomentSwitchNode();
    int rows = 0;
    for (int n = 1; n <= last; ++n) {
        if (!Printed(pile, n)) continue;
        const int section = pile.Type(n <= pile.nd ? n : n - 1);
        const auto d = pile.Global({pile.Disp(n, 1), pile.Disp(n, 2), pile.Disp(n, 3)});
        const auto s = rotations ? std::array<double, 3>{pile.Disp(n, 4), pile.Disp(n, 5), pile.Disp(n, 6)}
                                 : pile.Global({pile.Soil(n, 1), pile.Soil(n, 2), pile.Soil(n, 3)});
        const bool below = n >= sw;  // moments from the bottom of the element above
        const double mxx = below ? pile.Force(n - 1, 2, 4) : pile.Force(n, 1, 4);
        const double myy = below ? pile.Force(n - 1, 2, 5) : pile.Force(n, 1, 5);
        const double axial = n == last ? pile.Force(n - 1, 2, 3) : pile.Force(n, 1, 3);
        // The level keeps a blank before it in every length unit.
        write(c.NF14, "(a,a11,1p,3e11.3,3e10.2,2e11.3,e10.2)"),
            Common::Text(NodeNumbers(n, pile.Layer(n), section, pile.PyCurve(n))), Common::Text(LevelText(pile.Z(n))), d[0], d[1], d[2], s[0], s[1], s[2], mxx, myy, axial;
        if (++rows % 5 == 0) write(c.NF14, "(' ')");
    }
}

// Member check of one element end by the selector; its ratio replaces r. The
// increment results checked the end already (and kept the pile's maximum
// record); the check of the same forces is taken from there. A check that
// fails ends the run.
void ResultPrint::CheckEnd(const PileView& pile, int node, int element, int end, double& r) {
    double ur = 0.0;
    const int code =
        CheckElementEnd(c, pile.p, element, end, pile.Type(element), pile.Z(node), pile.Forces(element, end), ur);
    if (code != 0) {
        write(c.NF16, "(/,' **** SR/PRT6 : Error from SR/CODCHK  NP,ND,NE,IERR',' =',4i4)"), pile.p, node, element,
            code;
        c.IERR = -1;
        PRGLOG(c, -1, c.IZERO, c.IZERO, 0);
        return;
    }
    r = ur;
}

// A composite (grouted) element end has no member check: the code-check
// report gets its forces and the ratio of the stress combination, with no
// member-check stresses and strengths, so that the node has its own line.
void ResultPrint::CompositeEndToReport(const PileView& pile, int node, int element, int end, double r,
                                       bool lowerEnd) {
    const EndForces f = pile.Forces(element, end);
    CodeCheckSupport::StoreEarlyResult(c, f[2], std::sqrt(f[0] * f[0] + f[1] * f[1]),
                                       std::sqrt(f[3] * f[3] + f[4] * f[4]), f[5], r);
    Print::ResultWriters::UTLWRITER(c)->WriteNodeResults(pile.p, node, lowerEnd);
}

void ResultPrint::StressListing(const PileView& pile, PileSummary& sum) {
    const int p = pile.p;
    const int last = pile.nd + 1;
    const bool rev4 = c.IREV == 4;
    const bool rotations = c.MISC(7) == 2;
    const bool feed = FeedsCodeCheck();
    if (T != 0) {
        Heading();
        if (feed) {
            LabelLines(Print::ResultWriters::UTLWRITER(c)->GetUnit(false));
            if (labelsInCsv && Print::ResultWriters::UTLWRITER(c)->HasCsv()) LabelLines(Print::ResultWriters::UTLWRITER(c)->GetUnit(true));
        }
        if (rev4) {
            write(c.NF14,
                  "(/,/,' CONDITIONS ALONG PILE',i4,'   AFTER LOAD INCREMENT',i4,4x,'RESULTING SHEAR AND STRESSES',"
                  "/,/,' NODE LAY Z-GLB    SHEAR BELOW NODE      MAX     CONTACT STRESSES BETWEEN PILE AND SOIL    "
                  "LAST SECANT STIFFNESSES',/,18x,'X-LOCAL    Y-LOCAL    STRESS     X-LOCAL   Y-LOCAL   AXIAL    "
                  "TORSION    MAX DSP  MIN DSP','  AXIAL',/,' ')"),
                p, c.INCCNT;
        } else {
            write(c.NF14,
                  "(/,/,' CONDITIONS ALONG PILE',i4,'   AFTER LOAD INCREMENT',i4,4x,'RESULTING SHEAR AND STRESSES',"
                  "/,/,' NODE LAY     Z-GLB    SHEAR BELOW NODE      MAX     CONTACT STRESSES BETWEEN PILE AND SOIL',"
                  "'    SECANT STIFFNESS  UTILZN',/,22x,'X-LOCAL    Y-LOCAL    ','STRESS     ','X-LOCAL   Y-LOCAL    "
                  "AXIAL    TORSION    LATERAL  AXIAL','    RATIO',/,' ')"),
                p, c.INCCNT;
        }
        if (feed) Print::ResultWriters::UTLWRITER(c)->WriteHeader(p);
        if (rotations) write(c.NF14, "(49x,'*** TORSIONAL TORSIONAL ***',/,49x,'*** ROTATION','  MOMENT    ***')");
    }

    // A working stress (force over length squared in the units the factors
    // give) in MPa: times LENFAC**2 / FRCFAC in kN/m2, the units of the
    // description, times 0.001 in MPa.
    const double mpa = 0.001 * c.LENFAC * c.LENFAC / c.FRCFAC;
    const int sw = pile.MomentSwitchNode();
    const int tip = Value(&c.ITIP, p);
    double pileStress = 0.0, pileRatio = 0.0;
    double previous = 0.0, running = 0.0;
    int rows = 0;
    for (int n = 1; n <= last; ++n) {
        // Upper end: the bottom of element n-1.
        double s = 0.0, r = 0.0;
        if (n > 1) {
            const int a = n - 1;
            if (Composite(c, pile.Type(a))) {
                SIGCOM(c, p, a, 2, s, r);
                if (c.IERR != 0) return;
                if (feed) CompositeEndToReport(pile, n, a, 2, r, false);
            } else {
                DirectStress(Section(c, pile.Type(a)), pile.Forces(a, 2), s, r);
                if (c.NURCHK != 0) CheckEnd(pile, n, a, 2, r);
                if (c.IERR != 0) return;
                if (feed) Print::ResultWriters::UTLWRITER(c)->WriteNodeResults(p, n, false);
            }
        }
        double R = r;
        // Lower end: the top of element n. Each end is rated on its own and
        // the larger ratio is the node's.
        double s2 = 0.0, r2 = 0.0;
        bool lowerComposite = false;
        if (n < last) {
            lowerComposite = Composite(c, pile.Type(n));
            if (lowerComposite) {
                SIGCOM(c, p, n, 1, s2, r2);
                if (c.IERR != 0) return;
                if (feed) CompositeEndToReport(pile, n, n, 1, r2, true);
            } else {
                DirectStress(Section(c, pile.Type(n)), pile.Forces(n, 1), s2, r2);
            }
        }
        const double S = std::abs(s2) > std::abs(s) ? s2 : s;
        // The maxima keep the first node, pile and level of values that are
        // equal but for the rounding of the units (Beyond): piles placed
        // alike, a stress that stays the same down a pile.
        if (Beyond(std::abs(S), std::abs(pileStress))) {
            pileStress = S;
            sum.max[0] = n;
            sum.max[1] = pile.Z(n);
            sum.max[2] = S * mpa;
        }
        if (n < last && !lowerComposite) {
            if (c.NURCHK != 0) CheckEnd(pile, n, n, 1, r2);
            if (c.IERR != 0) return;
            if (feed) Print::ResultWriters::UTLWRITER(c)->WriteNodeResults(p, n, true);
        }
        R = std::max(R, r2);

        if (Beyond(R, callRatio)) {
            callRatio = R;
            callRatioPile = p;
            callRatioZ = pile.Z(n);
        }
        if (Beyond(R, pileRatio)) {
            pileRatio = R;
            sum.max[3] = n;
            sum.max[4] = pile.Z(n);
            sum.max[5] = R;
        }

        // Head stress and the second maximum along the pile.
        const double q = std::abs(S);
        if (n == 1) {
            sum.v[4] = S;
            previous = q;
        } else if (Beyond(previous, q)) {
            previous = q;
            if (n == last) {
                sum.v[5] = S;
                sum.v[6] = pile.Z(n);
            }
        } else {
            previous = 0.0;
            if (Beyond(q, running)) {
                running = q;
                sum.v[5] = S;
                sum.v[6] = pile.Z(n);
            }
        }

        if (T == 0 || !Printed(pile, n)) continue;
        const int el = n < last ? n : n - 1;
        const double D = pile.Diameter(el);
        double cx = pile.Reaction(n, 1) / D;
        double cy = pile.Reaction(n, 2) / D;
        const double cz = pile.Reaction(n, 3) / D / c.PI;
        const double ct = pile.Reaction(n, 4);
        if (rotations) {
            cx = pile.Disp(n, 6);
            cy = n < last ? pile.Force(n, 1, 6) : pile.Force(n - 1, 2, 6);
        }
        const bool below = n >= sw;
        const double vx = below ? pile.Force(n - 1, 2, 1) : pile.Force(n, 1, 1);
        const double vy = below ? pile.Force(n - 1, 2, 2) : pile.Force(n, 1, 2);
        if (rev4 && c.NURCHK == 0) {
            double v = pile.Ktz(n);
            if (n == last) v = tip == 1 ? 0.0 : Value(&c.TIPSPR, p)[1];
            write(c.NF14, "(2i4,1p,g11.3,1p,3e11.3,1x,4e10.2,1x,3e10.2)"), n, pile.Layer(n), pile.Z(n), vx, vy, S,
                cx, cy, cz, ct, pile.Kpya(n), pile.Kpyc(n), v;
        } else if (rev4) {
            write(c.NF14, "(2i4,a11,1p,3e11.3,1x,4e10.2,1x,2e10.2,0p,f8.3)"), n, pile.Layer(n), Common::Text(LevelText(pile.Z(n))), vx,
                vy, S, cx, cy, cz, ct, pile.Kpya(n), pile.Kpyc(n), R;
        } else {
            write(c.NF14, "(2i4,a11,1p,3e11.3,1x,4e10.2,1x,2e9.2,0p,f7.3)"), n, pile.Layer(n), Common::Text(LevelText(pile.Z(n))), vx, vy,
                S, cx, cy, cz, ct, pile.Kpya(n), pile.Ktz(n), R;
        }
        if (++rows % 5 == 0) write(c.NF14, "(' ')");
    }
}

void ResultPrint::Summary() {
    Heading();
    write(c.NF14,
          "(/,1x,25('='),/,' SUMMARY OF PILE SOLUTIONS',/,1x,25('='),/,/,/,' PILE CON      LOCAL PILE HEAD FORCES "
          "AND MOMENTS',8x,'HEAD     2.MAX     AT     LOCAL PILE HEAD DISPLACEMENTS',' AND ROTATIONS',/,14x,"
          "'AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM','     STRESS    STRESS  Z-LEVEL      AXL-DSP   LAT-DSP',"
          "'   LAT-ROT   AXL-ROT',/,' ')");
    for (int p = 1; p <= c.NPH; ++p) {
        if (Value(&c.NELPIL, p) <= 0) continue;
        const auto& v = piles[std::size_t(p - 1)].v;
        // The level of the second stress in the columns of f10.2, with a blank.
        write(c.NF14, "(/,2i4,3x,1p,4e10.2,2x,2e10.2,a10,2x,1p,4e10.2)"), p, Value(&c.MASPIL, p), v[0], v[1], v[2],
            v[3], v[4], v[5], Common::Text(Common::SpacedF(v[6], 10, 2)), v[7], v[8], v[9], v[10];
    }

    std::vector<CapacityCase> cases(std::size_t(c.NPH > 0 ? c.NPH : 0));
    for (int p = 1; p <= c.NPH; ++p) cases[std::size_t(p - 1)] = Capacity(c, p, piles[std::size_t(p - 1)].v[0]);

    if (c.IREV == 5) {
        write(c.NF14,
              "(/,/,8x,'MAXIMUM PILE STRESSES    MAXIMUM X-SCTN UTILIZATION RATIO   RESERVE AXIAL FACTOR OF "
              "SAFETY')");
        switch (c.NURCHK) {
            case 1:
                write(c.NF14, "(' Pile   Node      Z       Sigma        Node      Z  ','  UR(NORSOK)',11x,'Force    "
                              "Capacity    FoS')");
                break;
            case 2:
                write(c.NF14, "(' Pile   Node      Z       Sigma        Node      Z  ','  UR(ISO-19902)',8x,'Force    "
                              "Capacity    FoS')");
                break;
            case 3:
                write(c.NF14, "(' Pile   Node      Z       Sigma        Node      Z  ','  UR(API WSD 2014)',8x,'Force    "
                              "Capacity    FoS')");
                break;
            default:
                write(c.NF14, "(' Pile   Node      Z       Sigma        Node      Z  ','  UR(----)  ',11x,'Force    "
                              "Capacity    FoS')");
                break;
        }
        double comp = 1000000.0, compForce = 0.0, compCapacity = 0.0;
        double tens = 1000000.0, tensForce = 0.0, tensCapacity = 0.0;
        bool anyComp = false, anyTens = false;
        double stress = 0.0, ratio = 0.0;
        for (int p = 1; p <= c.NPH; ++p) {
            if (Value(&c.NELPIL, p) <= 0) continue;
            const auto& m = piles[std::size_t(p - 1)].max;
            const CapacityCase& k = cases[std::size_t(p - 1)];
            // Levels, stress and ratio keep a blank before them at every
            // magnitude (a level of -40000 mm, a stress of -1120 MPa).
            write(c.NF14, "(/,i4,i7,a11,a9,i11,a11,a8,10x,1p,2e11.3,0p,f7.2)"), p, fem::nint(m[0]),
                Common::Text(Common::SpacedF(m[1], 11, 3)), Common::Text(Common::SpacedF(m[2], 9, 1)),
                fem::nint(m[3]), Common::Text(Common::SpacedF(m[4], 11, 3)),
                Common::Text(Common::SpacedF(m[5], 8, 3)), k.force, k.capacity, k.fos;
            if (Beyond(std::abs(m[2]), std::abs(stress))) stress = m[2];
            if (Beyond(m[5], ratio)) ratio = m[5];
            if (k.compression) {
                anyComp = true;
                if (Beyond(comp, k.fos)) {
                    comp = k.fos;
                    compForce = k.force;
                    compCapacity = k.capacity;
                }
            } else {
                anyTens = true;
                if (Beyond(tens, k.fos)) {
                    tens = k.fos;
                    tensForce = k.force;
                    tensCapacity = k.capacity;
                }
            }
        }
        if (comp > kFosLimit) comp = kFosLimit;
        if (tens > kFosLimit) tens = kFosLimit;
        if (!anyComp) comp = compForce = compCapacity = 0.0;
        if (!anyTens) tens = tensForce = tensCapacity = 0.0;
        write(c.NF14,
              "(/,' Max/min values =',a11,' (MPa)',a23,'     Comp ',1p,2e11.3,0p,f7.2,/,60x,'  Tens ',1p,"
              "2e11.3,0p,f7.2)"),
            Common::Text(Common::SpacedF(stress, 11, 1)), Common::Text(Common::SpacedF(ratio, 23, 3)), compForce, compCapacity, comp, tensForce, tensCapacity, tens;
    }
    RunLogMaxima(cases);
}

void ResultPrint::RunLogMaxima(const std::vector<CapacityCase>& cases) {
    double stressSize = -kHuge, stressSign = 0.0, stressZ = 0.0;
    int stressPile = 0;
    double compression = -kHuge, compressionDsp = 0.0;
    int compressionPile = 0;
    double tension = kHuge, tensionDsp = 0.0;
    int tensionPile = 0;
    double comp = 1000000.0, tens = 1000000.0;
    int compPile = 0, tensPile = 0;
    bool anyComp = false, anyTens = false;
    double displacement = -kHuge;
    int displacementPile = 0;
    for (int p = 1; p <= c.NPH; ++p) {
        if (Value(&c.NELPIL, p) <= 0) continue;
        const auto& v = piles[std::size_t(p - 1)].v;
        // Of values equal but for the rounding of the units (piles placed
        // alike) the first pile is kept in every unit system.
        if (Beyond(std::abs(v[4]), stressSize)) {
            stressSize = std::abs(v[4]);
            stressSign = v[4] < 0.0 ? -1.0 : 1.0;
            stressPile = p;
            stressZ = PileView(c, p).Z(1);
        }
        if (Beyond(std::abs(v[5]), stressSize)) {
            stressSize = std::abs(v[5]);
            stressSign = v[5] < 0.0 ? -1.0 : 1.0;
            stressPile = p;
            stressZ = v[6];
        }
        if (Beyond(v[0], compression)) {
            compression = v[0];
            compressionPile = p;
            compressionDsp = v[7];
        }
        if (Beyond(tension, v[0])) {
            tension = v[0];
            tensionPile = p;
            tensionDsp = v[7];
        }
        const CapacityCase& k = cases[std::size_t(p - 1)];
        if (k.compression) {
            anyComp = true;
            if (Beyond(comp, k.fos)) {
                comp = k.fos;
                compPile = p;
            }
        } else {
            anyTens = true;
            if (Beyond(tens, k.fos)) {
                tens = k.fos;
                tensPile = p;
            }
        }
        const auto u = Value(&c.UHACC, p);
        const double d = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        if (Beyond(d, displacement)) {
            displacement = d;
            displacementPile = p;
        }
    }
    if (comp > kFosLimit) comp = kFosLimit;
    if (tens > kFosLimit) tens = kFosLimit;
    // No pile in compression (in tension): the line says 0 for pile 000, in
    // every revision, rather than name a pile pulled (pushed) as the largest
    // compression (tension).
    if (!anyComp) {
        compression = compressionDsp = 0.0;
        compressionPile = 0;
        comp = 0.0;
    }
    if (!anyTens) {
        tension = tensionDsp = 0.0;
        tensionPile = 0;
        tens = 0.0;
    }
    TavrinState::RunLogMaxima m;
    m.set = true;
    m.vector = c.LVEC;
    m.increment = c.INCCNT;
    m.stress = stressSign == 0.0 ? 0.0 : stressSign * stressSize;
    m.stressPile = stressPile;
    m.stressZ = stressZ;
    m.ratio = callRatio;
    m.ratioPile = callRatioPile;
    m.ratioZ = callRatioZ;
    m.compression = compression;
    m.compressionPile = compressionPile;
    m.compressionDsp = compressionDsp;
    m.tension = tension;
    m.tensionPile = tensionPile;
    m.tensionDsp = tensionDsp;
    m.comp = comp;
    m.compPile = anyComp ? compPile : 0;
    m.tens = tens;
    m.tensPile = anyTens ? tensPile : 0;
    m.displacement = displacement;
    m.displacementPile = displacementPile;
    if (!reanalysis) {
        WriteRunLogMaxima(m, "");
        c.RUNMAX = m;
        return;
    }
    // The re-analysis's values are those of its linear springs: each line
    // says so, and the analysis's own values follow them.
    WriteRunLogMaxima(m, "Re-analysis (linear): ");
    if (c.RUNMAX.set && c.RUNMAX.vector == c.LVEC && c.RUNMAX.increment == c.INCCNT) {
        write(c.NF16, "(/,' Results of the analysis of this load increment:')");
        WriteRunLogMaxima(c.RUNMAX, "");
    }
}

void ResultPrint::WriteRunLogMaxima(const TavrinState::RunLogMaxima& m, const char* label) {
    const fem::str_cref l(label, static_cast<int>(std::strlen(label)));
    // The levels in eleven columns with a blank before them, as the levels
    // of the listing (a level of 10 m in mm fills f8.2).
    write(c.NF16, "(/,1x,a,'Maximum pile stress =     ',1p,e11.3,0p,' for pile',1x,i3.3,' at z-level =',a)"), l,
        m.stress, m.stressPile, Common::Text(LevelText(m.stressZ));
    write(c.NF16, "(/,1x,a,'Maximum pile strength U.R. =   ',f6.3,' for pile',1x,i3.3,' at z-level =',a)"), l, m.ratio,
        m.ratioPile, Common::Text(LevelText(m.ratioZ));
    write(c.NF16, "(/,1x,a,'Maximum pile compression =',1p,e11.3,0p,' for pile',1x,i3.3,' DSP.AXL =',1p,e13.3)"), l,
        m.compression, m.compressionPile, m.compressionDsp;
    write(c.NF16, "(/,1x,a,'Maximum pile tension =    ',1p,e11.3,0p,' for pile',1x,i3.3,' DSP.AXL =',1p,e13.3)"), l,
        m.tension, m.tensionPile, m.tensionDsp;
    if (c.IREV == 5) {
        write(c.NF16,
              "(/,1x,a,'Minimum axial factors of safety =  Comp:',f6.2,' (P',i3.3,')','  Tens:',f6.2,' (P',i3.3,"
              "')')"),
            l, m.comp, m.compPile, m.tens, m.tensPile;
    }
    write(c.NF16, "(/,1x,a,'Maximum resulting displ = ',1p,e11.3,0p,' for pile',1x,i3.3)"), l, m.displacement,
        m.displacementPile;
}

// The capacity records of the last increment of a load vector (revision 5),
// whatever the print selection.
void ResultPrint::FeedCapacities() {
    if (c.IREV != 5 || reanalysis || !lastIncrement || !Print::ResultWriters::AXCLOGGER(c)) return;
    for (int p = 1; p <= c.NPH; ++p) {
        if (Value(&c.NELPIL, p) <= 0) continue;
        const auto& v = piles[std::size_t(p - 1)].v;
        const CapacityCase k = Capacity(c, p, v[0]);
        Print::CapacityRecord compression, tension;
        compression.loadVector = c.LVEC;
        tension.loadVector = c.LVEC;
        Print::CapacityRecord& filled = k.compression ? compression : tension;
        filled.capacity = k.capacity;
        filled.force = k.force;
        filled.factorOfSafety = k.fos;
        Print::PileHeadRecord head;
        head.axialDisplacement = v[7];
        head.axialRotation = v[10];
        head.lateralDisplacement = v[8];
        head.lateralRotation = v[9];
        Print::ResultWriters::AXCLOGGER(c)->AddCapacities(head, compression, tension, p);
    }
}

void ResultPrint::Run() {
    if (c.IREV == 4) c.NURCHK = c.MISC(1) == 11 ? 1 : c.MISC(1) == 12 ? 2 : 0;
    U = c.IPRT3 % 10;
    T = (c.IPRT3 % 100) / 10;
    H = (c.IPRT3 % 1000) / 100;
    reanalysis = c.IEQRUN != 0;
    lastIncrement = c.INCCNT == c.NINCLV;

    if (U != 0) {
        HeadMatrices();
    } else if (reanalysis && Print::ResultWriters::EQSWRITER(c)) {
        Print::ResultWriters::EQSWRITER(c)->WriteEquivalentStiffness();
    }
    DisplacementRecords();

    // Head values of every pile with elements: element 1's top and node 1.
    piles.assign(std::size_t(c.NPH > 0 ? c.NPH : 0), PileSummary{});
    for (int p = 1; p <= c.NPH; ++p) {
        const PileView pile(c, p);
        if (pile.nd <= 0) continue;
        auto& v = piles[std::size_t(p - 1)].v;
        const EndForces f = pile.Forces(1, 1);
        v[0] = f[2];
        v[1] = std::sqrt(f[0] * f[0] + f[1] * f[1]);
        v[2] = std::sqrt(f[3] * f[3] + f[4] * f[4]);
        v[3] = f[5];
        v[6] = pile.Z(1);
        v[7] = pile.Disp(1, 3);
        v[8] = std::sqrt(pile.Disp(1, 1) * pile.Disp(1, 1) + pile.Disp(1, 2) * pile.Disp(1, 2));
        v[9] = std::sqrt(pile.Disp(1, 4) * pile.Disp(1, 4) + pile.Disp(1, 5) * pile.Disp(1, 5));
        v[10] = pile.Disp(1, 6);
    }

    if (T != 0) {
        for (int p = 1; p <= c.NPH; ++p) {
            const PileView pile(c, p);
            if (pile.nd > 0) DisplacementListing(pile);
        }
    }
    if (T != 0 || H != 0) {
        for (int p = 1; p <= c.NPH; ++p) {
            const PileView pile(c, p);
            if (pile.nd > 0) StressListing(pile, piles[std::size_t(p - 1)]);
            if (c.IERR != 0) return;
        }
    }
    if (H != 0) Summary();
    FeedCapacities();
}

}  // namespace

void PRT6(TavrinCommon& cmn, bool labelsInCsv) {
    if (cmn.IERR != 0) return;
    ResultPrint(cmn, labelsInCsv).Run();
}
