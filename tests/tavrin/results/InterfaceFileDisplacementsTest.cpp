// The displacement transfer of the result print for interface-file piles:
// support nodes and pile nodes to the solver's superelement or to the matrix
// interface file, in superstructure axes.
#include <gtest/gtest.h>

#include "MurlenNativeAPI.hpp"
#include "TavrinTestState.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/PileResultPrintForInterfaceFilePiles.hpp"
#include "tavrin/results/ResultWriters.hpp"

namespace {

struct Transfer {
    std::int64_t node, lc;
    std::vector<double> d;
};

class Solver final : public Corvel::Murlen::API::IMurlenSchurComplement {
public:
    std::vector<Transfer>* sent;
    std::int64_t refuse = 0;
    explicit Solver(std::vector<Transfer>* s) : sent(s) {}
    int ReduceMatrix() override { return 0; }
    int ReduceRightHandSide() override { return 0; }
    int TransferDisplacements(std::int64_t node, std::int64_t lc, const std::vector<double>& d) override {
        if (node == refuse) return 1;
        sent->push_back({node, lc, d});
        return 0;
    }
    void Finish() override {}
    std::vector<double> GetStiffnessBlock(std::int64_t, std::int64_t) override { return {}; }
    std::optional<std::vector<double>> GetLoadBlock(std::int64_t, std::int64_t) override { return {}; }
    void RetainNode(std::int64_t) override {}
};

class Writer final : public Print::IMatrixInterfaceFileWriter {
public:
    std::vector<std::vector<double>>* cards;
    explicit Writer(std::vector<std::vector<double>>* c) : cards(c) {}
    void WriteDisplacementHeader(std::int64_t, std::int64_t) override {}
    void WriteDisplacementCard(const std::vector<double>& values) override { cards->push_back(values); }
    bool HadDisplacementCards() const override { return false; }
};

// One support node (internal 5, external 1005, superelement node 3) of pile 1;
// pile 1 of two elements, nodes 9, 10, 11 (external 1009..1011, superelement
// nodes 7, 8, 9), its local axes turned a quarter about global z: local x =
// global y, local y = -global x (columns of PILAX: the local axes in global
// components). The group transformation swaps nothing: NOTRAN set, except
// where the test says.
void Prepare(TavrinCommon& c) {
    c.JACK = 1;
    c.LVEC = 2;
    c.INCCNT = 3;
    c.NINCLV = 3;
    c.IEQRUN = 0;
    c.NOTRAN = 1;
    c.NCONN = 1;
    c.CONPIL = {1};
    c.CONNOD = {5};
    c.SUPNOD = {3};
    c.EXTNOD.resize(11);
    for (int n = 1; n <= 11; ++n) c.EXTNOD[n - 1] = 1000 + n;
    c.PILCON.resize(1);
    c.NELPIL = {2};
    c.PILNOD = {{9, 10, 11}};
    c.NODMAP = {{7, 8, 9}};
    c.UHACC = {{1, 2, 3, 4, 5, 6}};
    c.PILAX = {{0, 1, 0, -1, 0, 0, 0, 0, 1}};
    c.DSPACC = {{{1, 0, 0, 0, 1, 0}, {0, 2, 0, 0, 0, 3}, {0, 0, 4, 5, 0, 0}}};
}

}  // namespace

TEST(InterfaceFileDisplacements, ToTheSolverInGlobalAxes) {
    tavrintest::State s;
    TavrinCommon& c = *s.cmn;
    Prepare(c);
    std::vector<Transfer> sent;
    c.SCHUR = std::make_unique<Solver>(&sent);
    EXPECT_TRUE(TransferInterfaceFileDisplacements(c));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].node, 1005);
    EXPECT_EQ(sent[0].lc, 2);
    EXPECT_EQ(sent[0].d, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // local (1, 0, 0 | 0, 1, 0): global x = -local y, global y = local x.
    EXPECT_EQ(sent[1].node, 1009);
    EXPECT_EQ(sent[1].d, (std::vector<double>{0, 1, 0, -1, 0, 0}));
    EXPECT_EQ(sent[2].d, (std::vector<double>{-2, 0, 0, 0, 0, 3}));
    EXPECT_EQ(sent[3].node, 1011);
    EXPECT_EQ(sent[3].d, (std::vector<double>{0, 0, 4, 0, 5, 0}));
}

TEST(InterfaceFileDisplacements, ToTheMatrixInterfaceFileWithTheGroupTransformation) {
    // TRAMAT turns the group a half turn about x: T^T d negates y and z.
    tavrintest::State s;
    TavrinCommon& c = *s.cmn;
    Prepare(c);
    c.NOTRAN = 0;
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) c.TRAMAT(i, j) = i != j ? 0.0 : (i % 3 == 1 ? 1.0 : -1.0);
    }
    std::vector<std::vector<double>> cards;
    Print::ResultWriters::Of(c).Install(std::make_unique<Writer>(&cards));
    EXPECT_TRUE(TransferInterfaceFileDisplacements(c));
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0], (std::vector<double>{12, 1, 3, 2, 0, 6, 1, -2, -3, 4, -5, -6}));
    EXPECT_EQ(cards[1], (std::vector<double>{12, 1, 7, 2, 0, 6, 0, -1, 0, -1, 0, 0}));
    EXPECT_EQ(cards[3], (std::vector<double>{12, 1, 9, 2, 0, 6, 0, 0, -4, 0, -5, 0}));
}

TEST(InterfaceFileDisplacements, OnlyAtTheLastIncrementOutsideTheReanalysis) {
    for (const auto& [increment, reanalysis] : {std::pair{2, 0}, std::pair{3, 1}}) {
        tavrintest::State s;
        TavrinCommon& c = *s.cmn;
        Prepare(c);
        c.INCCNT = increment;
        c.IEQRUN = reanalysis;
        std::vector<Transfer> sent;
        c.SCHUR = std::make_unique<Solver>(&sent);
        EXPECT_TRUE(TransferInterfaceFileDisplacements(c));
        EXPECT_TRUE(sent.empty());
    }
}

TEST(InterfaceFileDisplacements, ARefusedTransferEndsTheRun) {
    // A pile node, and (checked the same way) a support node.
    for (std::int64_t refused : {1010, 1005}) {
        tavrintest::State s;
        TavrinCommon& c = *s.cmn;
        Prepare(c);
        std::vector<Transfer> sent;
        auto solver = std::make_unique<Solver>(&sent);
        solver->refuse = refused;
        c.SCHUR = std::move(solver);
        EXPECT_THROW(TransferInterfaceFileDisplacements(c), Common::FailedanalysisException);
        EXPECT_EQ(c.IERR, 0);  // the end report's final value
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find("ERROR: Failed transferring displacement record to Murlen for loadcase 2, external node " +
                           std::to_string(refused) + "\n"),
                  std::string::npos)
            << log;
    }
}

TEST(InterfaceFileDisplacements, WithoutJacketOnlyThePileNodes) {
    // JACK 0: no support-node record, one record per pile node.
    tavrintest::State s;
    TavrinCommon& c = *s.cmn;
    Prepare(c);
    c.JACK = 0;
    std::vector<std::vector<double>> cards;
    Print::ResultWriters::Of(c).Install(std::make_unique<Writer>(&cards));
    EXPECT_TRUE(TransferInterfaceFileDisplacements(c));
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0], (std::vector<double>{12, 1, 7, 2, 0, 6, 0, 1, 0, -1, 0, 0}));
    EXPECT_EQ(cards[2][2], 9.0);
}
