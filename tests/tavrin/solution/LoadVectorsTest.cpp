// The load vectors: the pile-head load file read into the state, its errors,
// the tied piles' loads at their masters and the keep code.
#include <cmath>
#include <gtest/gtest.h>

#include "LoadLoopFixture.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/LoadVectors.hpp"
#include "tavrin/solution/Superstructure.hpp"

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;
using looptest::Group;

namespace {

struct Record {
    int pile;
    std::array<double, 6> loads;
};

// One block per vector: label, count, records.
void WriteLoads(const std::vector<std::vector<Record>>& vectors, int countOffset = 0) {
    auto w = BinaryFortranWriter::Create("LOAD.09");
    int v = 0;
    for (const auto& records : vectors) {
        const std::string label = "Vector " + std::to_string(++v);
        BinaryFortranRecord(*w).Add(std::string(label + std::string(80 - label.size(), ' ')), 80);
        BinaryFortranRecord(*w).Add(static_cast<std::int32_t>(records.size()) + countOffset);
        for (const auto& r : records) {
            BinaryFortranRecord rec(*w);
            rec.Add(static_cast<std::int32_t>(r.pile));
            for (double x : r.loads) rec.Add(x);
        }
    }
}

// One vector whose record `odd` (-1: the count record) holds `values`
// reals (the pile records) or that many extra integers (the count record)
// instead of what the others hold.
void WriteLoadRecords(const std::vector<Record>& records, int odd, int values) {
    auto w = BinaryFortranWriter::Create("LOAD.09");
    BinaryFortranRecord(*w).Add(std::string(80, ' '), 80);
    {
        BinaryFortranRecord count(*w);
        count.Add(static_cast<std::int32_t>(records.size()));
        if (odd == -1)
            for (int k = 1; k < values; ++k) count.Add(static_cast<std::int32_t>(0));
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        BinaryFortranRecord rec(*w);
        rec.Add(static_cast<std::int32_t>(records[i].pile));
        const int n = static_cast<int>(i) == odd ? values : 6;
        for (int k = 0; k < n; ++k) rec.Add(k < 6 ? records[i].loads[static_cast<std::size_t>(k)] : 0.0);
    }
}

// Load vector 1 of one increment, keep code 0 and the load multiplier 2.
void OneVectorOfOneIncrement(TavrinCommon& c) {
    c.NUMVEC = 1;
    c.NUMINC = {1};
    c.KEEP = {0};
    c.VECFAC = {{2.0, 1.0, 1.0}};
    c.LVEC = 1;
}

struct Piles : Group {
    Piles() {
        auto& c = this->c();
        Pile(0.0, 0.0, 4);
        Pile(3.0, -2.0, 4);
        c.LOAPIL = 1;
        c.NLPH = 2;
        c.NUMVEC = 2;
        c.NUMINC = {2, 1};
        c.KEEP = {0, 1};
        c.VECFAC = {{2.0, 1.0, 1.0}, {1.0, 1.0, 1.0}};
        c.LVEC = 1;
    }
    std::shared_ptr<BinaryFortranReader> Reader() { return std::make_shared<BinaryFortranReader>("LOAD.09"); }
};

}  // namespace

TEST(LoadVectors, PileHeadLoadFileIntoTheStateTimesTheMultiplier) {
    Piles m;
    auto& c = m.c();
    WriteLoads({{{2, {1, 2, 3, 4, 5, 6}}, {1, {-1, 0, 10, 0, 0, 0}}}, {{1, {7, 0, 0, 0, 0, 0}}, {2, {0, 0, 0, 0, 0, 8}}}});
    const auto reader = m.Reader();
    c.UHACC[0] = {1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(LOAD(c, 1, reader));
    EXPECT_EQ(c.NINCLV, 2);
    EXPECT_EQ(c.VFLOAD, 2.0);
    EXPECT_EQ(c.PHEAD[1], (TavrinCommon::Real6{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(c.PHEAD[0], (TavrinCommon::Real6{-2, 0, 20, 0, 0, 0}));
    EXPECT_EQ(std::string(c.VECLAB(1).elems, 8), "Vector 1");
    EXPECT_EQ(c.UHACC[0], (TavrinCommon::Real6{}));  // keep code 0
    // Vector 2 keeps the resulting head values.
    c.UHACC[0] = {1, 1, 1, 1, 1, 1};
    c.LVEC = 2;
    ASSERT_TRUE(LOAD(c, 0, reader));
    EXPECT_EQ(c.PHEAD[0], (TavrinCommon::Real6{7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.UHACC[0], (TavrinCommon::Real6{1, 1, 1, 1, 1, 1}));
    const std::string lis = m.Listing();
    EXPECT_NE(lis.find(" FIXED INTERFACE LOAD VECTOR"), std::string::npos);
    EXPECT_NE(lis.find(" LOAD VECTOR LABEL (NOBRAK) : Vector 1"), std::string::npos);
    // Sum with respect to the origin: Fz 6 at (3, -2) and 20 at (0, 0);
    // Mx = 8 + y Fz - z Fy = 8 - 12, My = 10 + z Fx - x Fz = 10 - 18, Mz =
    // 12 + x Fy - y Fx = 12 + 12 + 4.
    EXPECT_NE(lis.find("\n       0.000E+00  4.000E+00  2.600E+01 -4.000E+00 -8.000E+00  2.800E+01\n"), std::string::npos)
        << lis;
}

// The vector's block names the labels it has: the "LOAD.09" label of a
// vector that has one (kept for the capacity report too), no line for a
// blank label, and no superstructure line without a superstructure.
TEST(LoadVectors, LabelLinesOnlyForTheLabelsAVectorHas) {
    const std::string dashes = " " + std::string(24, '-');
    const std::string increments = "\n\n NUMBER OF LOAD INCREMENTS =      2\n";
    {
        Piles m;
        auto& c = m.c();
        WriteLoads({{{1, {}}, {2, {}}}});
        ASSERT_TRUE(LOAD(c, 1, m.Reader()));
        const std::string lis = m.Listing();
        EXPECT_NE(lis.find(" LOAD VECTOR NUMBER =    1\n" + dashes + "\n\n LOAD VECTOR LABEL (NOBRAK) : Vector 1" +
                           std::string(72, ' ') + increments),
                  std::string::npos)
            << lis;
        EXPECT_EQ(lis.find("LOAD VECTOR LABEL (JACKET)"), std::string::npos) << lis;
        ASSERT_EQ(c.VECLBN.size(), 1u);
        EXPECT_EQ(c.VECLBN[0], "Vector 1" + std::string(72, ' '));
    }
    {
        Piles m;
        auto& c = m.c();
        WriteLoadRecords({{1, {}}, {2, {}}}, -2, 6);
        ASSERT_TRUE(LOAD(c, 1, m.Reader()));
        const std::string lis = m.Listing();
        EXPECT_NE(lis.find(" LOAD VECTOR NUMBER =    1\n" + dashes + increments), std::string::npos) << lis;
        EXPECT_EQ(lis.find("LOAD VECTOR LABEL"), std::string::npos) << lis;
        ASSERT_EQ(c.VECLBN.size(), 1u);
        EXPECT_EQ(c.VECLBN[0].find_first_not_of(' '), std::string::npos);
    }
}

TEST(LoadVectors, BadPileHeadLoadFileStopsTheRun) {
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* message;
    };
    const Case cases[] = {
        {"count", [] { WriteLoads({{{1, {}}, {2, {}}}}, 1); }, " NL9,NLPH=    3    2"},
        {"pile number", [] { WriteLoads({{{1, {}}, {3, {}}}}); }, " NP,NPH=    3    2"},
        {"pile number zero", [] { WriteLoads({{{0, {}}, {1, {}}}}); }, " NP,NPH=    0    2"},
        {"end of file", [] { WriteLoads({}); }, " **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\""},
        {"count beyond the records of the file", [] { WriteLoads({{{1, {}}}}, 1); },
         " **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\""},
        {"short last record", [] { WriteLoadRecords({{1, {1, 2, 3, 4, 5, 6}}, {2, {1, 2, 3, 4, 5, 6}}}, 1, 3); },
         " **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\""},
        // A record of other than one pile number and six loads: read whole,
        // the loads would run into the next record.
        {"short record", [] { WriteLoadRecords({{1, {1, 2, 3, 4, 5, 6}}, {2, {1, 2, 3, 4, 5, 6}}}, 0, 3); },
         " **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\""},
        {"long record", [] { WriteLoadRecords({{1, {1, 2, 3, 4, 5, 6}}, {2, {1, 2, 3, 4, 5, 6}}}, 0, 8); },
         " **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\""},
        {"count record of two integers", [] { WriteLoadRecords({{1, {}}, {2, {}}}, -1, 6); },
         " **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\""},
        {"load that is not a number", [] { WriteLoads({{{1, {0, 0, std::nan(""), 0, 0, 0}}, {2, {}}}}); },
         " **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\""},
        {"infinite load", [] { WriteLoads({{{1, {}}, {2, {0, HUGE_VAL, 0, 0, 0, 0}}}}); },
         " **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\""},
    };
    for (const Case& k : cases) {
        Piles m;
        k.write();
        EXPECT_THROW(LOAD(m.c(), 0, m.Reader()), Common::FailedanalysisException) << k.name;
        const std::string log = m.RunLog();
        EXPECT_NE(log.find(k.message), std::string::npos) << k.name << "\n" << log;
        EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos) << k.name;
    }
    // No reader at all.
    Piles m;
    EXPECT_THROW(LOAD(m.c(), 0, nullptr), Common::FailedanalysisException);
}

// A load that is no finite number is named by its file, vector, pile and
// component before the read error.
TEST(LoadVectors, LoadThatIsNoNumberIsNamed) {
    struct Case {
        int vector;
        std::vector<std::vector<Record>> loads;
        const char* message;
    };
    const Case cases[] = {
        {1, {{{1, {0, 0, std::nan(""), 0, 0, 0}}, {2, {}}}},
         "\n **** SR/LOAD : FILE \"LOAD.09\", LOAD VECTOR    1, PILE    1, LOAD 3 =      NaN: NO FINITE NUMBER\n"},
        {2, {{{2, {0, 0, 0, 0, 0, -HUGE_VAL}}, {1, {}}}},
         "\n **** SR/LOAD : FILE \"LOAD.09\", LOAD VECTOR    2, PILE    2, LOAD 6 =-Infinity: NO FINITE NUMBER\n"},
    };
    for (const Case& k : cases) {
        Piles m;
        m.c().LVEC = k.vector;
        WriteLoads(k.loads);
        EXPECT_THROW(LOAD(m.c(), 0, m.Reader()), Common::FailedanalysisException);
        const std::string log = m.RunLog();
        EXPECT_NE(log.find(k.message), std::string::npos) << log;
    }
}

// A finite load that the load vector multiplier (2 for vector 1 of the
// fixture) takes beyond 1e100 in magnitude is named like one that is no
// number; 5e99 times 2 is the double of 1e100 and is kept.
TEST(LoadVectors, LoadBeyondTheBoundAfterItsMultiplierIsNamed) {
    struct Case {
        double load;
        int component;
        const char* message;
    };
    const Case cases[] = {
        {1e308, 1,
         "\n **** SR/LOAD : FILE \"LOAD.09\", LOAD VECTOR    1, PILE    2, LOAD 1 =  1.0000+308\n"
         " TIMES THE LOAD VECTOR MULTIPLIER  2.0000E+00 IS BEYOND 1.0E+100 IN MAGNITUDE\n"},
        {-6e99, 5,
         "\n **** SR/LOAD : FILE \"LOAD.09\", LOAD VECTOR    1, PILE    2, LOAD 5 = -6.0000E+99\n"
         " TIMES THE LOAD VECTOR MULTIPLIER  2.0000E+00 IS BEYOND 1.0E+100 IN MAGNITUDE\n"},
    };
    for (const Case& k : cases) {
        Piles m;
        std::array<double, 6> loads{};
        loads[static_cast<std::size_t>(k.component - 1)] = k.load;
        WriteLoads({{{1, {}}, {2, loads}}});
        EXPECT_THROW(LOAD(m.c(), 0, m.Reader()), Common::FailedanalysisException);
        const std::string log = m.RunLog();
        const std::size_t at = log.find(k.message);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_NE(log.find(" FILE \"LOAD.09\", LOAD VECTOR     1, RECORD     4 OF THE VECTOR: THE LOADS OF LOADED PILE 2\n",
                           at),
                  std::string::npos)
            << log;
    }
    Piles m;
    WriteLoads({{{1, {}}, {2, {0, 0, -5e99, 0, 0, 0}}}});
    ASSERT_TRUE(LOAD(m.c(), 0, m.Reader()));
    EXPECT_EQ(m.c().PHEAD[1][2], -1e100);
}

// Each message about the pile-head load file is followed by the file, the
// load vector and the record of the vector where the reading stopped; a
// pile named twice in one vector is refused (only its later loads were
// kept: 23 of the 28 written).
TEST(LoadVectors, LoadFileMessagesNameTheVectorAndTheRecord) {
    struct Case {
        const char* name;
        std::vector<std::vector<Record>> vectors;
        int countOffset;
        const char* message;
        const char* place;
    };
    const Case cases[] = {
        {"no vector", {}, 0, " **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\"",
         " FILE \"LOAD.09\", LOAD VECTOR     1, RECORD     1 OF THE VECTOR: THE LABEL\n"},
        {"count", {{{1, {}}, {2, {}}}}, 1, " NL9,NLPH=    3    2",
         " FILE \"LOAD.09\", LOAD VECTOR     1, RECORD     2 OF THE VECTOR: THE NUMBER OF LOADED PILES\n"},
        {"count beyond the records", {{{1, {}}}}, 1, " **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\"",
         " FILE \"LOAD.09\", LOAD VECTOR     1, RECORD     4 OF THE VECTOR: THE LOADS OF LOADED PILE 2\n"},
        {"pile number", {{{1, {}}, {3, {}}}}, 0, " NP,NPH=    3    2",
         " FILE \"LOAD.09\", LOAD VECTOR     1, RECORD     4 OF THE VECTOR: THE LOADS OF LOADED PILE 2\n"},
        {"pile twice", {{{2, {0, 0, 5, 0, 0, 0}}, {2, {0, 0, 23, 0, 0, 0}}}}, 0,
         " ID = 822\n NP,VECTOR=    2    1\n Explanation     : Pile number read twice in one load vector\n"
         "                   of file \"LOAD.09\"\n",
         " FILE \"LOAD.09\", LOAD VECTOR     1, RECORD     4 OF THE VECTOR: THE LOADS OF LOADED PILE 2\n"},
    };
    for (const Case& k : cases) {
        Piles m;
        WriteLoads(k.vectors, k.countOffset);
        EXPECT_THROW(LOAD(m.c(), 0, m.Reader()), Common::FailedanalysisException) << k.name;
        const std::string log = m.RunLog();
        const std::size_t at = log.find(k.message);
        EXPECT_NE(at, std::string::npos) << k.name << "\n" << log;
        EXPECT_NE(log.find(k.place, at), std::string::npos) << k.name << "\n" << log;
    }
    // The second vector names the first pile twice.
    Piles m;
    auto& c = m.c();
    WriteLoads({{{1, {}}, {2, {}}}, {{1, {}}, {1, {}}}});
    const auto reader = m.Reader();
    ASSERT_TRUE(LOAD(c, 0, reader));
    c.LVEC = 2;
    EXPECT_THROW(LOAD(c, 0, reader), Common::FailedanalysisException);
    const std::string log = m.RunLog();
    EXPECT_NE(log.find(" NP,VECTOR=    1    2\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" FILE \"LOAD.09\", LOAD VECTOR     2, RECORD     4 OF THE VECTOR: THE LOADS OF LOADED PILE 2\n"),
              std::string::npos)
        << log;
}

TEST(LoadVectors, TiedPileLoadsMoveToTheMasterOverTheFullOffset) {
    Piles m;
    auto& c = m.c();
    // Pile 2 tied to pile 1; pile 2's head 1 below and at (3, -2).
    c.MASPIL[1] = 1;
    c.IDUMMY = 1;
    c.ZNOD[1][0] = 1.0;
    WriteLoads({{{1, {}}, {2, {1, 2, 3, 0, 0, 0}}}});
    ASSERT_TRUE(LOAD(c, 0, m.Reader()));
    // F = 2 (1, 2, 3) at r = (3, -2, 1) from the master: M = r x F.
    EXPECT_EQ(c.PHEAD[0][0], 2.0);
    EXPECT_EQ(c.PHEAD[0][2], 6.0);
    EXPECT_EQ(c.PHEAD[0][3], -2.0 * 6.0 - 1.0 * 4.0);
    EXPECT_EQ(c.PHEAD[0][4], 1.0 * 2.0 - 3.0 * 6.0);
    EXPECT_EQ(c.PHEAD[0][5], 3.0 * 4.0 + 2.0 * 2.0);
    EXPECT_EQ(c.PHEAD[1], (TavrinCommon::Real6{}));
}

TEST(LoadVectors, NoLoadedPileHeadIsAnEmptyVectorWithoutPrint) {
    Piles m;
    m.c().NLPH = 0;
    m.c().LOAPIL = 0;
    EXPECT_FALSE(LOAD(m.c(), 1, nullptr));
    EXPECT_EQ(m.Listing().find("LOAD VECTOR"), std::string::npos);
}

// With "LOAD.09" its count of loaded piles is compared with NLPH also when
// NLPH is 0: loads of the file are never left unread. A file of no loaded
// pile gives an empty vector.
TEST(LoadVectors, LoadFileIsReadAndCountedWhenNoPileHeadIsLoaded) {
    {
        Piles m;
        m.c().NLPH = 0;
        WriteLoads({{{1, {0, 0, 5, 0, 0, 0}}, {2, {}}}});
        EXPECT_THROW(LOAD(m.c(), 0, m.Reader()), Common::FailedanalysisException);
        const std::string log = m.RunLog();
        EXPECT_NE(log.find(" ID = 820\n NL9,NLPH=    2    0\n"), std::string::npos) << log;
    }
    Piles m;
    m.c().NLPH = 0;
    WriteLoads({{}});
    EXPECT_FALSE(LOAD(m.c(), 0, m.Reader()));
    EXPECT_EQ(m.c().PHEAD[0], (TavrinCommon::Real6{}));
}

namespace {

// Three piles under a superstructure of three support joints, each joint
// loaded in load vector 1: joint k with Fx = 1000 k, Fz = 10000 and Mz = k.
struct ThreeJoints : Group {
    struct Loads final : InterfaceEquations::ISuperstructure {
        bool solver = false;
        bool FromSolver() const override { return solver; }
        std::vector<double> StiffnessBlock(int, int, bool&, int&, int&) override { return {}; }
        std::vector<double> Load(int k, int v, int& node) override {
            node = 10 + k;
            if (v != 1) return {};
            return {1.0e3 * k, 0.0, 1.0e4, 0.0, 0.0, static_cast<double>(k)};
        }
    };
    std::shared_ptr<Loads> sup = std::make_shared<Loads>();
    explicit ThreeJoints(bool solver) {
        auto& c = this->c();
        Pile(0.0, 0.0, 4);
        Pile(10.0, 0.0, 4);
        Pile(0.0, 10.0, 4);
        sup->solver = solver;
        c.SUPERSTRUCTURE = sup;
        c.JACK = 1;
        c.NCONN = 3;
        c.CONPIL = {1, 2, 3};
        c.SUPNOD = {11, 12, 13};
        c.NOTRAN = 1;
        OneVectorOfOneIncrement(c);
    }
};

}  // namespace

// Every support joint's load reaches its pile head whatever NLPH counts
// (NLPH counts the pile heads of "LOAD.09"), on the solver's route and on
// the matrix interface file's, with and without "LOAD.09": the loads sum to
// the superstructure's (6000 across, 30000 down, times the multiplier 2)
// plus the file's. NLPH 0 with the superstructure alone is a loaded vector.
TEST(LoadVectors, EverySupportJointIsLoadedWhateverTheCountOfLoadedPileHeads) {
    for (const bool solver : {false, true}) {
        for (const bool file : {false, true}) {
            for (int nlph = 0; nlph <= 3; ++nlph) {
                ThreeJoints m(solver);
                auto& c = m.c();
                c.NLPH = nlph;
                c.LOAPIL = file ? 1 : 0;
                std::vector<Record> records;
                for (int p = 1; p <= nlph; ++p) records.push_back({p, {0.0, 100.0, 0.0, 0.0, 0.0, 0.0}});
                std::shared_ptr<BinaryFortranReader> reader;
                if (file) {
                    WriteLoads({records});
                    reader = std::make_shared<BinaryFortranReader>("LOAD.09");
                }
                const std::string what = std::string(solver ? "solver" : "matrix file") + (file ? ", LOAD.09" : "") +
                                         ", NLPH " + std::to_string(nlph);
                ASSERT_TRUE(LOAD(c, 1, reader)) << what;
                double sum[6] = {};
                for (int p = 1; p <= 3; ++p) {
                    const auto& h = c.PHEAD[static_cast<std::size_t>(p - 1)];
                    EXPECT_EQ(h[0], 2.0e3 * p) << what << " pile " << p;
                    EXPECT_EQ(h[2], 2.0e4) << what << " pile " << p;
                    EXPECT_EQ(h[5], 2.0 * p) << what << " pile " << p;
                    EXPECT_EQ(h[1], file && p <= nlph ? 200.0 : 0.0) << what << " pile " << p;
                    for (int k = 0; k < 6; ++k) sum[k] += h[static_cast<std::size_t>(k)];
                }
                EXPECT_EQ(sum[0], 1.2e4) << what;
                EXPECT_EQ(sum[2], 6.0e4) << what;
                EXPECT_EQ(sum[1], file ? 200.0 * nlph : 0.0) << what;
                const std::string lis = m.Listing();
                EXPECT_NE(lis.find(" FIXED INTERFACE LOAD VECTOR"), std::string::npos) << what;
            }
        }
    }
}

TEST(LoadVectors, PointForceWithoutLoadedPileHeadsIsAVectorOfItsOwn) {
    // The point forces load every vector: one without loaded pile heads is
    // not empty, and its block with the multipliers is on the listing.
    Piles m;
    auto& c = m.c();
    c.NLPH = 0;
    c.LOAPIL = 0;
    c.IFRC = 1;
    c.PTFRC = {{{3.0}, {0.0}, {5.0}, {5.0e5}, {0.0}, {0.0}}};
    EXPECT_TRUE(LOAD(c, 1, nullptr));
    const std::string lis = m.Listing();
    EXPECT_NE(lis.find(" LOAD VECTOR NUMBER =    1"), std::string::npos) << lis;
    EXPECT_NE(lis.find(" POINT FORCE MULTIPLIER    ="), std::string::npos) << lis;
}

// The fixed interface load vector of the listing: the heading, one line per
// pile, a line holding one blank after every fifth pile, then the sum. Six
// piles with Fz = p, times the load vector multiplier 2.
TEST(LoadVectors, FixedInterfaceLoadVectorLayout) {
    Group m;
    auto& c = m.c();
    std::vector<Record> records;
    for (int p = 1; p <= 6; ++p) {
        m.Pile(10.0 * p, 0.0, 4);
        records.push_back({p, {0, 0, double(p), 0, 0, 0}});
    }
    c.LOAPIL = 1;
    c.NLPH = 6;
    OneVectorOfOneIncrement(c);
    WriteLoads({records});
    ASSERT_TRUE(LOAD(c, 1, std::make_shared<BinaryFortranReader>("LOAD.09")));
    const std::string zero = "  0.000E+00";
    auto line = [&](int p, const char* fz) {
        return "   " + std::to_string(p) + " " + zero + zero + fz + zero + zero + zero + "\n";
    };
    const std::string expected =
        "\n\n FIXED INTERFACE LOAD VECTOR\n ***************************\n\n"
        "  PILE     X          Y          Z         XX         YY         ZZ\n \n" +
        line(1, "  2.000E+00") + line(2, "  4.000E+00") + line(3, "  6.000E+00") + line(4, "  8.000E+00") +
        line(5, "  1.000E+01") + " \n" + line(6, "  1.200E+01") +
        "\n       SUM OF FIXED FORCES AND MOMENTS WITH RESPECT TO ORIGIN\n";
    const std::string lis = m.Listing();
    EXPECT_NE(lis.find(expected), std::string::npos) << lis;
}
