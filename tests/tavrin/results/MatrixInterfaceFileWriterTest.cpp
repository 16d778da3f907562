// The matrix interface file writer: the rewrite of the cards, the
// displacement entry of AMATRIX, the fresh DATE card, the number-format
// cards, the displacement records and the closing cards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "TempDir.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/kobran/VrxReader.hpp"
#include "tavrin/results/MatrixInterfaceFileWriter.hpp"
#include "tavrin/results/ResultWriters.hpp"

using IO::Kobran::DataGroup;
using Print::MatrixInterfaceFileWriter;
using Reals = std::vector<double>;

TEST(MatrixInterfaceFileWriter, DisplacementEntryOfAmatrix) {
    bool usable = false;
    // c = 12, d = 8: no complete entry; the entry (5, 1) goes at value 9.
    EXPECT_EQ(MatrixInterfaceFileWriter::EnsureDisplacementEntry({12, 1, 0, 3, 8, 0, 0, 0, 1, 1, 1, 4}, usable),
              (Reals{20, 1, 0, 3, 8, 0, 0, 0, 5, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(usable);
    // An entry that starts with 5 (4.5 <= v < 5.5) is there already.
    const Reals has{24, 1, 0, 3, 8, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(MatrixInterfaceFileWriter::EnsureDisplacementEntry(has, usable), has);
    const Reals second{24, 1, 0, 3, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4.5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(MatrixInterfaceFileWriter::EnsureDisplacementEntry(second, usable), second);
    // Cards without a usable layout come back unchanged.
    for (const Reals& bad : {Reals{12, 1, 0, 3}, Reals{12, 1, 0, 3, 0, 0}, Reals{12, 1, 0, 3, -8}, Reals{7, 1, 0, 3, 8}}) {
        EXPECT_EQ(MatrixInterfaceFileWriter::EnsureDisplacementEntry(bad, usable), bad);
        EXPECT_FALSE(usable);
    }
}

namespace {

std::vector<std::string> Names(const std::string& path) {
    IO::Kobran::VrxReader reader;
    reader.Read(path);
    std::vector<std::string> names;
    for (const auto& g : reader.GetDataGroups()) names.push_back(g.GetName().substr(0, g.GetName().find(' ')));
    return names;
}

}  // namespace

TEST(MatrixInterfaceFileWriter, RewriteAndDisplacementRecordsReadBack) {
    testsupport::TempDir dir;
    testsupport::WriteFile("M.VRX", "old contents\n");
    DataGroup date1("DATE    ", {5, 1, 0, 1, 72});
    date1.SetTextLines({"        " + std::string(64, 'a')});
    DataGroup date2("DATE    ", {5, 2, 0, 1, 72});
    date2.SetTextLines({"        " + std::string(64, 'b')});
    const std::vector<DataGroup> cards{
        DataGroup("IDENT   ", {4, 1, 1, 0}), date1, date2, DataGroup("FORMAT24", {3, 2, 24.16}),
        DataGroup("GNODE   ", {5, 1, 1, 6, 123456}), DataGroup("FORMAT16", {3, 2, 16.8}),
        DataGroup("AMDDISP ", {13, 1, 1, 1, 0, 6, 1, 2, 3, 4, 5, 6}),
        DataGroup("AMATRIX ", {12, 1, 0, 3, 8, 0, 0, 0, 1, 1, 1, 4}), DataGroup("IEND    ", {5, 0, 0, 0, 0}),
        DataGroup("GNODE   ", {5, 2, 2, 6, 123456})};
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter(cards, "M.VRX");
        EXPECT_TRUE(writer->HadDisplacementCards());
        writer->WriteDisplacementHeader(1, 2);
        writer->WriteDisplacementCard({12, 1, 3, 1, 0, 6, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    }
    EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), "old contents\n");
    // The input cards without the old AMDDISP, a fresh DATE after the two,
    // the regenerated format cards, the run's records, then FORMAT16, IEND and
    // the card after IEND.
    EXPECT_EQ(Names("M.VRX"), (std::vector<std::string>{"IDENT", "DATE", "DATE", "DATE", "FORMAT24", "GNODE",
                                                         "FORMAT16", "AMATRIX", "AMDDISP", "FORMAT24", "AMDDISP",
                                                         "FORMAT16", "IEND", "GNODE"}));
    const std::string text = testsupport::ReadFile("M.VRX");
    // The GNODE card after FORMAT24 has 24-wide values.
    EXPECT_NE(text.find("GNODE     1.0000000000000000E+00  1.0000000000000000E+00"), std::string::npos) << text;
    EXPECT_NE(text.find("        PROGRAM:  TALMO Tavrin"), std::string::npos) << text;
    // The amended AMATRIX card and the record at 24 wide.
    EXPECT_NE(text.find("AMATRIX   2.00000000E+01"), std::string::npos) << text;
    EXPECT_NE(text.find("AMDDISP   1.2000000000000000E+01"), std::string::npos) << text;
    IO::Kobran::VrxReader reader;
    reader.Read("M.VRX");
    const auto groups = reader.GetDataGroups();
    EXPECT_EQ(groups[10].GetValues(), (Reals{12, 1, 3, 1, 0, 6, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
    EXPECT_EQ(groups[7].GetNumbers(), (Reals{20, 1, 0, 3, 8, 0, 0, 0, 5, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MatrixInterfaceFileWriter, EmptyCardListAndNoIend) {
    testsupport::TempDir dir;
    { auto writer = Print::CreateMatrixInterfaceFileWriter({}, "E.VRX"); }
    EXPECT_EQ(Names("E.VRX"), (std::vector<std::string>{"DATE", "FORMAT16"}));
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter({DataGroup("GNODE   ", {5, 1, 1, 6, 1})}, "N.VRX");
    }
    EXPECT_EQ(Names("N.VRX"), (std::vector<std::string>{"GNODE", "FORMAT16"}));
}

namespace {

// Renames the file and tries to open the new one with no file descriptor
// left (the limit set to the lowest free one): exits with 0 when the writer
// refused with its error.
void RewriteWithoutFileDescriptors(const std::vector<DataGroup>& cards, const std::string& path) {
    // A first writer on another file while descriptors are left: the run-time
    // type checks of the sanitizer build then need none for the second.
    { auto first = Print::CreateMatrixInterfaceFileWriter(cards, "W.VRX"); }
    const int lowest = dup(0);
    close(lowest);
    rlimit before{};
    getrlimit(RLIMIT_NOFILE, &before);
    const rlimit limit{static_cast<rlim_t>(lowest), before.rlim_max};
    setrlimit(RLIMIT_NOFILE, &limit);
    try {
        auto writer = Print::CreateMatrixInterfaceFileWriter(cards, path);
    } catch (const std::runtime_error& e) {
        setrlimit(RLIMIT_NOFILE, &before);
        const std::string expected = "The matrix interface file " + path + " cannot be written";
        std::_Exit(e.what() == expected ? 0 : 2);
    }
    std::_Exit(1);
}

}  // namespace

TEST(MatrixInterfaceFileWriter, FailedOpenLeavesTheEarlierFilesAsTheyWere) {
    testsupport::TempDir dir;
    testsupport::WriteFile("M.VRX", "old contents\n");
    testsupport::WriteFile("M.VRX.bak", "older contents\n");
    const std::vector<DataGroup> cards{DataGroup("GNODE   ", {5, 1, 1, 6, 123456})};
    EXPECT_EXIT(RewriteWithoutFileDescriptors(cards, "M.VRX"), testing::ExitedWithCode(0), "");
    // Nothing was renamed: the file and the earlier backup are unchanged.
    EXPECT_EQ(testsupport::ReadFile("M.VRX"), "old contents\n");
    EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), "older contents\n");
}

TEST(MatrixInterfaceFileWriter, TheEarlierFileKeepsItsNameUntilTheNewOneIsComplete) {
    testsupport::TempDir dir;
    testsupport::WriteFile("M.VRX", "old contents\n");
    testsupport::WriteFile("M.VRX.bak", "older contents\n");
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter({DataGroup("GNODE   ", {5, 1, 1, 6, 123456})}, "M.VRX");
        writer->WriteDisplacementHeader(1, 1);
        writer->WriteDisplacementCard({12, 1, 1, 1, 0, 6, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(testsupport::ReadFile("M.VRX"), "old contents\n");
        EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), "older contents\n");
    }
    EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), "old contents\n");
    EXPECT_EQ(Names("M.VRX"), (std::vector<std::string>{"GNODE", "AMDDISP", "FORMAT24", "AMDDISP", "FORMAT16"}));
    EXPECT_FALSE(std::filesystem::exists("M.VRX.new"));
}

// A run that ends before the displacement records of every load vector were
// written (a failed run) leaves the file and its backup as they were, and no
// new file beside them; a repeated run that completes then rotates them.
TEST(MatrixInterfaceFileWriter, RunThatDoesNotReachItsResultsLeavesTheFileAsItWas) {
    testsupport::TempDir dir;
    testsupport::WriteFile("M.VRX", "old contents\n");
    testsupport::WriteFile("M.VRX.bak", "older contents\n");
    const std::vector<DataGroup> cards{DataGroup("GNODE   ", {5, 1, 1, 6, 123456})};
    for (int written : {0, 1}) {
        // Two vectors announced; none, then only vector 1, written.
        auto writer = Print::CreateMatrixInterfaceFileWriter(cards, "M.VRX");
        writer->WriteDisplacementHeader(2, 1);
        for (int v = 1; v <= written; ++v) writer->WriteDisplacementCard({12, 1, 1, double(v), 0, 6, 0, 0, 0, 0, 0, 0});
        writer.reset();
        EXPECT_EQ(testsupport::ReadFile("M.VRX"), "old contents\n") << written;
        EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), "older contents\n") << written;
        EXPECT_FALSE(std::filesystem::exists("M.VRX.new")) << written;
    }
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter(cards, "M.VRX");
        writer->WriteDisplacementHeader(2, 1);
        for (int v : {1, 2}) writer->WriteDisplacementCard({12, 1, 1, double(v), 0, 6, 0, 0, 0, 0, 0, 0});
    }
    EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), "old contents\n");
    EXPECT_EQ(Names("M.VRX"),
              (std::vector<std::string>{"GNODE", "AMDDISP", "FORMAT24", "AMDDISP", "AMDDISP", "FORMAT16"}));
    // A run that ends normally with a load vector that wrote no records (an
    // empty load case, skipped) also puts the file in place.
    const std::string second = testsupport::ReadFile("M.VRX");
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter(cards, "M.VRX");
        writer->WriteDisplacementHeader(2, 1);
        writer->WriteDisplacementCard({12, 1, 1, 2, 0, 6, 0, 0, 0, 0, 0, 0});
        writer->RunEndedNormally();
    }
    EXPECT_EQ(testsupport::ReadFile("M.VRX.bak"), second);
    EXPECT_EQ(Names("M.VRX"), (std::vector<std::string>{"GNODE", "AMDDISP", "FORMAT24", "AMDDISP", "FORMAT16"}));
}

TEST(MatrixInterfaceFileWriter, EarlierFileThatCannotBeKeptAsBackupIsLeftAsItWas) {
    // "M.VRX.bak" is a directory that is not empty: it can neither be
    // deleted nor replaced, so no backup can be made. The earlier file stays
    // under its name, the new one beside it, and the failure is noted.
    testsupport::TempDir dir;
    testsupport::WriteFile("M.VRX", "old contents\n");
    std::filesystem::create_directory("M.VRX.bak");
    testsupport::WriteFile("M.VRX.bak/keep", "");
    Common::TakeFailedWrites();
    { auto writer = Print::CreateMatrixInterfaceFileWriter({DataGroup("GNODE   ", {5, 1, 1, 6, 123456})}, "M.VRX"); }
    EXPECT_EQ(testsupport::ReadFile("M.VRX"), "old contents\n");
    EXPECT_EQ(Names("M.VRX.new"), (std::vector<std::string>{"GNODE", "FORMAT16"}));
    EXPECT_TRUE(std::filesystem::exists("M.VRX.bak/keep"));
    EXPECT_EQ(Common::TakeFailedWrites(), (std::vector<std::string>{"M.VRX"}));
}

namespace {

// Points the descriptor that is open on `path` at /dev/full: every later
// write to it fails as on a full disk.
bool RedirectToFullDevice(const std::string& path) {
    const std::string target = std::filesystem::absolute(path).string();
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec).string() != target) continue;
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0) return false;
        const bool done = dup2(full, std::stoi(entry.path().filename().string())) >= 0;
        close(full);
        return done;
    }
    return false;
}

}  // namespace

TEST(MatrixInterfaceFileWriter, FileThatCannotBeWrittenInFullKeepsTheOriginal) {
    // The disk fills while the file is written: the incomplete file is kept
    // as ".failed", the original keeps its name and the failure is noted for
    // the end of the run.
    testsupport::TempDir dir;
    testsupport::WriteFile("M.VRX", "old contents\n");
    Common::TakeFailedWrites();
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter({DataGroup("GNODE   ", {5, 1, 1, 6, 123456})}, "M.VRX");
        ASSERT_TRUE(RedirectToFullDevice("M.VRX.new"));
        writer->WriteDisplacementHeader(1, 1);
    }
    EXPECT_EQ(testsupport::ReadFile("M.VRX"), "old contents\n");
    EXPECT_TRUE(std::filesystem::exists("M.VRX.failed"));
    EXPECT_FALSE(std::filesystem::exists("M.VRX.bak"));
    EXPECT_EQ(Common::TakeFailedWrites(), (std::vector<std::string>{"M.VRX"}));
}

// A rerun on the file that a run rewrote gives that file again but for the
// time of its DATE card: the earlier run's own DATE card and its
// displacement records with their FORMAT24 and FORMAT16 cards are replaced,
// not copied (each rerun added a DATE card and a FORMAT24/FORMAT16 pair).
TEST(MatrixInterfaceFileWriter, RerunOnTheRewrittenFileGivesTheSameFile) {
    testsupport::TempDir dir;
    DataGroup date("DATE    ", {5, 1, 0, 1, 72});
    date.SetTextLines({"        DATE:     04-Feb-2020         TIME:         09:05:07            ",
                       "        PROGRAM:  TALMO Model         VERSION:      8.1-03   04-FEB-2020"});
    // Four values to a card line, as the card reader gives them back.
    const std::vector<DataGroup> cards{DataGroup("IDENT   ", {5, 1, 1, 0, 0}), date,
                                       DataGroup("GNODE   ", {5, 1, 1, 6, 123456}),
                                       DataGroup("AMATRIX ", {12, 1, 0, 3, 8, 0, 0, 0, 5, 1, 1, 4}),
                                       DataGroup("IEND    ", {5, 0, 0, 0, 0})};
    auto run = [](const std::vector<DataGroup>& input) {
        auto writer = Print::CreateMatrixInterfaceFileWriter(input, "M.VRX");
        writer->WriteDisplacementHeader(1, 1);
        writer->WriteDisplacementCard({12, 1, 1, 1, 0, 6, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
        writer->RunEndedNormally();
    };
    // The file without the time of day of the run's DATE card.
    auto withoutTimes = [] {
        std::string text = testsupport::ReadFile("M.VRX"), kept;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find("TIME:") == std::string::npos || line.find("09:05:07") != std::string::npos)
                kept += line + '\n';
        return kept;
    };
    run(cards);
    const std::string first = withoutTimes();
    EXPECT_EQ(Names("M.VRX"), (std::vector<std::string>{"IDENT", "DATE", "DATE", "GNODE", "AMATRIX", "AMDDISP",
                                                         "FORMAT24", "AMDDISP", "FORMAT16", "IEND"}));
    for (int rerun = 1; rerun <= 3; ++rerun) {
        IO::Kobran::VrxReader reader;
        reader.Read("M.VRX");
        run(reader.GetDataGroups());
        EXPECT_EQ(withoutTimes(), first) << "rerun " << rerun;
    }
}
