/*
 * Tests that check the exact bytes BinaryFortranWriter puts in a file, built from
 * BinaryFortranRecord objects. Each test fills a writer through FileBytes and compares the result
 * with a byte string put together from B, Int and Real. The expected layouts show the framing. A
 * file starts with byte 75 and ends with 130. A record of up to 127 bytes sits between two copies
 * of its length. Longer payloads are cut into 128-byte segments, with marker bytes between them. A
 * record is written when its BinaryFortranRecord object is destroyed, so records appear in the
 * order their scopes close.
 */
#include "nobrak/io/BinaryFortranWriter.hpp"

#include <fem/io_exceptions.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempDir.hpp"

namespace {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

// Byte strings spelled out by hand.
std::string B(std::initializer_list<int> bytes) {
    // Each value goes through unsigned char, so values 128 to 255 such as 129 or 130 become those
    // raw bytes rather than depending on how char is signed.
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(static_cast<unsigned char>(b)));
    return s;
}
std::string Int(std::int32_t v) {
    // Builds the four bytes of a 32-bit integer, low byte first; for example, -2 becomes ff ff ff
    // fe read back to front, that is fe ff ff ff.
    const auto u = static_cast<std::uint32_t>(v);
    return B({int(u & 0xff), int((u >> 8) & 0xff), int((u >> 16) & 0xff), int(u >> 24)});
}
std::string Real(std::uint64_t bits) {
    // Takes the 8 bytes of an IEEE double bit pattern, low byte first, matching what Add(double)
    // writes.
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    return s;
}
constexpr std::uint64_t kOne = 0x3FF0000000000000ULL;      // 1.0
constexpr std::uint64_t kMinusHalf = 0xBFE0000000000000ULL;  // -0.5

// Writes a file with the records that `fill` makes and returns its bytes.
template <typename Fill>
std::string FileBytes(Fill fill) {
    // The temporary directory lives for the whole call, so the relative name PILE.07 stays inside
    // it while the file is written and read.
    testsupport::TempDir dir;
    {
        // The writer is scoped so that it is destroyed before the read, and its end byte 130 is
        // already in the file.
        auto writer = BinaryFortranWriter::Create("PILE.07");
        fill(*writer);
    }
    return testsupport::ReadFile("PILE.07");
}

TEST(BinaryFortranWriter, FileWithoutRecordsIsStartAndEndByte) {
    // With no records, only the start and end bytes remain.
    EXPECT_EQ(FileBytes([](BinaryFortranWriter&) {}), B({75, 130}));
}

TEST(BinaryFortranWriter, ShortRecords) {
    // One int gives a 4-byte payload, framed as 4 ... 4.
    EXPECT_EQ(FileBytes([](BinaryFortranWriter& w) { BinaryFortranRecord(w).Add(7); }), B({75, 4, 7, 0, 0, 0, 4, 130}));
    EXPECT_EQ(FileBytes([](BinaryFortranWriter& w) {
                  BinaryFortranRecord r(w);
                  // An int and a double make 4 + 8 = 12 bytes, so the length byte is 12.
                  r.Add(-2).Add(-0.5);
              }),
              B({75, 12}) + Int(-2) + Real(kMinusHalf) + B({12, 130}));
    // Records appear in the order in which they end; an empty record and an
    // empty text write nothing.
    EXPECT_EQ(FileBytes([](BinaryFortranWriter& w) {
                  // The inner record holding 3 closes first and is written first; this outer
                  // record is written only when the lambda returns.
                  BinaryFortranRecord first(w);
                  first.AddInts({1, 2});
                  { BinaryFortranRecord(w).Add(3); }
                  { BinaryFortranRecord empty(w); }
                  { BinaryFortranRecord(w).Add(""); }
              }),
              B({75, 4}) + Int(3) + B({4, 8}) + Int(1) + Int(2) + B({8, 130}));
}

TEST(BinaryFortranWriter, SegmentFramesAtTheEdges) {
    struct Case {
        int reals;
        std::string frameOf(const std::string& p) const {
            switch (reals) {
                case 16:  // 128 bytes
                    // Exactly 128 bytes: one full segment marked 128, then a closing 129 followed
                    // by an empty segment written as 0, 0.
                    return B({128}) + p + B({129, 0, 0});
                case 32:  // 256 bytes
                    // 256 bytes: two full segments, each introduced and closed with 129, and then
                    // the empty 0, 0 tail.
                    return B({129}) + p.substr(0, 128) + B({129, 129}) + p.substr(128) + B({129, 0, 0});
                case 25:  // 200 bytes
                    // 200 bytes: a 128-byte segment, then 129 and the tail length 72 (200 - 128),
                    // the 72 bytes, and 72 again.
                    return B({129}) + p.substr(0, 128) + B({129, 72}) + p.substr(128) + B({72});
                case 40:  // 320 bytes
                    return B({129}) + p.substr(0, 128) + B({129, 129}) + p.substr(128, 128) + B({129, 64}) +
                           p.substr(256) + B({64});
            }
            return {};
        }
    };
    for (int reals : {16, 25, 32, 40}) {
        std::string payload;
        // Every third value, starting at k = 0, is -0.5 and the rest are 1.0, so a wrong segment
        // cut would move identifiable bytes.
        for (int k = 0; k < reals; ++k) payload += Real(k % 3 ? kOne : kMinusHalf);
        const std::string bytes = FileBytes([reals](BinaryFortranWriter& w) {
            BinaryFortranRecord r(w);
            for (int k = 0; k < reals; ++k) r.Add(k % 3 ? 1.0 : -0.5);
        });
        EXPECT_EQ(bytes, B({75}) + Case{reals}.frameOf(payload) + B({130})) << reals << " reals";
    }
}

TEST(BinaryFortranWriter, TextRecordsOf127To256Bytes) {
    std::string text;
    for (int k = 0; k < 256; ++k) text.push_back(static_cast<char>('A' + k % 26));
    auto file = [&text](std::size_t n) {
        return FileBytes([&](BinaryFortranWriter& w) { BinaryFortranRecord(w).Add(text.substr(0, n)); });
    };
    EXPECT_EQ(file(80), B({75, 80}) + text.substr(0, 80) + B({80, 130}));
    EXPECT_EQ(file(127), B({75, 127}) + text.substr(0, 127) + B({127, 130}));
    // 127 bytes is the largest single-segment record; 128 already needs the segmented form.
    EXPECT_EQ(file(128), B({75, 128}) + text.substr(0, 128) + B({129, 0, 0, 130}));
    // 129 bytes leaves a 1-byte second segment, closed by 1.
    EXPECT_EQ(file(129), B({75, 129}) + text.substr(0, 128) + B({129, 1}) + text.substr(128, 1) + B({1, 130}));
    EXPECT_EQ(file(200), B({75, 129}) + text.substr(0, 128) + B({129, 72}) + text.substr(128, 72) + B({72, 130}));
    EXPECT_EQ(file(256),
              B({75, 129}) + text.substr(0, 128) + B({129, 129}) + text.substr(128, 128) + B({129, 0, 0, 130}));
}

// Checks that a segment boundary may fall in the middle of a value.
TEST(BinaryFortranWriter, ElevenIntegerRealPairsCutTheEleventhReal) {
    std::string payload;
    for (int k = 1; k <= 11; ++k) payload += Int(k) + Real(kOne);
    // 11 pairs of 4 + 8 bytes make 132, four more than one segment.
    ASSERT_EQ(payload.size(), 132u);
    const std::string bytes = FileBytes([](BinaryFortranWriter& w) {
        BinaryFortranRecord r(w);
        for (int k = 1; k <= 11; ++k) r.Add(k).Add(1.0);
    });
    // The 11th real starts at byte 124: four bytes close the first segment.
    EXPECT_EQ(bytes, B({75, 129}) + payload.substr(0, 128) + B({129, 4}) + payload.substr(128) + B({4, 130}));
    // The bytes after the cut are exactly the upper half of the last real.
    EXPECT_EQ(payload.substr(128), Real(kOne).substr(4));
}

TEST(BinaryFortranWriter, TextsAlwaysFillTheirField) {
    // A NUL inside the text, and a text shorter than its field: the field is
    // still written whole, blank-padded, so the next value stays in place.
    const std::string bytes = FileBytes([](BinaryFortranWriter& w) {
        BinaryFortranRecord r(w);
        // The NUL ends the text, so "AB" is padded to its 5-byte field. "TITLE" is padded to 8,
        // and the long text is cut to 3. Together with the int, the fields give 5 + 8 + 3 + 4 = 20
        // bytes.
        r.Add(std::string_view("AB\0CD", 5)).Add("TITLE", 8).Add("TOO LONG FOR IT", 3).Add(5);
    });
    EXPECT_EQ(bytes, B({75, 20}) + "AB   " + "TITLE   " + "TOO" + Int(5) + B({20, 130}));
}

TEST(BinaryFortranWriter, CreateFailsWhenTheFileCannotBeMade) {
    testsupport::TempDir dir;
    // Create throws fem::io_err and does not create the missing directory.
    EXPECT_THROW(BinaryFortranWriter::Create("no_such_directory/PILE.07"), fem::io_err);
    EXPECT_FALSE(std::filesystem::exists("no_such_directory"));
    // An existing file is overwritten.
    testsupport::WriteFile("LOAD.09", std::string(1000, 'x'));
    { auto writer = BinaryFortranWriter::Create("LOAD.09"); }
    // The 1000 old bytes are gone; only the empty-file framing is left.
    EXPECT_EQ(testsupport::ReadFile("LOAD.09"), B({75, 130}));
}

TEST(BinaryFortranWriter, RecordEndingDuringUnwindingIsWritten) {
    const std::string bytes = FileBytes([](BinaryFortranWriter& w) {
        try {
            // The record's destructor runs while the exception unwinds, and the record still
            // reaches the file.
            BinaryFortranRecord r(w);
            r.Add(9);
            throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
    });
    EXPECT_EQ(bytes, B({75, 4}) + Int(9) + B({4, 130}));
}

}  // namespace
