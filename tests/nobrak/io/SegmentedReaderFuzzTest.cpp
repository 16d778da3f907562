// Fuzzing of the segmented record reader: any bytes, read in the orders of
// the pile data file, the pile-head load file or at random, end in a value
// or in one of the runtime's two conditions, never in a crash.
#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"

#include <fem/io_exceptions.hpp>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FuzzDriver.hpp"
#include "MemoryStreamReader.hpp"
#include "TempDir.hpp"

namespace {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

// Reads values in the order a pile data file is laid out; with revision5, three leading ints and
// the extra tables are read as well. Fuzzed counts are checked against bounds before they drive
// loops, so garbage cannot ask for millions of reads.
void ReadLikePileFile(BinaryFortranReader& reader, bool revision5) {
    std::int32_t i = 0;
    double d = 0;
    std::string title;
    if (revision5) reader.ReadInt(i).ReadInt(i).ReadInt(i);
    std::int32_t piles = 0, types = 0;
    reader.ReadText80(title).ReadInt(piles).ReadInt(types);
    if (piles < 0 || piles > 20 || types < 0 || types > 200) return;
    // Twenty doubles per type.
    for (int k = 0; k < 20 * types; ++k) reader.ReadDouble(d);
    if (revision5) {
        // 400 single ints plus 200 rows of 12 make 2800 ints, the size of the int record the
        // revision-5 seed writes.
        for (int k = 0; k < 400; ++k) reader.ReadInt(i);
        std::vector<std::array<std::int32_t, 12>> sub(200);
        reader.ReadIntRecords(sub);
        std::vector<std::array<double, 10>> yield(200);
        // Four tables of 200 × 10 give 8000 doubles, matching the seed's single double record.
        for (int table = 0; table < 4; ++table) reader.ReadDoubleRecords(yield);
    }
    for (int p = 0; p < piles; ++p) {
        std::int32_t nd = 0;
        reader.ReadInt(i).ReadInt(i).ReadInt(nd).ReadInt(i);
        if (nd < 0 || nd > 200) return;
        // For each pile: 21 rows of nd + 1 doubles, then nd pairs of doubles. For nd = 3 that is
        // 84 + 6 = 90 reads.
        for (int k = 0; k < 21 * (nd + 1) + 2 * nd; ++k) reader.ReadDouble(d);
        for (int k = 0; k < nd; ++k) reader.ReadInt(i).ReadDouble(d);
    }
}

// Expects 20 load vectors, each a title, a count and count entries of one int and six doubles. The
// seeds hold only two vectors, so whole seeds end in read_end.
void ReadLikeLoadFile(BinaryFortranReader& reader) {
    std::string label;
    std::int32_t count = 0, pile = 0;
    double load = 0;
    for (int vector = 0; vector < 20; ++vector) {
        reader.ReadText80(label).ReadInt(count);
        if (count < 0 || count > 100) return;
        for (int k = 0; k < count; ++k) {
            reader.ReadInt(pile);
            for (int c = 0; c < 6; ++c) reader.ReadDouble(load);
        }
    }
}

void ReadRandomly(BinaryFortranReader& reader, unsigned plan) {
    // The plan byte picks the random sequence, so each input replays the same reads.
    std::minstd_rand random(plan + 1);
    std::int32_t i = 0;
    double d = 0;
    for (int k = 0; k < 2000; ++k) {
        switch (random() % 5) {
            case 0: reader.ReadInt(i); break;
            case 1: reader.ReadDouble(d); break;
            case 2: {
                std::string text(random() % 300, ' ');
                reader.ReadString(text);
                // ReadString may shrink the text but must never make it longer than the 300
                // characters at most that were asked for.
                if (text.size() > 300) throw std::logic_error("text grew");
                break;
            }
            case 3: {
                std::string field;
                reader.ReadText80(field);
                if (field.size() != 80) throw std::logic_error("title field not 80 characters");
                break;
            }
            default: {
                std::vector<std::array<std::int32_t, 12>> rows(1 + random() % 3);
                reader.ReadIntRecords(rows);
                break;
            }
        }
        // Left must stay within one 128-byte segment after every call, whatever the input.
        if (reader.Left() < 0 || reader.Left() > 128) throw std::logic_error("segment count out of range");
    }
}

// First byte: the reading plan; the rest: the file.
int FuzzSegmentedRecordReader(const std::uint8_t* data, std::size_t size) {
    // An empty input has no plan byte and is skipped.
    if (size == 0) return 0;
    const unsigned plan = data[0];
    auto stream = std::make_shared<testsupport::MemoryStreamReader>(
        std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    BinaryFortranReader reader(stream, "FUZZ.07");
    try {
        // Plans 0, 4, 8 … read like a pile file, and bit 4 of the plan selects revision 5. Plans
        // 1, 5 … read like a load file; every other plan reads at random.
        switch (plan % 4) {
            case 0: ReadLikePileFile(reader, (plan & 4) != 0); break;
            case 1: ReadLikeLoadFile(reader); break;
            default: ReadRandomly(reader, plan); break;
        }
    } catch (const fem::read_end&) {
    } catch (const fem::io_err&) {
    }
    return 0;
}

std::string Written(const std::function<void(BinaryFortranWriter&)>& fill) {
    {
        // The writer is closed before the file is read back, so the end byte is included.
        auto writer = BinaryFortranWriter::Create("SEED.07");
        fill(*writer);
    }
    return testsupport::ReadFile("SEED.07");
}

std::vector<std::string> Seeds() {
    testsupport::TempDir dir;
    auto pileFile = [](bool revision5, int elements) {
        return Written([=](BinaryFortranWriter& w) {
            if (revision5) BinaryFortranRecord(w).AddInts({2009, 9, 1});
            BinaryFortranRecord(w).Add("PILES", 80);
            BinaryFortranRecord(w).AddInts({2, 1});
            {
                BinaryFortranRecord r(w);
                for (int k = 0; k < 20; ++k) r.Add(1.0 * k);
            }
            if (revision5) {
                {
                    BinaryFortranRecord r(w);
                    for (int k = 0; k < 2800; ++k) r.Add(k % 7);
                }
                BinaryFortranRecord r(w);
                for (int k = 0; k < 8000; ++k) r.Add(0.5 * (k % 11));
            }
            for (int p = 1; p <= 2; ++p) {
                // Only the first pile has elements. With 11 elements, the int/double pair record
                // is 132 bytes and crosses a segment boundary, as in the writer test.
                const int nd = p == 1 ? elements : 0;
                BinaryFortranRecord(w).AddInts({p, 0, nd, 1});
                for (int rec = 0; rec < 21; ++rec) {
                    BinaryFortranRecord r(w);
                    for (int n = 0; n <= nd; ++n) r.Add(rec + 0.25 * n);
                }
                if (nd > 0) {
                    {
                        BinaryFortranRecord r(w);
                        for (int k = 0; k < nd; ++k) r.Add(2.0).Add(1.5);
                    }
                    BinaryFortranRecord r(w);
                    for (int k = 0; k < nd; ++k) r.Add(1).Add(1e-5);
                }
            }
        });
    };
    const std::string loadFile = Written([](BinaryFortranWriter& w) {
        for (int v = 1; v <= 2; ++v) {
            BinaryFortranRecord(w).Add("VECTOR", 80);
            BinaryFortranRecord(w).Add(v);
            for (int p = 1; p <= v; ++p) {
                BinaryFortranRecord r(w);
                r.Add(p);
                for (int c = 0; c < 6; ++c) r.Add(100.0 * c);
            }
        }
    });
    const std::string mixed = Written([](BinaryFortranWriter& w) {
        for (int n : {127, 128, 129, 256}) {
            BinaryFortranRecord r(w);
            // Each record starts with n % 8 + 1 text bytes, adds int/double pairs of 12 bytes
            // while they fit, and pads with x to exactly n bytes. For n = 128: 1 byte, 10 pairs
            // reach 121, then 7 filler bytes.
            r.Add(std::string(static_cast<std::size_t>(n % 8 + 1), 'T'));
            int bytes = n % 8 + 1;
            while (bytes + 12 <= n) {
                r.Add(bytes).Add(-1.0 * bytes);
                bytes += 12;
            }
            r.Add(std::string(static_cast<std::size_t>(n - bytes), 'x'));
        }
    });
    // Each seed is its plan byte followed by the file.
    auto withPlan = [](char plan, const std::string& file) {
        std::string seed(1, plan);
        seed.append(file);
        return seed;
    };
    // Plan 4 selects the revision-5 pile reading, and plans 2 and 3 send the mixed file to random
    // reading.
    return {withPlan(0, pileFile(false, 11)), withPlan(4, pileFile(true, 3)), withPlan(1, loadFile),
            withPlan(2, mixed),               withPlan(3, mixed),              withPlan(0, pileFile(false, 15))};
}

TEST(SegmentedReaderFuzz, ArbitraryBytesNeverCrashTheReader) {
    // These are the frame bytes and small lengths that occur in written files, handed to the fuzz
    // driver along with the seeds.
    const std::string framing = {75, char(130), char(129), char(128), 127, 0, 1, 4, 8, 12, 80, char(255)};
    const long runs = testsupport::RunFuzz(FuzzSegmentedRecordReader, Seeds(), 20200204, 30000,
                                           std::chrono::milliseconds(7000), framing);
    EXPECT_GT(runs, 6);
}

TEST(SegmentedReaderFuzz, SeedsReadCleanly) {
    // The unmutated seeds are whole files: read in their own order, they end
    // only at the end byte.
    for (const std::string& seed : Seeds()) {
        // Seeds for random reading (plans 2 and 3) have no fixed order to check, so they are
        // skipped.
        if (seed[0] > 1 && seed[0] != 4) continue;
        auto stream = std::make_shared<testsupport::MemoryStreamReader>(seed.substr(1));
        BinaryFortranReader reader(stream, "SEED.07");
        if (seed[0] == 1) {
            EXPECT_THROW(ReadLikeLoadFile(reader), fem::read_end);  // asks for a third vector
        } else {
            EXPECT_NO_THROW(ReadLikePileFile(reader, seed[0] == 4));
            std::int32_t more = 0;
            // After a full pile read, only the end byte remains, and the next read reports the
            // end.
            EXPECT_THROW(reader.ReadInt(more), fem::read_end);
        }
    }
}

}  // namespace
