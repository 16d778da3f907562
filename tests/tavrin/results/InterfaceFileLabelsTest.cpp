// The load-vector label lines of the result print for interface-file piles:
// besides the code-check listing they go to the code-check table.
#include <gtest/gtest.h>

#include "PileResultPrintFixture.hpp"
#include "tavrin/results/PileResultPrint.hpp"
#include "tavrin/results/PileResultPrintForInterfaceFilePiles.hpp"
#include "tavrin/results/ResultWriters.hpp"

using printtest::Group;
using printtest::Labels;
using Lines = std::vector<std::string>;

namespace {

// The code-check listing and table of one print, the code-check writer
// keeping a table or not; the listing's output code 10 prints the
// conditions along the piles (piles 1 and 3 have elements).
struct Printed {
    std::string listing, table;
};

Printed PrintLabels(bool interfacePiles, bool keepsTable) {
    Group g;
    g.WithCodeCheck();
    static_cast<printtest::FakeCodeCheck&>(*Print::ResultWriters::UTLWRITER(*g.cmn)).csv = keepsTable;
    g.cmn->io.open(33, "TAVRIN_CODECHECK.csv").status("new");
    g.cmn->NURCHK = 1;
    g.cmn->IPRT3 = 10;
    if (interfacePiles) {
        PRT6_TBLN(*g.cmn);
    } else {
        PRT6(*g.cmn);
    }
    g.cmn->io.close(33);
    return {g.CodeCheckListing(), testsupport::ReadFile("TAVRIN_CODECHECK.csv")};
}

}  // namespace

TEST(InterfaceFileLabels, TheLabelLinesGoToTheCodeCheckTableToo) {
    Lines twice = Labels();
    for (const auto& line : Labels()) twice.push_back(line);
    const Printed p = PrintLabels(true, true);
    EXPECT_EQ(tavrintest::Lines(p.listing), twice);
    EXPECT_EQ(tavrintest::Lines(p.table), twice);
}

// Without a table, and for piles from the pile data file, only the listing
// gets them.
TEST(InterfaceFileLabels, OnlyTheListingWithoutTableOrForPileDataFilePiles) {
    struct Case {
        bool interfacePiles, keepsTable;
    };
    for (const Case k : {Case{true, false}, Case{false, true}}) {
        const Printed p = PrintLabels(k.interfacePiles, k.keepsTable);
        EXPECT_EQ(tavrintest::Lines(p.listing).size(), 2 * Labels().size()) << k.interfacePiles;
        EXPECT_EQ(p.table, "") << k.interfacePiles;
    }
}
