// The displacement update of an iteration: the stop of the run when a pile
// node has moved ten pile diameters in total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadLoopFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/DisplacementUpdate.hpp"

using looptest::Group;

TEST(DisplacementUpdate, TenPileDiametersOfTotalTranslationStopTheRun) {
    // Diameter 2 (the first element's section): the limit is 20, reached by
    // the accumulated displacement plus the present unrelaxed one.
    struct Move {
        int node, freedom;
        double accumulated, present;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        int relaxation;      // MISC(3)
        const char* stop;    // the message line, or nullptr: no stop
    };
    const Case cases[] = {
        {"exactly ten diameters", {{3, 1, 12.0, 8.0}}, 0, "   1   3   1      2.000E+01"},
        {"just below", {{3, 1, 12.0, 7.99}}, 0, nullptr},
        {"accumulated alone", {{2, 2, 20.0, 0.0}}, 0, "   1   2   2      2.000E+01"},
        {"downwards, by its size", {{4, 3, -12.0, -8.5}}, 0, "   1   4   3      2.050E+01"},
        {"unrelaxed value, not the relaxed one", {{5, 2, 0.0, 20.0}}, 100, "   1   5   2      2.000E+01"},
        {"rotations are not tested", {{3, 4, 15.0, 15.0}, {3, 5, 15.0, 15.0}, {3, 6, 15.0, 15.0}}, 0, nullptr},
        {"the first node in node order", {{6, 1, 0.0, 25.0}, {4, 3, 0.0, 21.0}}, 0, "   1   4   3      2.100E+01"},
    };
    for (const Case& k : cases) {
        Group g;
        auto& c = g.c();
        const int p = g.Pile(0.0, 0.0, 10);
        c.CRSEC[0][0] = 2.0;
        c.MISC(3) = k.relaxation;
        PileSolution::Pile pile(c, p);
        for (const Move& m : k.moves) {
            pile.dspacc(m.freedom, m.node) = m.accumulated;
            pile.dspinc(m.freedom, m.node) = m.present;
        }
        bool stopped = false;
        try {
            PROCSS(c, p);
        } catch (const Common::FailedanalysisException&) {
            stopped = true;
        }
        EXPECT_EQ(stopped, k.stop != nullptr) << k.name;
        const std::string lis = g.Listing(), log = g.RunLog();
        if (k.stop == nullptr) {
            EXPECT_EQ(log.find("10 pile diameters"), std::string::npos) << k.name;
            continue;
        }
        EXPECT_NE(log.find("ERROR EXIT FROM TAVRIN"), std::string::npos) << k.name;
        const std::string message = std::string("\n **** Calculated displacement exceeds 10 pile diameters\n"
                                                " **** Pile, node, freedom, displacement =") +
                                    k.stop + "\n **** The run was stopped by SR/PROCSS\n" +
                                    " Explanation     : The iteration has moved the node ten pile\n";
        EXPECT_NE(lis.find(message), std::string::npos) << k.name << "\n" << lis;
        EXPECT_NE(log.find(message), std::string::npos) << k.name << "\n" << log;
    }
}

// The convergence count in every unit system: CONV is a length (times the
// length factor L as it is read), and the twist about the pile axis counts
// times 100 length units, 100 L. A node whose twist changes by 0.9e-6 stays
// within CONV 1e-4 (0.9e-4 against 1e-4), one of 1.1e-6 does not, whatever L;
// a translation counts as it is.
TEST(DisplacementUpdate, ConvergenceCountInEveryUnitSystem) {
    struct Case {
        int freedom;
        double change;  // in kN and m (radians for the twist)
        int counted;
    };
    const Case cases[] = {{6, 0.9e-6, 0}, {6, 1.1e-6, 1}, {1, 0.9e-4, 0}, {3, 1.1e-4, 1}};
    for (const double L : {1.0, 0.001, 1000.0, 0.3048}) {
        for (const Case& k : cases) {
            Group g;
            auto& c = g.c();
            const int p = g.Pile(0.0, 0.0, 10);
            c.LENFAC = L;
            c.CONV = 1.0e-4 * L;
            c.ICONV = 0;
            PileSolution::Pile(c, p).dspinc(k.freedom, 4) = k.freedom == 6 ? k.change : k.change * L;
            PROCSS(c, p);
            EXPECT_EQ(c.ICONV, k.counted) << "L " << L << " freedom " << k.freedom << " change " << k.change;
        }
    }
}
