// Fuzzing of the formatted interface-file reader: any text gives a list of
// cards with eight-character names or a clean refusal, never a crash; and random doubles
// written by the card writer read back to the written precision.
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"
#include "common/kobran/VrxReader.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../io/FuzzDriver.hpp"

namespace {

using IO::Kobran::DataGroup;

int FuzzFormattedReader(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    IO::Kobran::VrxReader reader;
    try {
        reader.Read(in);
    } catch (const IO::Kobran::CardLineError&) {
        // A line out of the layout is refused cleanly; the cards before it stay.
    }
    for (const DataGroup& card : reader.GetDataGroups()) {
        if (card.GetName().size() != 8) throw std::logic_error("card name not eight characters");
        const bool countless = DataGroup::IsCountless(card.GetName());
        if (!countless && card.GetNumbers().empty()) throw std::logic_error("ordinary card without its count");
        if (!countless && card.GetNumbers().front() != static_cast<double>(card.GetNumbers().size())) {
            throw std::logic_error("field count does not count the numbers");
        }
        if (!card.GetTextLines().empty() && !IO::Kobran::IsTextCard(card.GetName())) {
            throw std::logic_error("text lines on a numeric card");
        }
    }
    // Each line on its own.
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<double> numbers;
        try {
            IO::Kobran::ScanCardNumbers(line, numbers);
        } catch (const IO::Kobran::CardLineError&) {
            if (!numbers.empty()) throw std::logic_error("numbers appended from a refused line");
            continue;
        }
        if (!numbers.empty() && numbers.size() < 4) throw std::logic_error("fewer than four numbers from a line");
    }
    return 0;
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (int precision : {8, 16}) {
        std::ostringstream out;
        IO::Kobran::DGIDENT ident;
        WriteCard(out, ident.GetName(), ident.GetNumbers(), precision);
        WriteCard(out, "DATE    ", {1, 0, 4, 72}, precision);
        out << "        DATE:     04-Feb-2020\n        PROGRAM:  TALMO Tavrin\n";
        WriteCard(out, "TDNODE  ", {4, 101, 0, 12}, precision);
        out << "        PILE HEAD 1\n";
        WriteCard(out, "GNODE   ", {1, 101, 6, 123456}, precision);
        WriteCard(out, "GCOORD  ", {101, -1e-100, -1e100, -2.5e-3, 7.0}, precision);
        WriteCard(out, "AMATRIX ", {5, 1, 6, 12, 1}, precision);
        WriteCard(out, "TEXT    ", {}, precision);
        out << "\n";
        WriteCard(out, "RVSOILPY", {14, 1, 1, 1, 0.5, 1.0, 0, 3, -10, -0.1, 0, 0, 10, 0.1}, precision);
        IO::Kobran::WriteIendCard(out);
        seeds.push_back(out.str());
    }
    seeds.push_back("GNODE   1  2\r\n        3\n\nTSLAYER \n\tX\n");
    return seeds;
}

TEST(VrxReaderFuzz, ArbitraryTextNeverCrashesTheReader) {
    const std::string dictionary = std::string(" \n\r\t0123456789.E+-e") + '\0' + "\xff";
    const long runs = testsupport::RunFuzz(FuzzFormattedReader, Seeds(), 20200204, 30000,
                                           std::chrono::milliseconds(7000), dictionary);
    EXPECT_GT(runs, 3);
}

// Random finite doubles of every magnitude, written and read back: exact at
// precision 16 (17 significant digits identify a double); at precision 8 the
// 9 significant digits are within half a unit of the 9th digit, a relative
// error of at most 5e-9.
TEST(VrxReaderFuzz, RandomDoublesReadBackToTheWrittenPrecision) {
    std::mt19937_64 random(7607081);
    for (int precision : {8, 16}) {
        std::vector<double> values;
        while (values.size() < 4000) {
            const std::uint64_t bits = random();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) continue;
            if (precision == 8 && std::fabs(v) >= 9.9999999e307) continue;  // would round up past the largest double
            if (v != 0.0 && std::fabs(v) < 2.2250738585072014e-308) continue;  // subnormals: see below
            values.push_back(v);
        }
        std::ostringstream out;
        WriteCard(out, "AMATRIX ", values, precision);
        std::istringstream in(out.str());
        IO::Kobran::VrxReader reader;
        reader.Read(in);
        const auto cards = reader.GetDataGroups();
        ASSERT_EQ(cards.size(), 1u);
        const auto& got = cards[0].GetNumbers();
        ASSERT_EQ(got.size(), values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (precision == 16) {
                ASSERT_EQ(got[k], values[k]) << k;
            } else {
                ASSERT_LE(std::fabs(got[k] - values[k]), 5e-9 * std::fabs(values[k])) << k;
            }
        }
    }
}

}  // namespace
