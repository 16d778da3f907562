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
    WriteFile("IN.TXT", "1 , 2 ,3\t, 4.5 ,\n6 ,\n7\n");
    fem::common cmn;
    Common::OpenUnit(cmn, 30, "IN.TXT", "old");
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

TEST(FormattedRead, AfterAnIntegerErrorTheNextRecordIsRead) {
    // A list-directed read error passes over the rest of its record, as the
    // runtime does for an unreadable integer.
    TempDir dir;
    WriteFile("IN.TXT", "1 4294967298 3\n5 6\n");
    fem::common cmn;
    Common::OpenUnit(cmn, 30, "IN.TXT", "old");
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
    WriteFile("IN.TXT", "only line\n");
    fem::common cmn;
    Common::OpenUnit(cmn, 30, "IN.TXT", "old");
    fem::common_read read(cmn);
    read(30, "(a80)");
    int ios = 0;
    EXPECT_THROW(read(30, "(a80)").iostat(ios), fem::read_end);
}

}  // namespace
