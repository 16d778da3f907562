#pragma once
// A small pile group after a converged increment, for the tests of the pile
// result print: pile 1 in compression (two elements, turned about the
// vertical), pile 2 a dummy pile head, pile 3 in tension (two elements, tied
// to pile 1, tip code 1). The result writers are recording stand-ins.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../TavrinTestState.hpp"
#include "common/FemRuntime.hpp"
#include "tavrin/results/IAxialCapacityLogger.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/IPileUtilizationWriter.hpp"
#include "tavrin/results/ResultWriters.hpp"

namespace printtest {

using Calls = std::shared_ptr<std::vector<std::string>>;

struct FakeEquivalentStiffness final : Print::IEquivalenStiffnesswriter {
    Calls calls;
    explicit FakeEquivalentStiffness(Calls c) : calls(std::move(c)) {}
    int SelectCalibrationPile() const override { return -1; }
    void WriteEquivalentStiffness() override { calls->push_back("WriteEquivalentStiffness"); }
    int GetUnit() const override { return 28; }
};

struct FakeMatrixFile final : Print::IMatrixInterfaceFileWriter {
    Calls calls;
    std::shared_ptr<std::vector<std::vector<double>>> cards = std::make_shared<std::vector<std::vector<double>>>();
    explicit FakeMatrixFile(Calls c) : calls(std::move(c)) {}
    void WriteDisplacementHeader(std::int64_t, std::int64_t) override {}
    void WriteDisplacementCard(const std::vector<double>& values) override {
        calls->push_back("WriteDisplacementCard");
        cards->push_back(values);
    }
    bool HadDisplacementCards() const override { return false; }
};

struct FakeCodeCheck final : Print::IPileUtilizationWriter {
    Calls calls;
    TavrinCommon& cmn;
    FakeCodeCheck(Calls c, TavrinCommon& state) : calls(std::move(c)), cmn(state) {}
    void WriteHeader(int pile) override { calls->push_back("WriteHeader " + std::to_string(pile)); }
    void WriteNodeLine(int, int) override {}
    // Records the end and the utilisation the member check left behind.
    void WriteNodeResults(int pile, int node, bool lowerEnd) override {
        std::ostringstream s;
        s << "WriteNodeResults " << pile << " " << node << " " << (lowerEnd ? "lower" : "upper") << " "
          << cmn.CodeCheckResult(10);
        calls->push_back(s.str());
    }
    void WriteSummaryTitle() override {}
    void WriteSummaryHeader(int) override {}
    void WriteSummaryLine(int) override {}
    void WriteMaximumSummaryTitle() override {}
    void WriteMaximumSummaryHeader() override {}
    void WriteMaximumSummaryLine(int, int) override {}
    int GetUnit(bool table) const override { return table ? 33 : 32; }
    bool HasCsv() const override { return csv; }
    bool csv = false;  // keeps the comma-separated table (unit 33)
};

struct FakeCapacityLogger final : Print::IAxialCapacityLogger {
    Calls calls;
    explicit FakeCapacityLogger(Calls c) : calls(std::move(c)) {}
    void AddCapacities(Print::PileHeadRecord& h, Print::CapacityRecord& comp, Print::CapacityRecord& tens,
                       int pile) override {
        std::ostringstream s;
        s << "AddCapacities " << pile << " head " << h.axialDisplacement << " " << h.axialRotation << " "
          << h.lateralDisplacement << " " << h.lateralRotation << " comp " << comp.capacity << " " << comp.force
          << " " << comp.factorOfSafety << " " << comp.loadVector << " tens " << tens.capacity << " " << tens.force
          << " " << tens.factorOfSafety << " " << tens.loadVector;
        calls->push_back(s.str());
    }
    void WriteReport() override {}
};

inline std::string Padded(const std::string& s, std::size_t n) { return Common::Padded(s, n); }

// The label lines of one listing heading of the group: a blank line and the
// label, for the pile-head load file's label and the superstructure's.
inline std::vector<std::string> Labels() {
    return {"", " " + Padded("LABEL FROM THE PILE-HEAD LOAD FILE", 80), "", " " + Padded("SUPERSTRUCTURE LOAD VECTOR 1", 80)};
}

struct Group : tavrintest::State {
    Calls calls = std::make_shared<std::vector<std::string>>();
    FakeMatrixFile* matrixFile = nullptr;

    Group() {
        TavrinCommon& c = *cmn;
        c.NPAGE = 1;  // the title page was written earlier
        c.TITLE = "PILE GROUP TEST";
        c.PI = 4.0 * std::atan(1.0);
        c.EPS = 1.0e-6;
        c.IREV = 5;
        c.NURCHK = 0;
        c.FRCFAC = 1.0;
        c.LOAPIL = 1;
        c.VECLAB(1) = "LABEL FROM THE PILE-HEAD LOAD FILE";
        c.VECLAB(2) = "SUPERSTRUCTURE LOAD VECTOR 1";
        c.NUMVEC = 2;
        c.LVEC = 1;
        c.INCCNT = 2;
        c.NINCLV = 2;
        c.VECNAM = {"LC1", "LC2"};
        c.CCMAX.assign(2, {});
        c.NOTRAN = 1;

        // Cross-section type 1: D 1.0, t 0.025, A 1/16, W 1/32, fy 2.5e8,
        // E 2.1e11 (EA and EI not given).
        c.NCRS = 1;
        c.CRSEC.assign(1, {});
        c.CRSEC[0][0] = 1.0;
        c.CRSEC[0][1] = 0.025;
        c.CRSEC[0][2] = 0.0625;
        c.CRSEC[0][3] = 0.03125;
        c.CRSEC[0][11] = 2.5e8;
        c.CRSEC[0][12] = 2.1e11;
        c.NSUBS = {1};
        c.SUBS.assign(1, {});

        c.NPH = 3;
        c.NELPIL = {2, 0, 2};
        c.MASPIL = {0, 2, 1};
        c.ITIP = {0, 0, 1};
        c.XNOD = {{0, 0, 0}, {4.0}, {3, 3, 3}};
        c.YNOD = {{0, 0, 0}, {0.0}, {0, 0, 0}};
        c.ZNOD = {{0, 10, 20}, {0.0}, {0, 15, 30}};
        c.LAYNOD = {{1, 1, 2}, {1}, {1, 2, 2}};
        c.DIANOD = {{1, 1, 2}, {1}, {1, 1, 1}};
        c.ELTYP = {{1, 1}, {}, {1, 1}};
        c.DIAEL = {{2.0, 2.0}, {}, {1.0, 1.0}};
        c.ELSTRN = {{0, 0}, {}, {0, 0}};
        // Pile 1 turned 90 degrees about z: local x is global y, local y is
        // global -x (PILAX column-major, columns the local axes).
        c.PILAX = {{0, 1, 0, -1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};

        // End forces, component c at end e in slot 6(e-1)+c.
        c.FELACC = {{{1000, -2000, 1.0e6, 3.0e5, 4.0e5, 500, 800, -1500, 1.1e6, 1.5e5, 2.0e5, 400},
                     {800, -1500, 1.1e6, 1.5e5, 2.0e5, 400, 600, -1000, 1.2e6, 0, 0, 300}},
                    {},
                    {{-10, 20, -5.0e4, 1.0e4, 0, -5, -5, 10, -4.0e4, 5.0e3, 0, -4},
                     {-5, 10, -4.0e4, 5.0e3, 0, -4, 0, 0, -3.0e4, 0, 0, 0}}};
        c.DSPACC = {{{0.01, 0.02, 0.005, 0.001, -0.002, 0.0005},
                     {0.004, 0.008, 0.004, 0.0005, -0.001, 0.0004},
                     {0, 0, 0.003, 0, 0, 0.0003}},
                    {{0, 0, 0, 0, 0, 0}},
                    {{0.002, -0.001, -0.003, 0.0002, 0.0001, -0.0001},
                     {0.001, 0, -0.002, 0, 0, 0},
                     {0, 0, -0.001, 0, 0, 0}}};
        c.SDSACC = {{{0.001, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
        c.SREAC = {{{4000, -2000, 1000, 50}, {2000, -1000, 500, 20}, {0, 0, 800, 10}},
                   {{0, 0, 0, 0}},
                   {{100, 200, -300, 5}, {50, 0, -200, 0}, {0, 0, -100, 0}}};
        c.KPYA = {{1.5e6, 1.2e6, 1.0e6}, {0}, {1.0e6, 1.0e6, 1.0e6}};
        c.KPYC = {{1.4e6, 1.1e6, 0.9e6}, {0}, {9.0e5, 9.0e5, 9.0e5}};
        c.KTZ = {{2.5e5, 2.0e5, 1.5e5}, {0}, {1.0e5, 1.0e5, 1.0e5}};
        c.TIPSPR = {{0, 7.5e5, 0, 0, 0, 0}, {}, {0, 5.0e5, 0, 0, 0, 0}};
        c.UHACC = {{0.02, -0.01, 0.005, 0.001, 0.002, 0.0005}, {0.1, 0, 0, 0, 0, 0}, {0.001, 0.002, -0.003, 0, 0, 0}};
        c.PILCAP.assign(3, {});
        c.PILCAP[0][5] = 8.0e6;  // resulting capacities in compression and tension
        c.PILCAP[0][6] = 5.0e6;
        c.PILCAP[2][5] = 6.0e6;
        c.PILCAP[2][6] = 2.0e5;
        // Head stiffness of pile 1: term (r, c) = (10 r + c) 1e5, load
        // correction 100 r; pile 2 a diagonal 5e8; pile 3 zero.
        c.SHEAD.assign(3, {});
        c.LHEAD.assign(3, {});
        for (int r = 1; r <= 6; ++r) {
            for (int k = 1; k <= 6; ++k) c.SHEAD[0][std::size_t((r - 1) + 6 * (k - 1))] = (10 * r + k) * 1.0e5;
            c.LHEAD[0][std::size_t(r - 1)] = 100.0 * r;
            c.SHEAD[1][std::size_t((r - 1) * 7)] = 5.0e8;
        }
        c.PILNAM.resize(3);
        c.PILNAM[0] = "P1";
        c.PILNAM[1] = "P2";
        c.PILNAM[2] = "P3";
    }

    void WithWriters() {
        auto m = std::make_unique<FakeMatrixFile>(calls);
        matrixFile = m.get();
        Print::ResultWriters::Of(*cmn).Install(std::move(m));
        Print::ResultWriters::Of(*cmn).Install(std::make_unique<FakeCapacityLogger>(calls));
        Print::ResultWriters::Of(*cmn).Install(std::make_unique<FakeEquivalentStiffness>(calls));
    }

    // Code checks asked for: the code-check listing on unit 32.
    void WithCodeCheck() {
        cmn->CCHECK = 1;
        cmn->MISC(12) = 1;
        cmn->io.open(32, "TAVRIN_CODECHECK.LIS").status("new");
        Print::ResultWriters::Of(*cmn).Install(std::make_unique<FakeCodeCheck>(calls, *cmn));
    }

    std::string CodeCheckListing() {
        cmn->io.close(32);
        return testsupport::ReadFile("TAVRIN_CODECHECK.LIS");
    }
};

// The listing's lines with every page header (the page eject "1", the
// version and time line, a blank line and the title line) as "<page>".
inline std::vector<std::string> ListingLines(const std::string& text) {
    const auto all = tavrintest::Lines(text);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k] == "1" && k + 3 < all.size() && all[k + 1].rfind(" TAVRIN Output", 0) == 0) {
            out.push_back("<page>");
            k += 3;
            continue;
        }
        out.push_back(all[k]);
    }
    return out;
}

inline std::string B(int n) { return std::string(std::size_t(n), ' '); }

}  // namespace printtest
