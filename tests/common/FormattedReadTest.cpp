// Reads of integers and reals beyond the range of their type: read errors
// (the error condition of the read), never a wrapped or infinite value.
#include "common/FemRuntime.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <string>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Reads one integer from `text` list-directed (format null) or under `format`.
// Returns the status: 0 read, 1 read error, -1 end of input.
int ReadInteger(const std::string& text, const char* format, int& value) {
    fem::common cmn;
    fem::common_read read(cmn);
    int ios = 0;
    try {
        if (format == nullptr) {
            read(fem::str_cref(text.data(), static_cast<int>(text.size())), fem::star).iostat(ios), value;
        } else {
            read(fem::str_cref(text.data(), static_cast<int>(text.size())), format).iostat(ios), value;
        }
    } catch (const fem::io_err&) {
        EXPECT_EQ(ios, 1) << text;
        return 1;
    } catch (const fem::read_end&) {
        return -1;
    }
    return ios;
}

int ReadReal(const std::string& text, const char* format, double& value) {
    fem::common cmn;
    fem::common_read read(cmn);
    int ios = 0;
    try {
        if (format == nullptr) {
            read(fem::str_cref(text.data(), static_cast<int>(text.size())), fem::star).iostat(ios), value;
        } else {
            read(fem::str_cref(text.data(), static_cast<int>(text.size())), format).iostat(ios), value;
        }
    } catch (const fem::io_err&) {
        EXPECT_EQ(ios, 1) << text;
        return 1;
    } catch (const fem::read_end&) {
        return -1;
    }
    return ios;
}

// Unit 30 connected to a file "IN.TXT" of `content` in the working directory.
void OpenInput(fem::common& cmn, const std::string& content) {
    WriteFile("IN.TXT", content);
    Common::OpenUnit(cmn, 30, "IN.TXT", "old");
}

TEST(FormattedRead, IntegersAtAndBeyondTheirRange) {
    struct Case {
        const char* text;
        const char* format;  // null: list-directed
        int status;
        int value;
    };
    const Case cases[] = {
        {"2147483647", nullptr, 0, 2147483647},
        {"-2147483648", nullptr, 0, -2147483647 - 1},
        {"+17,", nullptr, 0, 17},
        {"2147483648", nullptr, 1, 0},
        {"-2147483649", nullptr, 1, 0},
        {"4294967298", nullptr, 1, 0},  // wrapped to 2 before
        {"99999999999999999999999", nullptr, 1, 0},
        {"12x", nullptr, 1, 0},
        {" 2147483647", "(i11)", 0, 2147483647},
        {"-2147483648", "(i11)", 0, -2147483647 - 1},
        {" 4294967298", "(i11)", 1, 0},
        {"  -21474836 49", "(i14)", 1, 0},  // blanks inside the field are passed over
        {"123456", "(i3)", 0, 123},        // only the field's columns
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ReadInteger(c.text, c.format, value), c.status) << c.text;
        if (c.status == 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(FormattedRead, RealsBeyondTheDoubleRange) {
    struct Case {
        const char* text;
        const char* format;
        int status;
        double value;
    };
    const Case cases[] = {
        {"1.5e308", nullptr, 0, 1.5e308},
        {"1e400", nullptr, 1, 0.0},
        {"9e308", nullptr, 1, 0.0},   // an infinity before
        {"-2e308", nullptr, 1, 0.0},
        {"      2e308", "(f11.0)", 1, 0.0},
        {"     1.5e2", "(f10.0)", 0, 150.0},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        EXPECT_EQ(ReadReal(c.text, c.format, value), c.status) << c.text;
        if (c.status == 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(FormattedRead, ListedValuesSeparatedByACommaAfterBlanks) {
    // A comma with blanks before or after it is one separator; the runtime
    // took such a comma for a bad character of the next value.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "1 , 2 ,3\t, 4.5 ,\n6 ,\n7\n");
    fem::common_read read(cmn);
    int a = 0, b = 0, c = 0, f = 0, g = 0;
    double d = 0.0;
    read(30, fem::star), a, b, c, d;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4.5);
    read(30, fem::star), f;
    read(30, fem::star), g;
    EXPECT_EQ(f, 6);
    EXPECT_EQ(g, 7);
}

TEST(FormattedRead, ListedIntegersWithRepeatCounts) {
    // "r*c" is r values c, "r*" r null values that leave their items as they
    // are; a repeat is not carried past the end of its read.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "3*7 2*,-4\n2*9\n8\n");
    fem::common_read read(cmn);
    int v[6] = {0, 0, 0, 11, 12, 0};
    read(30, fem::star), v[0], v[1], v[2], v[3], v[4], v[5];
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v[1], 7);
    EXPECT_EQ(v[2], 7);
    EXPECT_EQ(v[3], 11);
    EXPECT_EQ(v[4], 12);
    EXPECT_EQ(v[5], -4);
    int a = 0, b = 0;
    read(30, fem::star), a;
    read(30, fem::star), b;
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 8);
    struct Case {
        const char* text;
        int status;
    };
    for (const Case& c : {Case{"0*1", 1}, Case{"2147483648*1", 1}, Case{"-2*1", 1}, Case{"2*x", 1},
                          Case{"2*4294967298", 1}}) {
        int value = 0;
        EXPECT_EQ(ReadInteger(c.text, nullptr, value), c.status) << c.text;
    }
}

TEST(FormattedRead, AfterAnIntegerErrorTheNextRecordIsRead) {
    // A list-directed read error passes over the rest of its record, as the
    // runtime does for an unreadable integer.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "1 4294967298 3\n5 6\n");
    fem::common_read read(cmn);
    int a = 0, b = 0, c = 0;
    EXPECT_THROW((read(30, fem::star), a, b, c), fem::io_err);
    EXPECT_EQ(a, 1);
    read(30, fem::star), a, b;
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
}

TEST(FormattedRead, ReadWithoutItemsAtTheEndOfTheFileIsTheEndCondition) {
    // fem's loop threw from its destructor here, which ended the program.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "only line\n");
    fem::common_read read(cmn);
    read(30, "(a80)");
    int ios = 0;
    EXPECT_THROW(read(30, "(a80)").iostat(ios), fem::read_end);
}

TEST(FormattedRead, RecordsOfAFileUnitOneAfterTheOther) {
    // Each read takes its records and leaves the unit at the start of the
    // next one; a CR LF ends a record as a LF does; a field wider than its
    // text passes over its first characters; a record that ends early fills
    // the rest of the text with blanks; "/" goes on to the next record.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "first line that is long\nab\r\n\nabcdefgh\nabc\nuvw\nxyz\nlast");
    fem::common_read read(cmn);
    fem::str<4> four;
    fem::str<10> ten;
    fem::str<5> five;
    fem::str<3> three, other;
    fem::str<6> six;
    read(30, "(a)"), four;
    EXPECT_EQ(std::string(four), "firs");
    read(30, "(a)"), ten;
    EXPECT_EQ(std::string(ten), "ab        ");
    read(30, "(a5)"), five;
    EXPECT_EQ(std::string(five), "     ");
    read(30, "(a8)"), three;
    EXPECT_EQ(std::string(three), "fgh");
    read(30, "(a8)"), three;
    EXPECT_EQ(std::string(three), "   ");
    read(30, "(a3,/,a3)"), three, other;
    EXPECT_EQ(std::string(three), "uvw");
    EXPECT_EQ(std::string(other), "xyz");
    read(30, "(a6)"), six;
    EXPECT_EQ(std::string(six), "last  ");
    int ios = 0;
    EXPECT_THROW(read(30, "(a6)").iostat(ios), fem::read_end);
    EXPECT_EQ(ios, -1);
}

TEST(FormattedRead, AFailedReadLeavesTheUnitAfterTheCharacterAtFault) {
    // The integer "12x45" fails at the x: the next read goes on after it,
    // within the same record, and then the next record follows.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "12x45\n678\n");
    fem::common_read read(cmn);
    int value = 0;
    EXPECT_THROW((read(30, "(i5)"), value), fem::io_err);
    fem::str<10> rest;
    read(30, "(a)"), rest;
    EXPECT_EQ(std::string(rest), "45        ");
    read(30, "(i3)"), value;
    EXPECT_EQ(value, 678);
}

TEST(FormattedRead, ACarriageReturnAtTheEndOfTheFileStaysWithANul) {
    // The last record "abc" CR without a line feed: the carriage return is
    // a character of the record, and the end of the input met after it is
    // put back as a NUL, which the record takes next.
    TempDir dir;
    fem::common cmn;
    OpenInput(cmn, "abc\r");
    fem::common_read read(cmn);
    fem::str<6> six;
    read(30, "(a)"), six;
    EXPECT_EQ(std::string(six.elems, 6), std::string("abc\r\0 ", 6));
}

}  // namespace
