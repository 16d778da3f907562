#include "outside/vrx_model_reader/VrxModelFileAdapterNative.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TempDir.hpp"

using Corvel::Talmo::VrxApi::Data::IsTextRecord;
using Corvel::Talmo::VrxApi::Data::KeyLength;
using Corvel::Talmo::VrxApi::Data::VrxModelFileAdapterNative;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Sixteen-column fields as the soil generator writes them.
std::string F(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%16.8E", v);
    return buf;
}

std::string Card(const std::string& name, const std::vector<double>& values) {
    std::string s = name;
    s.resize(8, ' ');
    for (std::size_t i = 0; i < values.size(); ++i) {
        s += F(values[i]);
        if ((i + 1) % 4 == 0 && i + 1 < values.size()) s += "\n        ";
    }
    return s + "\n";
}

}  // namespace

TEST(VrxModelReader, KeyTableByRecordName) {
    struct Row {
        const char* name;
        int length;
    } rows[] = {{"TSOILPRF", 1}, {"RDSOIPRF", 1}, {"RVSOILAY", 2}, {"RDSOILDI", 2}, {"RDSOIDSP", 2},
                {"RVSOILPY", 3}, {"RVSOILTZ", 3}, {"RVSOILQZ", 3}, {"RVSOILBM", 3}, {"RVSOILDM", 3},
                {"RVSOILBS", 3}, {"IDENT", 0},    {"DATE    ", 0}, {"IEND", 0},     {"RVSOILP", 0}};
    for (const Row& r : rows) EXPECT_EQ(KeyLength(r.name), r.length) << r.name;
    EXPECT_EQ(KeyLength("RVSOILPY    "), 3);
    EXPECT_TRUE(IsTextRecord("TSOILPRF"));
    EXPECT_TRUE(IsTextRecord("DATE    "));
    EXPECT_FALSE(IsTextRecord("RDSOIPRF"));
}

TEST(VrxModelReader, FindsRecordsByKeyWithTheirWrittenCount) {
    TempDir dir;
    std::string text = Card("IDENT", {1, 1, 0});
    text += Card("TSOILPRF", {4, 2, 110, 180});
    text += "        SAND      \n        Title line\n";
    // 13 numbers: the reader pads the last line to four, the record stays 13.
    text += Card("RDSOIPRF", {13, 2, 20090901, 5, 10, 3, 0, 1, 2, 1e7, 2e6, 1, 0.3});
    text += Card("RVSOILAY", {17, 2, 1, 5, 2.5, 2.5, 9, 30, 0, 20, 0, 0.3, 1e7, 4e6, 1, 2, 3});
    text += Card("RVSOILPY", {10, 2, 1, 1, 5, 6, 0, 1, 7, 8});
    text += Card("RVSOILPY", {10, 2, 1, 1, 50, 60, 0, 1, 70, 80});
    text += Card("IEND", {0, 0, 0, 0});
    WriteFile("VASKOL.VRX", text);

    VrxModelFileAdapterNative r("", "VASKOL.VRX");
    ASSERT_EQ(r.CreateModel(), 0);

    auto prf = r.ReadExt("RDSOIPRF", {2, 0, 0});
    ASSERT_EQ(prf.size(), 1u);
    ASSERT_EQ(prf[0].size(), 13u);
    EXPECT_EQ(prf[0][0], 13);
    EXPECT_EQ(prf[0][2], 20090901);
    EXPECT_EQ(prf[0][12], 0.3);

    EXPECT_TRUE(r.ReadExt("RDSOIPRF", {1, 0, 0}).empty());
    EXPECT_TRUE(r.ReadExt("RDSOIPRF", {2, 1, 0}).empty());  // unused key position must be 0
    EXPECT_EQ(r.ReadExt("RVSOILAY", {2, 1, 0}).size(), 1u);
    EXPECT_TRUE(r.ReadExt("RVSOILAY", {2, 2, 0}).empty());

    auto py = r.ReadExt("RVSOILPY", {2, 1, 1});
    ASSERT_EQ(py.size(), 2u);  // both, in file order
    EXPECT_EQ(py[0][4], 5);
    EXPECT_EQ(py[1][4], 50);
    ASSERT_EQ(py[0].size(), 10u);
    EXPECT_EQ(py[0][9], 8);

    std::vector<std::string> lines{"stale"};
    r.ReadText("TSOILPRF", {2, 0, 0}, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "SAND      ");
    EXPECT_EQ(lines[1], "Title line");
    r.ReadText("TSOILPRF", {1, 0, 0}, lines);
    EXPECT_TRUE(lines.empty());
    auto tso = r.ReadExt("TSOILPRF", {2, 0, 0});
    ASSERT_EQ(tso.size(), 1u);
    EXPECT_EQ(tso[0], (std::vector<double>{4, 2, 110, 180}));
    EXPECT_TRUE(r.ReadExt("IDENT", {0, 0, 0}).empty());
}

TEST(VrxModelReader, CarriageReturnsAndCardEnds) {
    TempDir dir;
    std::string text = Card("RDSOILDI", {4, 1, 1, 2.5});
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    crlf += "\n";
    crlf += Card("RDSOILDI", {4, 1, 2, 3.5});
    crlf.pop_back();  // no line break after the last line
    WriteFile("VASKOL.VRX", crlf);
    VrxModelFileAdapterNative r("", "VASKOL.VRX");
    ASSERT_EQ(r.CreateModel(), 0);
    ASSERT_EQ(r.ReadExt("RDSOILDI", {1, 1, 0}).size(), 1u);
    EXPECT_EQ(r.ReadExt("RDSOILDI", {1, 1, 0})[0][3], 2.5);
    ASSERT_EQ(r.ReadExt("RDSOILDI", {1, 2, 0}).size(), 1u);
    EXPECT_EQ(r.ReadExt("RDSOILDI", {1, 2, 0})[0][3], 3.5);
}

TEST(VrxModelReader, FailuresOfCreateModel) {
    TempDir dir;
    EXPECT_EQ(VrxModelFileAdapterNative("", "VASKOL.VRX").CreateModel(), 1);
    WriteFile("VASKOL.VRX", "");
    EXPECT_EQ(VrxModelFileAdapterNative("", "VASKOL.VRX").CreateModel(), 2);
    WriteFile("VASKOL.VRX", Card("RVSOILPY", {10, 1, 1.5, 1, 5, 6, 0, 1, 7, 8}));
    VrxModelFileAdapterNative r("", "VASKOL.VRX");
    try {
        r.CreateModel();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "record 'RVSOILPY' has a key value that is not a whole number: 1.500000");
    }
}

TEST(VrxModelReader, RecordLineOutOfTheFieldLayoutIsRefused) {
    // The second value of line 3 written one column left of its field: the
    // record's card name and the line of the file are named.
    TempDir dir;
    WriteFile("VASKOL.VRX", Card("IDENT", {1, 1, 0}) + Card("RDSOILDI", {4, 1, 1, 2}) +
                                "RVSOILPY" + F(10) + F(1) + " 1.00000000E+00 " + F(1) + "\n");
    try {
        VrxModelFileAdapterNative("", "VASKOL.VRX").CreateModel();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Card RVSOILPY, line 3: the numbers do not follow the fields of 16 or 24 columns");
    }
}

TEST(VrxModelReader, ValueRunningOnIntoTheNextFieldIsRefused) {
    // The last value of line 3 moved one column right: "1.50000000E+01" would
    // be read as 1.5 and a value 1 after it.
    TempDir dir;
    WriteFile("VASKOL.VRX", Card("IDENT", {1, 1, 0}) + Card("RDSOILDI", {4, 1, 1, 2}) + "RVSOILPY" + F(10) +
                                F(1) + F(1) + "   1.50000000E+01\n");
    try {
        VrxModelFileAdapterNative("", "VASKOL.VRX").CreateModel();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Card RVSOILPY, line 3: the numbers do not follow the fields of 16 or 24 columns");
    }
}

// Records of one key stand apart in the file, between records of other keys
// and names: all of them are found, in file order; reading another file
// forgets the first one's records.
TEST(VrxModelReader, RecordsOfOneKeyApartInTheFileAndASecondFile) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += Card("RVSOILPY", {10, 1, 2, 3, 1.0 + i, 2, 0, 1, 3, 4});
        text += Card("RVSOILPY", {10, 1, 2, 4, 100.0 + i, 2, 0, 1, 3, 4});
        text += Card("RVSOILTZ", {10, 1, 2, 3, 200.0 + i, 2, 0, 1, 3, 4});
    }
    text += Card("IEND", {0, 0, 0, 0});
    WriteFile("A.VRX", text);

    VrxModelFileAdapterNative a("", "A.VRX");
    ASSERT_EQ(a.CreateModel(), 0);
    const auto py = a.ReadExt("RVSOILPY  ", {1, 2, 3});
    ASSERT_EQ(py.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(py[static_cast<std::size_t>(i)][4], 1.0 + i);
    const auto tz = a.ReadExt("RVSOILTZ", {1, 2, 3});
    ASSERT_EQ(tz.size(), 3u);
    EXPECT_EQ(tz[2][4], 202.0);
    EXPECT_EQ(a.ReadExt("RVSOILPY", {1, 2, 4}).size(), 3u);
    EXPECT_TRUE(a.ReadExt("RVSOILPY", {1, 2}).empty());

    VrxModelFileAdapterNative b("", "A.VRX");
    ASSERT_EQ(b.CreateModel(), 0);
    WriteFile("A.VRX", Card("RVSOILTZ", {10, 1, 2, 3, 9, 2, 0, 1, 3, 4}) + Card("IEND", {0, 0, 0, 0}));
    ASSERT_EQ(b.CreateModel(), 0);
    EXPECT_TRUE(b.ReadExt("RVSOILPY", {1, 2, 3}).empty());
    ASSERT_EQ(b.ReadExt("RVSOILTZ", {1, 2, 3}).size(), 1u);
    EXPECT_EQ(b.ReadExt("RVSOILTZ", {1, 2, 3})[0][4], 9.0);
}

// A file read in blocks: records whose lines cross the boundaries of the
// blocks and of the first 4096 bytes read as the rest, with the lines of
// their values; cards of names that have no key count as cards.
TEST(VrxModelReader, RecordsAcrossReadBlocks) {
    TempDir dir;
    // RVSOILPY of 10 values: lines of 73, 73 and 41 bytes.
    const int kRecords = 1100;
    std::string text = Card("IDENT", {1, 1, 0});
    for (int i = 1; i <= kRecords; ++i) text += Card("RVSOILPY", {10, 1, 1, static_cast<double>(i), 5, 6, 0, 1, 7, 8});
    text += Card("IEND", {0, 0, 0, 0});
    ASSERT_GT(text.size(), 3u * 65536u);
    WriteFile("VASKOL.VRX", text);
    VrxModelFileAdapterNative r("", "VASKOL.VRX");
    ASSERT_EQ(r.CreateModel(), 0);
    for (int i = 1; i <= kRecords; ++i) {
        const auto py = r.ReadExt("RVSOILPY", {1, 1, i});
        ASSERT_EQ(py.size(), 1u) << i;
        EXPECT_EQ(py[0], (std::vector<double>{10, 1, 1, static_cast<double>(i), 5, 6, 0, 1, 7, 8})) << i;
        // Record i begins on line 2 + 3 (i - 1); value 9 stands on its third line.
        EXPECT_EQ(r.ValueLine("RVSOILPY", {1, 1, i}, 9), static_cast<std::size_t>(3 * i + 1)) << i;
    }
    WriteFile("VASKOL.VRX", Card("IDENT", {1, 1, 0}) + Card("IEND", {0, 0, 0, 0}));
    EXPECT_EQ(VrxModelFileAdapterNative("", "VASKOL.VRX").CreateModel(), 0);
}

// A control byte is named at its line and column wherever it stands: in the
// first 4096 bytes the file is no text file, further on it holds the byte,
// also when the line that holds it begins in the first 4096 bytes.
TEST(VrxModelReader, ControlBytesAroundTheFirstBytes) {
    TempDir dir;
    // 21 records of 187 bytes (63 lines) and two lines of 73 bytes: line 66
    // begins at byte 4073 (counted from 0), and its column 23 is byte 4095,
    // the last of the first 4096.
    std::string text;
    for (int i = 0; i < 21; ++i) text += Card("RVSOILPY", {10, 1, 1, 1.0 + i, 5, 6, 0, 1, 7, 8});
    text += Card("RDSOILDI", {4, 1, 1, 2.5}) + Card("RDSOILDI", {4, 1, 2, 2.5});
    ASSERT_EQ(text.size(), 4073u);
    struct Case {
        std::size_t column;  // of line 66, from 1
        const char* message;
    };
    for (const Case& c : {Case{23, "file VASKOL.VRX is not a text file: byte 0x01 (a control character) at line 66, column 23"},
                          Case{24, "file VASKOL.VRX holds a byte 0x01 (a control character) at line 66, column 24"},
                          Case{60, "file VASKOL.VRX holds a byte 0x01 (a control character) at line 66, column 60"}}) {
        std::string line = Card("RDSOILDI", {4, 1, 3, 2.5});
        line[c.column - 1] = '\x01';
        WriteFile("VASKOL.VRX", text + line);
        try {
            VrxModelFileAdapterNative("", "VASKOL.VRX").CreateModel();
            ADD_FAILURE() << "no exception for column " << c.column;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
