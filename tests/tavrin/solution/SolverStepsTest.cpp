// The solver stand-in failing at the steps of the load loop: the stiffness
// blocks of the interface equations, the load blocks of a load vector, the
// displacements handed back and the finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "LoadLoopFixture.hpp"
#include "MurlenNativeAPI.hpp"
#include "SolverInstallation.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/input/SolverLibrary.hpp"
#include "tavrin/results/PileResultPrintForInterfaceFilePiles.hpp"
#include "tavrin/solution/InterfaceEquations.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/LoadVectors.hpp"
#include "tavrin/solution/Superstructure.hpp"

namespace {

// Two piles under a superstructure that the stand-in holds as two nodes,
// 1005 and 1006 (the external numbers of the connection nodes 1 and 2),
// each on a unit spring per freedom; load vector 1 puts (10 r + 1) on
// freedom r of node 1005 and 100 on every freedom of 1006.
struct SolverJacket : looptest::Group {
    solvertest::SolverInstallation murlen{dir.path(), "10.9.0"};

    explicit SolverJacket(const std::string& faults) {
        TavrinCommon& c = *cmn;
        TwoPilesUnderASuperstructure();
        c.CONNOD = {1, 2};
        c.EXTNOD = {1005, 1006};
        c.NOTRAN = 1;
        std::ostringstream model;
        model << "NODES 2 1005 1006\nSTIFFNESS\n";
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) model << (i == j ? 1 : 0) << ' ';
            model << '\n';
        }
        model << "LOADCASES 1\n";
        for (int r = 0; r < 6; ++r) model << 10 * r + 1 << ' ';
        for (int r = 0; r < 6; ++r) model << 100 << ' ';
        model << "\nRETAIN 2 1005 1006\n" << faults << '\n';
        testsupport::WriteFile("murlen_model.txt", model.str());
        EXPECT_EQ(LoadMurlenLibrary(), "");
        c.SCHUR = Corvel::Murlen::API::MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr);
        EXPECT_TRUE(c.SCHUR);
        if (!c.SCHUR) return;
        EXPECT_EQ(c.SCHUR->ReduceMatrix(), 0);
        EXPECT_EQ(c.SCHUR->ReduceRightHandSide(), 0);
        c.SUPERSTRUCTURE = InterfaceEquations::MakeSolverSuperstructure(c);
    }
};

}  // namespace

TEST(SolverSteps, StiffnessBlockThatFailsOrThrows) {
    {
        // A block of 35 values: the report names the external nodes.
        SolverJacket j("FAIL GetStiffnessBlock 1006 ;");
        EXPECT_THROW(SOLVER(j.c()), Common::FailedanalysisException);
        const std::string log = j.RunLog();
        EXPECT_NE(log.find("Failed reading stiffnessmatrix from Murlen"), std::string::npos) << log;
        EXPECT_NE(log.find("Murlen failed, see Murlen.lis for details"), std::string::npos) << log;
        EXPECT_NE(log.find("NODE I:" + std::string(53, ' ') + "1006"), std::string::npos) << log;
    }
    {
        // The solver's own exception is not turned into a report here: it
        // reaches the program entry, which reports it and ends the run.
        SolverJacket j("THROW GetStiffnessBlock ;");
        EXPECT_THROW(SOLVER(j.c()), std::runtime_error);
    }
}

TEST(SolverSteps, LoadBlockThatFailsOrThrows) {
    {
        // No load block for node 1005: that node carries no load in the
        // vector; node 1006 keeps its loads.
        SolverJacket j("FAIL GetLoadBlock 1005 ;");
        EXPECT_TRUE(LOAD(j.c(), 0, nullptr));
        EXPECT_EQ(j.c().PHEAD[0], (TavrinCommon::Real6{}));
        EXPECT_EQ(j.c().PHEAD[1], (TavrinCommon::Real6{100, 100, 100, 100, 100, 100}));
    }
    {
        SolverJacket j("THROW GetLoadBlock 1006 ;");
        EXPECT_THROW(LOAD(j.c(), 0, nullptr), std::runtime_error);
    }
}

TEST(SolverSteps, DisplacementsThatTheSolverRefuses) {
    for (const char* fault : {"FAIL TransferDisplacements 1006 ;", "THROW TransferDisplacements 1006 ;"}) {
        SolverJacket j(fault);
        TavrinCommon& c = j.c();
        c.INCCNT = 1;
        c.NINCLV = 1;
        c.IEQRUN = 0;
        c.UHACC = {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}};
        if (fault[0] == 'F') {
            // Support node 1006 (pile 2) is refused: the run ends with the
            // error line naming load case and node.
            EXPECT_THROW(TransferInterfaceFileDisplacements(c), Common::FailedanalysisException);
            const std::string log = testsupport::ReadFile("TAVRIN.MLG");
            EXPECT_NE(log.find("ERROR: Failed transferring displacement record to Murlen for loadcase 1, external "
                               "node 1006\n"),
                      std::string::npos)
                << log;
        } else {
            EXPECT_THROW(TransferInterfaceFileDisplacements(c), std::runtime_error);
        }
    }
}

TEST(SolverSteps, FinishThatThrowsLeavesTheLoadLoop) {
    // No load vector: the load loop only tells the solver to finish.
    {
        SolverJacket j("THROW Finish ;");
        j.c().NUMVEC = 0;
        EXPECT_THROW(LODLOP(j.c(), nullptr), std::runtime_error);
    }
    {
        SolverJacket j("FAIL Finish ;");  // Finish has no result to fail with
        j.c().NUMVEC = 0;
        LODLOP(j.c(), nullptr);
        EXPECT_EQ(j.c().IERR, 0);
        EXPECT_TRUE(std::filesystem::exists("murlen_displacements.txt"));
        EXPECT_NE(testsupport::ReadFile("TAVRIN.MLG").find(" NORMAL EXIT FROM TAVRIN"), std::string::npos);
    }
}
