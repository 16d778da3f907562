// Segmented record files written by BinaryFortranWriter and read back by
// BinaryFortranReader.
#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"

#include <fem/io_exceptions.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "TempDir.hpp"

namespace {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

using Item = std::variant<std::int32_t, double, std::string>;
using Record = std::vector<Item>;

// Gives the payload bytes an item takes: 4 for an int32, 8 for a double and one per character of a
// text, with no length prefix counted, so the test can check that a record sums to the size it
// asked for.
std::size_t Size(const Item& item) {
    if (std::holds_alternative<std::int32_t>(item)) return 4;
    if (std::holds_alternative<double>(item)) return 8;
    return std::get<std::string>(item).size();
}

// Items of every kind adding up to exactly `bytes`, in a seeded random order,
// so that integers, reals and texts fall across the 128-byte edges.
Record MixedRecord(std::size_t bytes, std::mt19937& random) {
    Record record;
    std::size_t left = bytes;
    std::uniform_int_distribution<int> kind(0, 2);
    // The full int32 range is drawn, so the extremes can land anywhere in a record.
    std::uniform_int_distribution<std::int32_t> ints(INT32_MIN, INT32_MAX);
    std::uniform_real_distribution<double> reals(-1e6, 1e6);
    std::uniform_int_distribution<int> textLength(1, 40);
    // Each pass picks a kind, but a double is added only when 8 bytes remain and an int only when
    // 4 remain; otherwise a text of 1 to 40 characters, capped by what is left, fills in. With 3
    // bytes left and a double drawn, the text branch adds at most 3 characters, so the loop always
    // stops at exactly 0.
    while (left > 0) {
        const int k = kind(random);
        if (k == 1 && left >= 8) {
            record.emplace_back(reals(random));
            left -= 8;
        } else if (k == 0 && left >= 4) {
            record.emplace_back(ints(random));
            left -= 4;
        } else {
            const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(textLength(random)));
            std::string text;
            // Characters run from '!' through the next 89 ASCII codes, so a generated text never
            // holds a blank or a control byte.
            for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>('!' + (random() % 90)));
            record.emplace_back(text);
            left -= n;
        }
    }
    return record;
}

// Opens one BinaryFortranRecord per record, scoped to the loop body, so each record's lifetime
// ends before the next begins. The writer's lifetime ends when Write returns, which is before the
// test measures the file.
void Write(const std::vector<Record>& records) {
    auto writer = BinaryFortranWriter::Create("DATA.07");
    for (const Record& record : records) {
        BinaryFortranRecord r(*writer);
        for (const Item& item : record) {
            // std::visit calls the Add overload that matches the int32, double or string held in
            // the item.
            std::visit([&r](const auto& v) { r.Add(v); }, item);
        }
    }
}

// Reads the items back in written order with the read call that matches each kind. Record ends are
// not read explicitly: the reads run on across them.
void ReadBackAndCompare(const std::vector<Record>& records) {
    BinaryFortranReader reader("DATA.07");
    for (std::size_t n = 0; n < records.size(); ++n) {
        for (std::size_t i = 0; i < records[n].size(); ++i) {
            const Item& item = records[n][i];
            if (const auto* v = std::get_if<std::int32_t>(&item)) {
                std::int32_t got = 0;
                reader.ReadInt(got);
                EXPECT_EQ(got, *v) << "record " << n << " item " << i;
            } else if (const auto* d = std::get_if<double>(&item)) {
                double got = 0;
                reader.ReadDouble(got);
                EXPECT_EQ(got, *d) << "record " << n << " item " << i;
            } else {
                // got gets the written text's length before the read, so the comparison covers
                // every byte, blanks included.
                std::string got(std::get<std::string>(item).size(), ' ');
                reader.ReadString(got);
                EXPECT_EQ(got, std::get<std::string>(item)) << "record " << n << " item " << i;
            }
        }
    }
    // Nothing is left but the end byte.
    std::int32_t more = 0;
    // A further read must throw fem::read_end rather than return a value, which shows the reads
    // used exactly what was written.
    EXPECT_THROW(reader.ReadInt(more), fem::read_end);
}

// 23 sizes, 3 records each, for 69 records. The sizes cluster at 127, 128 and 129 and at the
// matching sizes near 256 and 384, so records end just before, on and just after a 128-byte edge.
TEST(SegmentedRoundTrip, MixedRecordsAtAndAroundTheSegmentEdges) {
    testsupport::TempDir dir;
    // A fixed seed keeps the item kinds and their order the same on every run.
    std::mt19937 random(20200204);
    std::vector<Record> records;
    // Starts at 2 for the leading byte and the end byte that the file holds outside its records.
    std::uintmax_t expectedSize = 2;
    for (std::size_t bytes : {1u, 4u, 12u, 52u, 80u, 127u, 128u, 129u, 132u, 164u, 200u, 255u, 256u, 257u, 320u,
                              383u, 384u, 385u, 1000u, 127u, 128u, 129u, 256u}) {
        for (int repeat = 0; repeat < 3; ++repeat) {
            records.push_back(MixedRecord(bytes, random));
            std::size_t total = 0;
            for (const Item& item : records.back()) total += Size(item);
            // The size formula below holds only if the generator hit the requested byte count
            // exactly.
            ASSERT_EQ(total, bytes);
            // N payload bytes take N + 2 (floor(N / 128) + 1) bytes of the file.
            expectedSize += bytes + 2 * (bytes / 128 + 1);
        }
    }
    Write(records);
    // Worked: 127 bytes take 127 + 2 = 129, 128 bytes take 128 + 2·2 = 132 because a full segment
    // is followed by an empty closing one, and 1000 bytes take 1000 + 2·8 = 1016.
    EXPECT_EQ(std::filesystem::file_size("DATA.07"), expectedSize);
    ReadBackAndCompare(records);
}

// Covers both int32 extremes, negative zero, a subnormal, the largest double, the negated smallest
// normal double, 0.1, which is not exact in binary, and a text with trailing blanks that must
// survive.
TEST(SegmentedRoundTrip, SpecialValuesKeepTheirBits) {
    testsupport::TempDir dir;
    const std::vector<Record> records = {
        {INT32_MIN, INT32_MAX, 0, -1},
        {-0.0, 1e-310, 1.7976931348623157e308, -2.2250738585072014e-308, 0.1},
        {std::string("label with trailing blanks   ")},
    };
    Write(records);
    ReadBackAndCompare(records);
    // A second reader starts again at the front of the file. EXPECT_EQ treats -0.0 as equal to
    // 0.0, so the sign of the first double needs a check of its own.
    BinaryFortranReader reader("DATA.07");
    std::int32_t i = 0;
    double negativeZero = 1;
    // Skips the four ints of the first record, so the next read returns the first double, -0.0.
    for (int k = 0; k < 4; ++k) reader.ReadInt(i);
    reader.ReadDouble(negativeZero);
    EXPECT_TRUE(std::signbit(negativeZero));
}

// A small "LOAD.09": two load vectors with one and two loaded piles.
TEST(SegmentedRoundTrip, PileHeadLoadFile) {
    testsupport::TempDir dir;
    const std::string label1 = "STORM FROM NORTH";
    const std::string label2(80, 'L');
    {
        // The writer lives in an inner block, so its lifetime ends before the file size is
        // checked.
        auto writer = BinaryFortranWriter::Create("LOAD.09");
        { BinaryFortranRecord(*writer).Add(label1, 80); }
        { BinaryFortranRecord(*writer).Add(1); }
        {
            BinaryFortranRecord r(*writer);
            // One int and six doubles come to 4 + 48 = 52 payload bytes, a single segment.
            r.Add(3).Add(20000.0).Add(0.0).Add(0.0).Add(0.0).Add(0.0).Add(10000.0);
        }
        { BinaryFortranRecord(*writer).Add(label2, 80); }
        { BinaryFortranRecord(*writer).Add(2); }
        for (std::int32_t pile : {1, 2}) {
            BinaryFortranRecord r(*writer);
            r.Add(pile);
            // Pile p gets loads -1000·k·p for k from 1 to 6, so the sixth is -6000·p, the value
            // checked in the read loop.
            for (int k = 1; k <= 6; ++k) r.Add(-1000.0 * k * pile);
        }
    }
    // 1 + (80+2) + (4+2) + (52+2) + (80+2) + (4+2) + 2 x (52+2) + 1
    EXPECT_EQ(std::filesystem::file_size("LOAD.09"), 340u);

    BinaryFortranReader reader("LOAD.09");
    std::string label;
    std::int32_t count = 0, pile = 0;
    std::array<double, 6> loads{};
    // The text read and the int read cross from the label record into the count record with no
    // step in between.
    reader.ReadText80(label).ReadInt(count);
    // label1 has 16 characters, so the 80-column field is read back with 64 blanks after it.
    EXPECT_EQ(label, label1 + std::string(64, ' '));
    ASSERT_EQ(count, 1);
    reader.ReadInt(pile);
    for (double& v : loads) reader.ReadDouble(v);
    EXPECT_EQ(pile, 3);
    EXPECT_EQ(loads, (std::array<double, 6>{20000, 0, 0, 0, 0, 10000}));
    reader.ReadText80(label).ReadInt(count);
    EXPECT_EQ(label, label2);
    ASSERT_EQ(count, 2);
    for (std::int32_t expectedPile : {1, 2}) {
        reader.ReadInt(pile);
        for (double& v : loads) reader.ReadDouble(v);
        EXPECT_EQ(pile, expectedPile);
        EXPECT_EQ(loads[5], -6000.0 * expectedPile);
    }
    // After the second pile record only the end byte is left, so even a text read fails with
    // fem::read_end.
    EXPECT_THROW(reader.ReadText80(label), fem::read_end);
}

// A small revision-5 "PILE.07": one cross-section type; a pile of 15
// elements (coordinate records of 16 reals, 128 bytes each, with their empty
// closing segments; an element-type record of 15 (integer, real) pairs whose
// 11th real is cut), and a dummy pile head.
TEST(SegmentedRoundTrip, PileDataFile) {
    // For the element-type record, pair k takes bytes 12(k−1) to 12k−1. Pair 11's int takes bytes
    // 120–123 and its real takes 124–131, so the real straddles the 128-byte edge. The whole
    // record is 15 × 12 = 180 bytes.
    testsupport::TempDir dir;
    constexpr int kElements = 15;
    const std::string title = "TWO PILE TEST";
    {
        auto writer = BinaryFortranWriter::Create("PILE.07");
        { BinaryFortranRecord(*writer).AddInts({2009, 9, 1}); }
        { BinaryFortranRecord(*writer).Add(title, 80); }
        { BinaryFortranRecord(*writer).AddInts({2, 1}); }
        {
            // 20 reals are 160 bytes, which makes two segments.
            BinaryFortranRecord r(*writer);
            for (int s = 1; s <= 20; ++s) r.Add(0.125 * s);
        }
        {
            // 200 + 200 + 2400 ints, 11200 bytes, in one record that spans many segments.
            BinaryFortranRecord r(*writer);
            for (int t = 1; t <= 200; ++t) r.Add(t == 1 ? 1 : 0);                // CRSTYP
            for (int t = 1; t <= 200; ++t) r.Add(t == 1 ? 10 : 0);               // NONLIN
            // 2400 = 200 × 12, read back as 200 arrays of 12. Only the first 12 values are
            // nonzero, so sub[0] holds 1 to 12 and sub[1][0] is 0.
            for (int k = 1; k <= 2400; ++k) r.Add(k <= 12 ? k : 0);              // CMPSUB
        }
        {
            // Four tables of 2000 doubles, 64000 bytes, all in one record. The reader takes them
            // as four separate reads of 200 × 10 each.
            BinaryFortranRecord r(*writer);
            for (int table = 0; table < 4; ++table) {
                for (int k = 1; k <= 2000; ++k) r.Add(k <= 10 ? table * 100.0 + k : 0.0);
            }
        }
        for (std::int32_t np : {1, 2}) {
            // Pile 2 has no elements. Its coordinate and value records then hold the single value
            // for n = 0, and the nd > 0 branch writes no element records for it.
            const int nd = np == 1 ? kElements : 0;
            { BinaryFortranRecord(*writer).AddInts({np, 0, nd, np == 1 ? 2 : 0}); }
            for (int axis = 0; axis < 3; ++axis) {
                BinaryFortranRecord r(*writer);
                // For pile 1, n runs from 0 to 15, giving 16 doubles, exactly 128 bytes.
                for (int n = 0; n <= nd; ++n) r.Add(axis == 2 ? -2.5 * n : 10.0 * np + axis);
            }
            // 6 × 3 = 18 records of nd + 1 doubles each. Only kind 0 of c = 1 is nonzero.
            for (int c = 1; c <= 6; ++c) {
                for (int kind = 0; kind < 3; ++kind) {
                    BinaryFortranRecord r(*writer);
                    for (int n = 0; n <= nd; ++n) r.Add(kind == 0 && c == 1 ? 1000.0 * n : 0.0);
                }
            }
            if (nd > 0) {
                {
                    BinaryFortranRecord r(*writer);
                    for (int k = 1; k <= nd; ++k) r.Add(2.0).Add(2.5);
                }
                BinaryFortranRecord r(*writer);
                // Each int/double pair takes 12 bytes, the layout traced in the comment above the
                // test.
                for (int k = 1; k <= nd; ++k) r.Add(1).Add(1.5e-5 * k);
            }
        }
    }

    // Read in the order of the pile data reader.
    BinaryFortranReader reader("PILE.07");
    std::int32_t year = 0, month = 0, day = 0, piles = 0, types = 0;
    reader.ReadInt(year).ReadInt(month).ReadInt(day);
    EXPECT_EQ(year * 10000 + month * 100 + day, 20090901);
    std::string fileTitle;
    // The title read crosses into the next record, the one written by AddInts({2, 1}), for the
    // pile and type counts.
    reader.ReadText80(fileTitle).ReadInt(piles).ReadInt(types);
    // The 13-character title is padded to 80 columns with 67 blanks.
    EXPECT_EQ(fileTitle, title + std::string(67, ' '));
    ASSERT_EQ(piles, 2);
    ASSERT_EQ(types, 1);
    for (int s = 1; s <= 20; ++s) {
        double v = 0;
        reader.ReadDouble(v);
        EXPECT_EQ(v, 0.125 * s);
    }
    std::vector<std::int32_t> crstyp(200), nonlin(200);
    for (auto& v : crstyp) reader.ReadInt(v);
    for (auto& v : nonlin) reader.ReadInt(v);
    std::vector<std::array<std::int32_t, 12>> sub(200);
    // Fills 200 arrays of 12 from the rest of the record whose first 400 ints were just read one
    // at a time.
    reader.ReadIntRecords(sub);
    EXPECT_EQ(crstyp[0], 1);
    EXPECT_EQ(nonlin[0], 10);
    EXPECT_EQ(sub[0][11], 12);
    EXPECT_EQ(sub[1][0], 0);
    std::vector<std::array<double, 10>> yield(200);
    for (int table = 0; table < 4; ++table) {
        // Each call takes 2000 doubles, and the four calls walk through the single 64000-byte
        // record.
        reader.ReadDoubleRecords(yield);
        EXPECT_EQ(yield[0][0], table * 100.0 + 1);
        EXPECT_EQ(yield[0][9], table * 100.0 + 10);
        // yield[199][9] is the last value of each table, which lies in the zero tail.
        EXPECT_EQ(yield[199][9], 0.0);
    }
    for (std::int32_t np : {1, 2}) {
        std::int32_t number = 0, tied = 0, nd = 0, tip = 0;
        reader.ReadInt(number).ReadInt(tied).ReadInt(nd).ReadInt(tip);
        EXPECT_EQ(number, np);
        // ASSERT rather than EXPECT, because nd sets the bounds of every loop below.
        ASSERT_EQ(nd, np == 1 ? kElements : 0);
        for (int axis = 0; axis < 3; ++axis) {
            for (int n = 0; n <= nd; ++n) {
                double v = 0;
                reader.ReadDouble(v);
                EXPECT_EQ(v, axis == 2 ? -2.5 * n : 10.0 * np + axis);
            }
        }
        for (int c = 1; c <= 6; ++c) {
            for (int kind = 0; kind < 3; ++kind) {
                for (int n = 0; n <= nd; ++n) {
                    // v starts at -1, so a read that stored nothing would fail even where 0.0 is
                    // expected.
                    double v = -1;
                    reader.ReadDouble(v);
                    EXPECT_EQ(v, kind == 0 && c == 1 ? 1000.0 * n : 0.0);
                }
            }
        }
        for (int k = 1; k <= nd; ++k) {
            double diameter = 0, length = 0;
            reader.ReadDouble(diameter).ReadDouble(length);
            EXPECT_EQ(diameter, 2.0);
            EXPECT_EQ(length, 2.5);
        }
        for (int k = 1; k <= nd; ++k) {
            std::int32_t type = 0;
            double strain = 0;
            reader.ReadInt(type).ReadDouble(strain);
            EXPECT_EQ(type, 1);
            EXPECT_EQ(strain, 1.5e-5 * k);
        }
    }
    double more = 0;
    // With pile 2 having no element records, the last values read belong to its eighteenth value
    // record, and nothing but the end byte follows.
    EXPECT_THROW(reader.ReadDouble(more), fem::read_end);
}

}  // namespace
