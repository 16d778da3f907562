// The program's own lengths and forces: one table, each value times the unit
// factors of its dimension, and the reference of the input listing the same
// table.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace {

using UnitScaled::Value;

// The table as the reference writes it.
std::vector<std::string> TableRows() {
    std::vector<std::string> rows = {"| value | at factors 1 | times |", "| --- | --- | --- |"};
    for (std::size_t i = 0; i < UnitScaled::TableSize(); ++i) {
        const UnitScaled::Entry& e = UnitScaled::Table()[i];
        const char* times = e.dimension == UnitScaled::Dimension::Length  ? "LENFAC"
                            : e.dimension == UnitScaled::Dimension::Force ? "FRCFAC"
                                                                          : "FRCFAC × LENFAC";
        rows.push_back(std::string("| ") + e.what + " | " + e.written + " | " + times + " |");
    }
    return rows;
}

// The lines between the reference's markers, without their indent.
std::vector<std::string> ReferenceRows() {
    const char* root = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/docs/TAVRIN.INP.md");
    std::vector<std::string> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        const std::string text = first == std::string::npos ? "" : line.substr(first);
        if (text == "<!-- unit-scaled values: begin -->") {
            inside = true;
        } else if (text == "<!-- unit-scaled values: end -->") {
            inside = false;
        } else if (inside) {
            rows.push_back(text);
        }
    }
    return rows;
}

}  // namespace

TEST(UnitScaled, TheReferenceListsTheTableOfTheProgram) {
    const auto expected = TableRows();
    const auto written = ReferenceRows();
    ASSERT_FALSE(written.empty()) << "no unit-scaled table in docs/TAVRIN.INP.md";
    EXPECT_EQ(written, expected);
}

// Entry i is the value i, and every value has an entry.
TEST(UnitScaled, OneEntryForEachValueInItsOrder) {
    ASSERT_EQ(UnitScaled::TableSize(), static_cast<std::size_t>(Value::SpringCurveForce) + 1);
    for (std::size_t i = 0; i < UnitScaled::TableSize(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(UnitScaled::Table()[i].value), i);
}

// EPS 1e-6, LENFAC 1000 (m to mm), FRCFAC 10: hand-computed products.
TEST(UnitScaled, EachValueTimesTheFactorsOfItsDimension) {
    TavrinCommon c;
    c.EPS = 1.0e-6;
    c.LENFAC = 1000.0;
    c.FRCFAC = 10.0;
    struct Case {
        Value value;
        double expected;
    };
    const Case cases[] = {
        {Value::NodeInSoil, 1.0e-3},                  // EPS x 1000
        {Value::CoincidingJoints, 1.0e-2},            // 10 EPS x 1000
        {Value::OpenHole, 1.0e-3},
        {Value::HeadForceDirection, 1.0e-5},          // EPS x 10
        {Value::CapacityHeadForce, 1.0e-5},           // 1e-6 x 10
        {Value::YieldCurveForce, 1.0e-5},
        {Value::YieldCurveMoment, 1.0e-2},            // 1e-6 x 1000 x 10
        {Value::ScourCheck, 1.0},                     // 0.001 x 1000
        {Value::ConvDefault, 1.0},
        {Value::ConvFloor, 1.0e-3},
        {Value::MindlinBetweenPiles, 100.0},          // 0.1 x 1000
        {Value::TwistWeight, 1.0e5},                  // 100 x 1000
        {Value::StiffnessMatchFloor, 1.0e-3},
        {Value::StiffnessMatchZeroTarget, 1.0},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(UnitScaled::Scaled(c, k.value), k.expected, 1.0e-6 * k.expected)
            << static_cast<int>(k.value);
    // The held single-precision constants stay as they are held.
    c.LENFAC = 1.0;
    EXPECT_EQ(UnitScaled::Scaled(c, Value::ScourCheck), 0.0010000000474974513);
    EXPECT_EQ(UnitScaled::Scaled(c, Value::MindlinBetweenPiles), 0.10000000149011612);
    EXPECT_EQ(UnitScaled::Scaled(c, Value::ConvBound), static_cast<double>(1.0e-6f));
}
