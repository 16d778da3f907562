// YLDCHK on polygons whose ratios follow from their geometry, and SIGCOM
// against the transformed-section solution of a composite tube.
#include "tavrin/results/YieldCheckAndStressCombination.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../TavrinTestState.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

namespace {

using tavrintest::State;

struct Polygon {
    std::vector<double> x, y;
    int n() const { return static_cast<int>(x.size()); }
};

// Diamond through (0, 10), (5, 0), (0, -10).
const Polygon kDiamond{{0, 5, 0}, {10, 0, -10}};
// Square (0, 10), (10, 10), (10, -10), (0, -10).
const Polygon kSquare{{0, 10, 10, 0}, {10, 10, -10, -10}};

double Ratio(State& s, const Polygon& p, double xp, double yp) {
    double ur = -1.0;
    YLDCHK(*s.cmn, p.n(), p.x.data(), p.y.data(), xp, yp, ur);
    return ur;
}

TEST(YieldCheck, RatiosFollowFromTheGeometry) {
    struct Case {
        const Polygon* polygon;
        double xp, yp, ur;
        const char* what;
    };
    const Case cases[] = {
        // Diamond: the edge from (0,10) to (5,0) is y = 10 - 2x.
        {&kDiamond, 5.0, 0.0, 1.0, "vertex (5,0)"},
        {&kDiamond, 2.5, 5.0, 1.0, "edge point (2.5,5)"},
        // Ray y = x meets the edge at (10/3, 10/3): |(5,5)| / |(10/3,10/3)| = 1.5.
        {&kDiamond, 5.0, 5.0, 1.5, "outside (5,5), not clamped"},
        // Ray y = 2x meets the edge at (2.5, 5): sqrt(5) / sqrt(31.25) = 0.4.
        {&kDiamond, 1.0, 2.0, 0.4, "inside (1,2)"},
        // Ray y = -2x is parallel to the upper edge (passed over) and meets the
        // lower edge y = 2x - 10 at (2.5, -5): sqrt(20) / sqrt(31.25) = 0.8.
        {&kDiamond, 2.0, -4.0, 0.8, "lower half, parallel edge passed over"},
        {&kDiamond, 0.0, 0.0, 0.0, "origin"},
        {&kDiamond, 0.0, 4.0, 0.4, "axial axis, compression: 4/10"},
        {&kDiamond, 0.0, -5.0, 0.5, "axial axis, tension: -5/-10"},
        // Square: vertex, a point of the vertical edge x = 10, an outside
        // point on the horizontal ray (the parallel top edge passed over), and
        // one below: ray y = -4x meets y = -10 at (2.5, -10), ratio 2.
        {&kSquare, 10.0, 10.0, 1.0, "square vertex"},
        {&kSquare, 10.0, 5.0, 1.0, "square edge point"},
        {&kSquare, 20.0, 0.0, 2.0, "square outside (20,0)"},
        {&kSquare, 5.0, -20.0, 2.0, "square outside (5,-20)"},
        {&kSquare, 0.0, 0.0, 0.0, "square origin"},
    };
    for (const Case& c : cases) {
        State s;
        EXPECT_NEAR(Ratio(s, *c.polygon, c.xp, c.yp), c.ur, 1e-12) << c.what;
        EXPECT_EQ(s.cmn->IERR, 0) << c.what;
    }
}

TEST(YieldCheck, InteriorPointsOnTheAxialAxisAreVerticalSegments) {
    // (0,10) to (0,9) runs along the axial axis; the ray y = 0 meets the edge
    // from (0,9) to (5,0) at (5,0): ratio 2.5/5.
    State s;
    const Polygon top{{0, 0, 5, 0}, {10, 9, 0, -10}};
    EXPECT_NEAR(Ratio(s, top, 2.5, 0.0), 0.5, 1e-12);
    // (0,-9) to (0,-10) at the other end: (2.5,-4.5) lies on the edge from
    // (5,0) to (0,-9).
    const Polygon bottom{{0, 5, 0, 0}, {10, 0, -9, -10}};
    EXPECT_NEAR(Ratio(s, bottom, 2.5, -4.5), 1.0, 1e-12);
}

// A ray through a vertex of the curve meets the curve at that vertex, where
// rounding would put the crossing of either neighbouring segment just beyond
// its end: each polygon below has its vertex V at twice the point, ratio 0.5,
// at every size of the values (the polygons as given and scaled by 1e3 and
// 1e-3 with the unit factors left at 1).
TEST(YieldCheck, RaysThroughAVertexMeetIt) {
    struct Case {
        Polygon polygon;
        double xp, yp;
        const char* what;
        double tolerance = 1e-12;
    };
    const Case cases[] = {
        // The moment axis (no axial force): V = (31, 0), between segments
        // whose crossings the slope form puts just beyond V.
        {{{0, 1, 31, 0}, {20, 10, 0, -100}}, 15.5, 0.0, "moment axis, computed curve"},
        // The third check's triangle with no axial force: V = (15, 0).
        {{{0, 15, 0}, {1, 0, -1}}, 7.5, 0.0, "moment axis, triangle"},
        // Vertices off the axes: V = (14, 70) and (13, 30).
        {{{0, 14, 15, 0}, {140, 70, 0, -100}}, 7.0, 35.0, "vertex (14,70)"},
        {{{0, 13, 24, 0}, {60, 30, 0, -100}}, 6.5, 15.0, "vertex (13,30)"},
        // The axial axis: V = (0, 20) and (0, -100), the curve's ends.
        {{{0, 1, 31, 0}, {20, 10, 0, -100}}, 0.0, 10.0, "axial axis, compression"},
        {{{0, 1, 31, 0}, {20, 10, 0, -100}}, 0.0, -50.0, "axial axis, tension"},
        // A segment nearly along the ray (slope 1 - 1e-7 against 1) is met
        // where it crosses it, at (2, 2); the crossing of lines 1e-7 apart in
        // slope moves with the rounding of the values 1e7 times over.
        {{{0, 1, 3, 0}, {10, 1 + 1e-7, 3 - 1e-7, -10}}, 1.0, 1.0, "segment nearly along the ray", 1e-8},
    };
    for (const Case& c : cases) {
        for (double scale : {1.0, 1e3, 1e-3}) {
            Polygon p = c.polygon;
            for (double& v : p.x) v *= scale;
            for (double& v : p.y) v *= scale;
            State s;
            EXPECT_NEAR(Ratio(s, p, c.xp * scale, c.yp * scale), 0.5, c.tolerance) << c.what << " x " << scale;
            EXPECT_EQ(s.cmn->IERR, 0) << c.what << " x " << scale;
        }
    }
}

// One yield curve gives one ratio in every unit system: its axial forces
// and the point's are F times, its moments F L times their values in kN and
// m, and the tolerance of 1e-6 kN and kNm (a moment below it lies on the
// axial axis, an axial force below it is none) scales with them.
TEST(YieldCheck, OneRatioInEveryUnitSystem) {
    struct Case {
        Polygon polygon;  // kN and m
        double xp, yp, ur;
        const char* what;
    };
    const Case cases[] = {
        {{{0, 1, 31, 0}, {20, 10, 0, -100}}, 15.5, 0.0, 0.5, "vertex on the moment axis"},
        {{{0, 14, 15, 0}, {140, 70, 0, -100}}, 7.0, 35.0, 0.5, "vertex (14,70)"},
        // Ray y = x meets the edge y = 10 - 2x at (10/3, 10/3).
        {kDiamond, 5.0, 5.0, 1.5, "edge"},
        // A moment of 5e-7 kNm lies on the axial axis: 4 / 10.
        {kDiamond, 5e-7, 4.0, 0.4, "moment within the tolerance"},
        // An axial force of 5e-7 kN still turns the ray off the moment axis:
        // slope 2e-7 meets y = 10 - 2x at x = 10 / (2 + 2e-7), ratio
        // 2.5 (2 + 2e-7) / 10.
        {kDiamond, 2.5, 5e-7, 0.50000005, "axial force within the tolerance"},
    };
    const struct {
        double force, length;
        const char* name;
    } systems[] = {{1, 1, "kN m"}, {1000, 1, "N m"}, {1000, 1000, "N mm"}, {1e-3, 1000, "MN mm"}, {1e-3, 1, "MN m"}};
    for (const Case& c : cases) {
        for (const auto& u : systems) {
            Polygon p = c.polygon;
            for (double& v : p.x) v *= u.force * u.length;
            for (double& v : p.y) v *= u.force;
            State s;
            s.cmn->FRCFAC = u.force;
            s.cmn->LENFAC = u.length;
            EXPECT_NEAR(Ratio(s, p, c.xp * u.force * u.length, c.yp * u.force), c.ur, 1e-12) << c.what << ", " << u.name;
            EXPECT_EQ(s.cmn->IERR, 0) << c.what << ", " << u.name;
        }
    }
}

// The end of a failed check: the message on the console and, the same text,
// at the start of the run log, followed by the end report.
void ExpectStop(State& s, const std::string& console, const std::string& expected) {
    EXPECT_EQ(console, expected);
    const std::string log = s.RunLog();
    EXPECT_EQ(log.substr(0, expected.size()), expected) << log;
    EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos) << log;
}

std::string StopLine() { return "\n **** The run was stopped by SR/YLDCHK\n"; }

TEST(YieldCheck, ArgumentErrorsStopTheRun) {
    {
        State s;
        testing::internal::CaptureStderr();
        EXPECT_THROW(Ratio(s, Polygon{{0, 0}, {1, -1}}, 1.0, 1.0), Common::FailedanalysisException);
        ExpectStop(s, testing::internal::GetCapturedStderr(),
                   "\n **** SR/YLDCHK : NUMP < 3, NUMP =    2\n" + StopLine());
    }
    {
        State s;
        testing::internal::CaptureStderr();
        EXPECT_THROW(Ratio(s, kDiamond, -0.5, 1.0), Common::FailedanalysisException);
        ExpectStop(s, testing::internal::GetCapturedStderr(),
                   "\n **** SR/YLDCHK : Negative XP =  -0.5000E+00\n" + StopLine());
    }
}

TEST(YieldCheck, TenPointCurvesOfACrossSectionType) {
    // The diamond padded to ten points: only the first NUMP count.
    std::array<double, 10> x{0, 5, 0}, y{10, 0, -10};
    {
        State s;
        double ur = -1;
        YLDCHK(*s.cmn, 3, x, y, 2.5, 5.0, ur);
        EXPECT_NEAR(ur, 1.0, 1e-12);
    }
    State s;
    double ur = -1;
    testing::internal::CaptureStderr();
    EXPECT_THROW(YLDCHK(*s.cmn, 11, x, y, 2.5, 5.0, ur), Common::FailedanalysisException);
    ExpectStop(s, testing::internal::GetCapturedStderr(),
               "\n **** SR/YLDCHK : NUMP > 10, NUMP =   11\n" + StopLine());
}

std::string SurfaceReport(int code, const std::string& head, const std::vector<std::string>& rows) {
    std::string r = "\n **** SR/YLDCHK : Yield surface problem, IERR=    " + std::to_string(code) + "\n" + head +
                    "\n\n   N    X-Surf       Y-Surf\n";
    for (const auto& row : rows) r += row + "\n";
    return r + StopLine();
}

TEST(YieldCheck, SurfaceProblemsReportTheSurface) {
    struct Case {
        Polygon polygon;
        double xp, yp;
        int code;
        std::string head;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Starts below the origin (code 1) and ends off the axis: the later
        // failure (code 4) is reported.
        {{{0, 5, 1}, {0, 0, -10}}, 1.0, 1.0, 4, " NUMP,XP,YP=    3   1.0000E+00   1.0000E+00",
         {"   1   0.0000E+00   0.0000E+00", "   2   5.0000E+00   0.0000E+00", "   3   1.0000E+00  -1.0000E+01"}},
        {{{0, 5, 0}, {0, 0, -10}}, 1.0, 1.0, 1, " NUMP,XP,YP=    3   1.0000E+00   1.0000E+00",
         {"   1   0.0000E+00   0.0000E+00", "   2   5.0000E+00   0.0000E+00", "   3   0.0000E+00  -1.0000E+01"}},
        {{{0, 5, 0}, {10, 0, 0}}, 1.0, 1.0, 2, " NUMP,XP,YP=    3   1.0000E+00   1.0000E+00",
         {"   1   0.0000E+00   1.0000E+01", "   2   5.0000E+00   0.0000E+00", "   3   0.0000E+00   0.0000E+00"}},
        {{{2, 5, 0}, {10, 0, -10}}, 1.0, 1.0, 3, " NUMP,XP,YP=    3   1.0000E+00   1.0000E+00",
         {"   1   2.0000E+00   1.0000E+01", "   2   5.0000E+00   0.0000E+00", "   3   0.0000E+00  -1.0000E+01"}},
        // Point slopes -0.2 then 1: increasing (the steep ray y = -100x
        // misses the first edge, so the order is checked at point 3).
        {{{0, 5, 5, 0}, {10, -1, 5, -10}}, 1.0, -100.0, 5, " NUMP,XP,YP=    4   1.0000E+00  -1.0000E+02",
         {"   1   0.0000E+00   1.0000E+01", "   2   5.0000E+00  -1.0000E+00", "   3   5.0000E+00   5.0000E+00",
          "   4   0.0000E+00  -1.0000E+01"}},
        // The curve runs through negative moments: the line y = x crosses it
        // at (-10/3, -10/3), behind the origin; the ray meets nothing.
        {{{0, -5, 0}, {10, 0, -10}}, 1.0, 1.0, 6, " NUMP,XP,YP=    3   1.0000E+00   1.0000E+00",
         {"   1   0.0000E+00   1.0000E+01", "   2  -5.0000E+00   0.0000E+00", "   3   0.0000E+00  -1.0000E+01"}},
        // The surface passes through the origin: hit at distance 0.
        {{{0, 0, 5, 0}, {10, 0, -5, -10}}, 1.0, 1.0, 7, " NUMP,XP,YP=    4   1.0000E+00   1.0000E+00",
         {"   1   0.0000E+00   1.0000E+01", "   2   0.0000E+00   0.0000E+00", "   3   5.0000E+00  -5.0000E+00",
          "   4   0.0000E+00  -1.0000E+01"}},
    };
    for (const Case& c : cases) {
        State s;
        testing::internal::CaptureStderr();
        EXPECT_THROW(Ratio(s, c.polygon, c.xp, c.yp), Common::FailedanalysisException) << c.code;
        ExpectStop(s, testing::internal::GetCapturedStderr(), SurfaceReport(c.code, c.head, c.rows));
    }
}

// A composite tube: type 1 is the composite of type 2 (a steel tube,
// D = 2.0, A = 0.1, E = 2e8, fy = 3.55e5) and type 3 (a concrete core,
// D = 1.8, A = 2.5, E = 3e7, fy = 4e4), with EA = 2e7 + 7.5e7 = 9.5e7 and a
// resulting EI of 1e7. One pile of one element.
struct Composite : State {
    Composite() {
        TavrinCommon& c = *cmn;
        c.NPH = 1;
        c.ELTYP = {{1}};
        c.FELACC = {{{}}};
        c.ELSTRN = {{0.0}};
        c.CRSEC.assign(3, {});
        c.NSUBS = {2, 1, 1};
        c.SUBS.assign(3, {});
        c.SUBS[0][0] = 2;
        c.SUBS[0][1] = 3;
        Set(1, 0.0, 9.5e7, 1.0e7, 0.0, 0.0, 0.0);
        Set(2, 2.0, 2.0e7, 2.0e8 * 1.0, 0.0, 3.55e5, 2.0e8);
        Set(3, 1.8, 7.5e7, 3.0e7 * 1.0, 0.0, 4.0e4, 3.0e7);
    }
    void Set(int type, double D, double EA, double EI, double factor, double fy, double E) {
        auto& r = cmn->CRSEC[static_cast<std::size_t>(type - 1)];
        r[0] = D;
        r[4] = EA;
        r[6] = EI;
        r[10] = factor;
        r[11] = fy;
        r[12] = E;
    }
    // Forces at end `end`: axial N, moments Mxx, Myy.
    void Forces(int end, double N, double Mxx, double Myy) {
        auto& f = cmn->FELACC[0][0];
        const std::size_t o = 6 * static_cast<std::size_t>(end - 1);
        f[o + 2] = N;
        f[o + 3] = Mxx;
        f[o + 4] = Myy;
    }
};

TEST(StressCombination, TwoComponentsFollowPlaneSections) {
    // Plane sections: strain N/EA = -1900/9.5e7 = -2e-5 in both components,
    // curvature M/EI = 5000/1e7 = 5e-4 with M = sqrt(3000^2 + 4000^2).
    // Steel: |2e8 * -2e-5| + 0.5 * 2.0 * 2e8 * 5e-4 = 4000 + 100000 = 104000,
    //        ratio 104000 / 3.55e5 = 0.292957...
    // Core:  |3e7 * -2e-5| + 0.5 * 1.8 * 3e7 * 5e-4 = 600 + 13500 = 14100,
    //        ratio 14100 / 4e4 = 0.3525.
    // The stress is the steel's, with the sign of its (tensile) axial stress;
    // the ratio is the core's.
    Composite s;
    s.Forces(2, -1900.0, 3000.0, 4000.0);
    double stress = 0.0, ur = 0.0;
    SIGCOM(*s.cmn, 1, 1, 2, stress, ur);
    EXPECT_EQ(s.cmn->IERR, 0);
    EXPECT_NEAR(stress, -104000.0, 1e-6);
    EXPECT_NEAR(ur, 0.3525, 1e-12);
    // End 1 carries nothing.
    SIGCOM(*s.cmn, 1, 1, 1, stress, ur);
    EXPECT_EQ(stress, 0.0);
    EXPECT_EQ(ur, 0.0);
    // In compression the sign is +; a component without yield stress adds no
    // ratio: only the steel's 104000 / 3.55e5 remains.
    s.Forces(1, 1900.0, 0.0, 5000.0);
    s.cmn->CRSEC[2][11] = 0.0;
    SIGCOM(*s.cmn, 1, 1, 1, stress, ur);
    EXPECT_NEAR(stress, 104000.0, 1e-6);
    EXPECT_NEAR(ur, 104000.0 / 3.55e5, 1e-12);
}

TEST(StressCombination, ImposedStrainIsSelfEquilibrating) {
    // Element strain v = 1e-4 acting on the steel only (factor 1; core 0):
    // mean strain a = v * 2e7 / 9.5e7; without forces the steel carries
    // 2e8 * (v - a) = 2e4 * 7.5 / 9.5 = 15789.47... in tension and the core
    // 3e7 * (0 - a) = -631.578... in compression. Equilibrium:
    // 0.1 * 15789.47 - 2.5 * 631.578 = 1578.947 - 1578.947 = 0.
    Composite s;
    s.cmn->ELSTRN[0][0] = 1.0e-4;
    s.cmn->CRSEC[1][10] = 1.0;
    double stress = 0.0, ur = 0.0;
    SIGCOM(*s.cmn, 1, 1, 1, stress, ur);
    const double steel = 2.0e4 * 7.5 / 9.5;
    EXPECT_NEAR(stress, steel, 1e-8);
    EXPECT_NEAR(ur, steel / 3.55e5, 1e-12);
    // The core's stress from its ratio once the steel adds none.
    s.cmn->CRSEC[1][11] = 0.0;
    SIGCOM(*s.cmn, 1, 1, 1, stress, ur);
    const double core = ur * 4.0e4;
    EXPECT_NEAR(core, 3.0e7 * 1.0e-4 * 2.0 / 9.5, 1e-8);
    EXPECT_NEAR(0.1 * steel - 2.5 * core, 0.0, 1e-9);
}

void ExpectSigcomStop(Composite& s, int np, int ne, int id, const std::string& message) {
    double stress = 0.0, ur = 0.0;
    EXPECT_THROW(SIGCOM(*s.cmn, np, ne, id, stress, ur), Common::FailedanalysisException);
    const std::string expected = message + "\n **** Error TAVRIN termination\n";
    const std::string log = s.RunLog();
    EXPECT_EQ(log.substr(0, expected.size()), expected) << log;
}

TEST(StressCombination, BadInputStopsTheRun) {
    const std::string notAccepted = "\n **** SR/SIGCOM : Non-accepted input values\n Pile, element, IDtop/bottom =";
    {
        Composite s;  // end 3 (code 6)
        ExpectSigcomStop(s, 1, 1, 3, notAccepted + "    1    1    3\n");
    }
    {
        Composite s;  // pile 0 and element 500 (code 4)
        ExpectSigcomStop(s, 0, 500, 1, notAccepted + "    0  500    1\n");
    }
    struct Args {
        int np, ne, id;
        const char* values;
    };
    // Pile above 200 (code 2), element 0 (3), end 0 (5), pile 0 with end 0.
    for (const Args& a : {Args{201, 1, 1, "  201    1    1"}, Args{1, 0, 1, "    1    0    1"},
                          Args{1, 1, 0, "    1    1    0"}, Args{0, 1, 0, "    0    1    0"}}) {
        Composite s;
        ExpectSigcomStop(s, a.np, a.ne, a.id, notAccepted + a.values + "\n");
    }
    {
        Composite s;  // within the limits, but beyond this run's pile data
        ExpectSigcomStop(s, 2, 1, 1, notAccepted + "    2    1    1\n");
    }
    {
        Composite s;
        s.cmn->CRSEC[0][4] = 0.0;
        ExpectSigcomStop(s, 1, 1, 2,
                         "\n **** SR/SIGCOM : Zero resulting axial stiffness EA\n Pile, element, IDtop/bottom, "
                         "cross-section, EAres =\n    1    1    2    1    0.0000E+00\n");
    }
    {
        // Components without axial stiffness under an imposed strain: no mean
        // imposed strain exists.
        Composite s;
        s.cmn->ELSTRN[0][0] = 1.0e-4;
        s.cmn->CRSEC[1][4] = 0.0;
        s.cmn->CRSEC[2][4] = 0.0;
        ExpectSigcomStop(s, 1, 1, 1,
                         "\n **** SR/SIGCOM : Zero resulting axial stiffness EA\n Pile, element, IDtop/bottom, "
                         "cross-section, EAres =\n    1    1    1    1    0.0000E+00\n");
    }
    {
        Composite s;
        s.cmn->CRSEC[0][6] = 0.0;
        ExpectSigcomStop(s, 1, 1, 1,
                         "\n **** SR/SIGCOM : Zero resulting bending stiffness EI\n Pile, element, IDtop/bottom, "
                         "cross-section, EIres =\n    1    1    1    1    0.0000E+00\n");
    }
    {
        Composite s;  // a component that is no type of the pile data
        s.cmn->SUBS[0][1] = 9;
        ExpectSigcomStop(s, 1, 1, 1,
                         "\n **** SR/SIGCOM : Non-accepted cross-section data\n Pile, element, IDtop/bottom, "
                         "cross-section =    1    1    1    1\n");
    }
}

}  // namespace
