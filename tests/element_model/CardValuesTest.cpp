// Conversions of card values and the card kind tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "element_model/CardKinds.hpp"
#include "element_model/CardValues.hpp"

namespace {

using namespace Corvel::ElementModel::Common;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each case rounds by adding one half and truncating toward zero, as the case comments show. A
// negative result keeps its sign and is read as unsigned, so -3.0 gives 2^64 - 2. Whole doubles
// past 2^53, such as 9007199254740992.0, still convert exactly.
TEST(CardValues, IdentifierRoundsHalfUpAndWrapsNegatives) {
    struct Case {
        double value;
        std::uint64_t id;
    } cases[] = {
        {0.0, 0},
        {0.49, 0},
        {0.5, 1},
        {1.4, 1},
        {1.5, 2},
        {123456.0, 123456},
        {-0.2, 0},                               // -0.2 + 0.5 = 0.3 truncates to 0
        {-0.7, 0},                               // -0.2 truncates toward zero
        {-3.0, 18446744073709551614ull},         // -2.5 -> -2, taken as unsigned
        {9007199254740992.0, 9007199254740992ull},
        {1e12, 1000000000000ull},
        {kNaN, InvalidId},
        {kInf, InvalidId},
        {-kInf, InvalidId},
        {1e19, InvalidId},                       // beyond the signed 64-bit range
        {-1e19, InvalidId},
    };
    for (const auto& c : cases) EXPECT_EQ(ToId(c.value), c.id) << c.value;
    // InvalidId is 2^63, one past the largest signed 64-bit value.
    EXPECT_EQ(InvalidId, 9223372036854775808ull);
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. INT32_MIN is the failure result for
// NaN, the infinities and anything that rounds outside [-2^31, 2^31 - 1]. An input of
// -2147483648.0 therefore gives the same result as a failure.
TEST(CardValues, CodeRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        std::int32_t code;
    } cases[] = {
        {0.0, 0},          {0.4, 0},     {0.5, 1},       {2.5, 3},           {-2.5, -3},
        {-0.4, 0},         {-1.5, -2},   {70.2, 70},     {2147483647.0, INT32_MAX},
        {2147483647.5, INT32_MIN},       // rounds to 2^31, outside the range
        {-2147483648.0, INT32_MIN},      {-2147483648.6, INT32_MIN},
        {1e10, INT32_MIN}, {kNaN, INT32_MIN}, {kInf, INT32_MIN}, {-kInf, INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ToCode(c.value), c.code) << c.value;
    // ToPositiveCode sends negatives and NaN to 0 and otherwise rounds as ToCode does, so 3.5
    // gives 4.
    EXPECT_EQ(ToPositiveCode(-3.0), 0);
    EXPECT_EQ(ToPositiveCode(kNaN), 0);
    EXPECT_EQ(ToPositiveCode(3.5), 4);
}

TEST(CardValues, SixteenBitValues) {
    // 70000 - 65536 = 4464, so only the low 16 bits are left.
    EXPECT_EQ(LowBits16(70000), 4464);
    EXPECT_EQ(LowBits16(-2), 65534);
    EXPECT_EQ(LowBits16(INT32_MIN), 0);
    // Values from 32768 upward read as negative, for example 65534 - 65536 = -2.
    EXPECT_EQ(AsSigned16(65534), -2);
    EXPECT_EQ(AsSigned16(32767), 32767);
    EXPECT_EQ(AsSigned16(32768), -32768);
    // 65537 is 0x10001, whose low 16 bits are 1, a single set bit.
    EXPECT_EQ(CountLowBits16(65537), 1);
}

// With the first argument as capacity, 3 + 6 = 9 values fit in 9 but not in 8. A start past the
// capacity fails even with zero values. Counts near the 64-bit maximum must fail rather than wrap
// into a small sum.
TEST(CardValues, RangeTestsDoNotOverflow) {
    EXPECT_TRUE(HoldsValues(9, 3, 6));
    EXPECT_FALSE(HoldsValues(8, 3, 6));
    EXPECT_FALSE(HoldsValues(2, 3, 0));
    EXPECT_FALSE(HoldsValues(9, 3, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(HoldsValues(9, 3, std::numeric_limits<std::uint64_t>::max() - 2));  // n + 3 wraps to 0
    // 3 + 2 * 2 = 7 fits exactly in 7 and not in 6.
    EXPECT_TRUE(HoldsGroups(7, 3, 2, 2));
    EXPECT_FALSE(HoldsGroups(6, 3, 2, 2));
    EXPECT_FALSE(HoldsGroups(7, 3, std::uint64_t{1} << 63, 2));  // 2p wraps to 0
    // 2^32 * 2^32 = 2^64 overflows 64 bits, so no product is returned.
    EXPECT_FALSE(CheckedProduct(std::uint64_t{1} << 32, std::uint64_t{1} << 32).has_value());
    EXPECT_EQ(CheckedProduct(6, 6).value(), 36u);
    EXPECT_TRUE(BelowOne(0.7));
    // The tests put NaN on the below-one side.
    EXPECT_TRUE(BelowOne(kNaN));
    EXPECT_FALSE(BelowOne(1.0));
    EXPECT_FALSE(NonNegativeId(-1).has_value());
    EXPECT_EQ(NonNegativeId(12).value(), 12u);
}

// Names are trimmed of blanks and tabs at both ends, then compared case-sensitively against whole
// names, so "gnode" and "GNODE1" fail. Each name belongs only to its own family: SPROSELE is a
// structure concept card but not a concept attribute card.
TEST(CardKinds, MembershipComparesTrimmedNamesExactly) {
    struct Case {
        const char* name;
        bool (*test)(const std::string&);
        bool expected;
    } cases[] = {
        {"GNODE", IsNodeCard, true},
        {"GNODE   ", IsNodeCard, true},
        {"GNODE\t", IsNodeCard, true},
        {" \tGCOORD ", IsNodeCard, true},
        {"gnode", IsNodeCard, false},
        {"GNODE1", IsNodeCard, false},
        {"SPROSOIL", IsConceptAttributeCard, true},
        {"SPROSELE", IsConceptAttributeCard, false},
        {"SPROSELE", IsStructureConceptCard, true},
        {"SPROSECT", IsStructureConceptCard, false},
        {"SPROPILE", IsStructureConceptCard, false},
        {"SPROORIE", IsStructureConceptCard, false},
        {"GELMNT1 ", IsElementCard, true},
        {"GELMNT2", IsElementCard, false},
        {"AMDSTIFF", IsMaterialCard, true},
        {"AMDDISP", IsMaterialCard, false},
        {"BNIEQ", IsNodePropertyCard, true},
        {"BNLOAD", IsNodePropertyCard, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.test(c.name), c.expected) << c.name;
}

// CardKind trims the name ("BNMASS  ") and returns its kind number in the given table. A name that
// is not in the table, including a prefix such as "GNOD", gives -1.
TEST(CardKinds, KindNumbers) {
    EXPECT_EQ(CardKind(MaterialCardKinds(), "AMDSTIFF"), 3);
    EXPECT_EQ(CardKind(NodePropertyCardKinds(), "BNMASS  "), 3);
    EXPECT_EQ(CardKind(ConceptAttributeCardKinds(), "SPROSOIL"), 10);
    EXPECT_EQ(CardKind(ConceptAttributeCardKinds(), "SPROSECT"), 2);
    EXPECT_EQ(CardKind(StructureConceptCardKinds(), "SCONPLIS"), 2);
    EXPECT_EQ(CardKind(ElementCardKinds(), "GELREF1"), 1);
    EXPECT_EQ(CardKind(NodeCardKinds(), "GNOD"), -1);
}

}  // namespace
