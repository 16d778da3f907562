/*
 * Tests a reader of Fortran unformatted files, fed from memory or from a file on disk. The files
 * built here open with byte 75 and end with byte 130. Between them are records cut into segments,
 * each a lead byte, its payload and a trail byte. A full segment holds 128 bytes and closes with
 * trail 129. A record ends after a segment shorter than 128 bytes, or after full segments when an
 * empty segment (0, 0) follows. ReadInt and ReadDouble take values across segment edges, and bad
 * or cut files raise fem::io_err or fem::read_end.
 */
#include "common/io/BinaryFortranReader.hpp"

#include <fem/io_exceptions.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MemoryStreamReader.hpp"
#include "TempDir.hpp"

namespace {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;

// Byte strings spelled out by hand.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    // Casting through unsigned char gives values above 127, such as the bytes 129 and 130, the
    // byte meant.
    for (int b : bytes) s.push_back(static_cast<char>(static_cast<unsigned char>(b)));
    return s;
}
std::string Int(std::int32_t v) {
    // Through the unsigned type a negative keeps its two's complement bytes, low byte first:
    // Int(-3) gives fd ff ff ff.
    const auto u = static_cast<std::uint32_t>(v);
    return B({int(u & 0xff), int((u >> 8) & 0xff), int((u >> 16) & 0xff), int(u >> 24)});
}
// IEEE 754 binary64 patterns, written to the file little-endian:
std::string Real(std::uint64_t bits) {
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    return s;
}
constexpr std::uint64_t kOne = 0x3FF0000000000000ULL;       // 1.0
constexpr std::uint64_t kTwoAndHalf = 0x4004000000000000ULL;  // 2.5
constexpr std::uint64_t kMinusTen = 0xC024000000000000ULL;  // -10.0

// Every test reads from memory through this, except OnAFile, which opens a path.
BinaryFortranReader OnBytes(const std::string& bytes) {
    return BinaryFortranReader(std::make_shared<testsupport::MemoryStreamReader>(bytes), "TEST.07");
}

TEST(BinaryFortranReader, RecordOfAnIntegerAndARealIsOneSegment) {
    // The start byte 75 comes first, then lead 12, the 4-byte integer and the 8-byte real, trail
    // 12, and the end byte 130.
    const std::string file = B({75, 12}) + Int(-3) + Real(kTwoAndHalf) + B({12, 130});
    auto reader = OnBytes(file);
    std::int32_t i = 0;
    double d = 0;
    reader.ReadInt(i).ReadDouble(d);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(d, 2.5);
    // Left() counts the bytes not yet read in the current segment; 12 read of 12 gives 0.
    EXPECT_EQ(reader.Left(), 0);
    // The trail was consumed: the next read meets the end byte.
    EXPECT_THROW(reader.ReadInt(i), fem::read_end);
}

TEST(BinaryFortranReader, FortyRealsInThreeSegments) {
    std::string payload;
    for (int k = 0; k < 40; ++k) payload += Real(k % 2 ? kOne : kMinusTen);
    // The 320 bytes are two full segments of 128 bytes, closed by trail 129 and opened by lead
    // 129, and a closing segment of 64 bytes, so reals 16 and 32 each start a new segment.
    const std::string file = B({75, 129}) + payload.substr(0, 128) + B({129, 129}) + payload.substr(128, 128) +
                             B({129, 64}) + payload.substr(256, 64) + B({64, 130});
    auto reader = OnBytes(file);
    for (int k = 0; k < 40; ++k) {
        double d = 0;
        reader.ReadDouble(d);
        EXPECT_EQ(d, k % 2 ? 1.0 : -10.0) << k;
    }
    EXPECT_EQ(reader.Left(), 0);
}

TEST(BinaryFortranReader, RealCutAtASegmentEdgeIsPlacedInOrder) {
    // One integer and 20 reals: 164 bytes; the 16th real has 4 bytes in each segment.
    std::string payload = Int(7);
    for (int k = 1; k <= 20; ++k) payload += Real(k == 16 ? 0x400921FB54442D18ULL : kOne);  // pi as the 16th
    ASSERT_EQ(payload.size(), 164u);
    // The first segment holds the integer and 15 reals, 124 bytes, so only 4 bytes of the 16th
    // real fit there. The second segment has 36 bytes: the rest of that real and reals 17 to 20.
    const std::string file = B({75, 129}) + payload.substr(0, 128) + B({129, 36}) + payload.substr(128) + B({36, 130});
    auto reader = OnBytes(file);
    std::int32_t i = 0;
    reader.ReadInt(i);
    EXPECT_EQ(i, 7);
    for (int k = 1; k <= 20; ++k) {
        double d = 0;
        reader.ReadDouble(d);
        EXPECT_EQ(d, k == 16 ? 3.141592653589793 : 1.0) << k;
        if (k == 15) {
            // After the 15th real, the 4 bytes that start pi are all that is left of the first
            // segment.
            EXPECT_EQ(reader.Left(), 4);
        }
    }
}

TEST(BinaryFortranReader, EmptyClosingSegmentIsConsumedByTheNextRead) {
    std::string payload;
    for (int k = 0; k < 16; ++k) payload += Real(kOne);
    // Lead 128 opens the full segment and trail 129 closes it. Then 0, 0 is the empty segment that
    // ends the record before the next record, lead 4.
    const std::string file = B({75, 128}) + payload + B({129, 0, 0, 4}) + Int(99) + B({4, 130});
    auto reader = OnBytes(file);
    double d = 0;
    for (int k = 0; k < 16; ++k) reader.ReadDouble(d);
    EXPECT_EQ(reader.Left(), 0);
    std::int32_t i = 0;
    // This read passes over the empty segment and the next lead byte before it takes 99.
    reader.ReadInt(i);
    EXPECT_EQ(i, 99);
}

// Where a record ends: after a short segment at once, after a full one only
// when the next segment is the empty closing one; the values read after a
// look at the next lead byte come in order.
TEST(BinaryFortranReader, RecordEndsWhereItsLastSegmentCloses) {
    std::string reals;
    for (int k = 0; k < 16; ++k) reals += Real(kOne);
    std::string forty;
    for (int k = 0; k < 40; ++k) forty += Real(k == 16 ? kTwoAndHalf : kOne);
    // Records: one integer and a real (12 bytes); 16 reals (128 bytes, closed
    // by the empty segment); 40 reals (320 bytes: 129, 129, 64); one integer.
    const std::string file = B({75, 12}) + Int(7) + Real(kOne) + B({12, 128}) + reals + B({129, 0, 0, 129}) +
                             forty.substr(0, 128) + B({129, 129}) + forty.substr(128, 128) + B({129, 64}) +
                             forty.substr(256) + B({64, 4}) + Int(99) + B({4, 130});
    auto reader = OnBytes(file);
    EXPECT_TRUE(reader.RecordEnds());  // none begun
    std::int32_t i = 0;
    double d = 0;
    reader.ReadInt(i);
    // Only 4 of the 12 bytes have been read, so the short segment is still open.
    EXPECT_FALSE(reader.RecordEnds());
    reader.ReadDouble(d);
    EXPECT_TRUE(reader.RecordEnds());
    for (int k = 0; k < 15; ++k) reader.ReadDouble(d);
    EXPECT_FALSE(reader.RecordEnds());
    // The 16th real fills the full segment. RecordEnds then reads the 0, 0 that follows, and a
    // second call still answers true.
    reader.ReadDouble(d);
    EXPECT_TRUE(reader.RecordEnds());  // the empty segment read over
    EXPECT_TRUE(reader.RecordEnds());
    for (int k = 0; k < 16; ++k) reader.ReadDouble(d);
    // To decide, RecordEnds reads the next lead byte, 129, which opens another full segment.
    EXPECT_FALSE(reader.RecordEnds());  // a full segment follows
    reader.ReadDouble(d);
    EXPECT_EQ(d, 2.5);  // the value after the look at the next lead
    for (int k = 17; k < 32; ++k) reader.ReadDouble(d);
    // After 256 bytes the next lead is 64, a short segment, so the record goes on until those 64
    // bytes are read.
    EXPECT_FALSE(reader.RecordEnds());  // a segment of 64 bytes follows
    EXPECT_FALSE(reader.RecordEnds());
    for (int k = 32; k < 40; ++k) reader.ReadDouble(d);
    EXPECT_TRUE(reader.RecordEnds());
    reader.ReadInt(i);
    EXPECT_EQ(i, 99);
    // A short segment ends its record as soon as its bytes are read.
    EXPECT_TRUE(reader.RecordEnds());
}

// A full segment at the end of the file: the look at the next lead byte
// meets the end of the file.
TEST(BinaryFortranReader, RecordEndsAtATruncatedFileRaisesEndOfFile) {
    std::string reals;
    for (int k = 0; k < 16; ++k) reals += Real(kOne);
    auto reader = OnBytes(B({75, 129}) + reals + B({129}));
    double d = 0;
    for (int k = 0; k < 16; ++k) reader.ReadDouble(d);
    // After the full segment and its trail no lead byte is left, so the look ahead raises
    // fem::read_end instead of answering.
    EXPECT_THROW(reader.RecordEnds(), fem::read_end);
}

TEST(BinaryFortranReader, TextsEndAtANulAndTitlesArePadded) {
    const std::string title = "PILE GROUP A";
    // There are two 80-byte records, one padded with blanks and one with NULs, then a 6-byte
    // record: ab, NUL, cd, NUL.
    const std::string file = B({75, 80}) + title + std::string(68, ' ') + B({80, 80}) + "SHORT" + std::string(75, '\0') +
                             B({80, 6}) + "ab" + B({0}) + "cd" + B({0, 6, 130});
    auto reader = OnBytes(file);
    std::string field;
    reader.ReadText80(field);
    EXPECT_EQ(field, title + std::string(68, ' '));
    reader.ReadText80(field);
    // Every byte from the first NUL on becomes a blank, so the field stays 80 long.
    EXPECT_EQ(field, "SHORT" + std::string(75, ' '));
    std::string text(6, ' ');
    reader.ReadString(text);
    // The six bytes are cut at the first NUL, and the result is not padded back to six.
    EXPECT_EQ(text, "ab");
}

TEST(BinaryFortranReader, RowReadsFillTheCallersRows) {
    std::string payload;
    for (int k = 0; k < 24; ++k) payload += Int(k);  // 96 bytes
    std::string reals;
    for (int k = 0; k < 10; ++k) reals += Real(kTwoAndHalf);  // 80 bytes
    const std::string file = B({75, 96}) + payload + B({96, 80}) + reals + B({80, 130});
    auto reader = OnBytes(file);
    std::vector<std::array<std::int32_t, 12>> rows(2);
    std::vector<std::array<double, 10>> realRows(1);
    // The rows are filled in order from consecutive values of the 96-byte record, so rows[1][11]
    // gets the 24th integer, 23. The 10 reals come from the next record of 80 bytes.
    reader.ReadIntRecords(rows).ReadDoubleRecords(realRows);
    EXPECT_EQ(rows[0][0], 0);
    EXPECT_EQ(rows[0][11], 11);
    EXPECT_EQ(rows[1][11], 23);
    EXPECT_EQ(realRows[0][9], 2.5);
}

// Pairs one malformed byte string with the condition that reads on it must raise.
struct BadFile {
    const char* what;
    std::string bytes;
    bool endOfFile;  // true: fem::read_end, false: fem::io_err
};

TEST(BinaryFortranReader, BadFilesRaiseTheRuntimeConditions) {
    const std::string one = Int(1);
    const std::vector<BadFile> cases = {
        {"empty file", "", true},
        {"start byte only", B({75}), true},
        {"truncated inside a value", B({75, 4}) + one.substr(0, 2), true},
        {"truncated before the trail", B({75, 4}) + one, true},
        {"values asked for past the end byte", B({75, 130}), true},
        {"wrong start byte", B({76, 4}) + one + B({4, 130}), false},
        {"a text file", "GNODE     1.00000000E+00\n", false},
        {"trail does not match lead", B({75, 4}) + one + B({5, 130}), false},
        {"full segment trail not 129", B({75, 129}) + std::string(128, 'x') + B({128, 0, 0, 130}), false},
        {"lead above the end byte", B({75, 200}) + one + B({200, 130}), false},
        {"bytes after the end byte", B({75, 130, 4}) + one + B({4}), false},
        {"empty segment with a non-zero trail", B({75, 0, 3, 4}) + one + B({4, 130}), false},
    };
    for (const BadFile& c : cases) {
        auto reader = OnBytes(c.bytes);
        // Up to 64 integer reads go past the end of every case, so the condition is met wherever
        // in the bytes the fault lies.
        auto readOn = [&reader] {
            std::int32_t i = 0;
            for (int k = 0; k < 64; ++k) reader.ReadInt(i);
        };
        if (c.endOfFile) {
            EXPECT_THROW(readOn(), fem::read_end) << c.what;
        } else {
            EXPECT_THROW(readOn(), fem::io_err) << c.what;
        }
    }
}

TEST(BinaryFortranReader, TruncationRaisesEndOfFileAtTheFirstIncompleteValue) {
    std::string payload = Int(1) + Int(2) + Int(3);
    // The 12-byte record is cut after 10 bytes, which leaves two whole integers and 2 bytes of the
    // third.
    const std::string file = B({75, 12}) + payload.substr(0, 10);
    auto reader = OnBytes(file);
    std::int32_t a = 0, b = 0, c = 0;
    reader.ReadInt(a).ReadInt(b);
    EXPECT_EQ(b, 2);
    EXPECT_THROW(reader.ReadInt(c), fem::read_end);
}

TEST(BinaryFortranReader, OnAFile) {
    testsupport::TempDir dir;
    // The file holds one 4-byte record and then the end byte.
    testsupport::WriteFile("LOAD.09", B({75, 4}) + Int(-123456789) + B({4, 130}));
    BinaryFortranReader reader("LOAD.09");
    std::int32_t i = 0;
    reader.ReadInt(i);
    EXPECT_EQ(i, -123456789);
    EXPECT_THROW(reader.ReadInt(i), fem::read_end);

    // A file that did not open fails at its first read, not before.
    std::filesystem::create_directory("PILE.07");
    BinaryFortranReader directory("PILE.07");
    EXPECT_THROW(directory.ReadInt(i), fem::io_err);

    BinaryFortranReader missing("NO_SUCH.07");
    EXPECT_THROW(missing.ReadInt(i), fem::io_err);
    // The message of the error carries the name of the file that failed to open.
    try {
        missing.ReadInt(i);
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NO_SUCH.07"), std::string::npos);
    }
}

}  // namespace
