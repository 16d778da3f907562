// Moving an earlier output file aside and putting the new ones in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempDir.hpp"
#include "common/FileReplacement.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

void Blocked(const std::string& name) { fs::create_directories(fs::path(name) / "keep"); }

// Whatever stands in the way of the backup, the earlier file leaves its name
// and is kept where a name can be taken; an older backup of a name that is
// taken keeps what it holds.
TEST(MoveAside, TheEarlierFileLeavesItsNameWhateverStandsInTheWay) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Common::Aside where;
        const char* keptAs;
    };
    const Case cases[] = {
        {"no file", [] { fs::remove("F"); }, Common::Aside::None, ""},
        {"a file", [] {}, Common::Aside::Backup, "F.bak"},
        {"an older backup", [] { WriteFile("F.bak", "older\n"); }, Common::Aside::Backup, "F.bak"},
        {"a directory under the backup name", [] { Blocked("F.bak"); }, Common::Aside::Numbered, "F.bak1"},
        {"the first numbered name taken",
         [] {
             Blocked("F.bak");
             WriteFile("F.bak1", "older\n");
         },
         Common::Aside::Numbered, "F.bak2"},
        {"every backup name taken",
         [] {
             Blocked("F.bak");
             for (int n = 1; n <= 9; ++n) WriteFile("F.bak" + std::to_string(n), "older\n");
         },
         Common::Aside::Removed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        WriteFile("F", "earlier\n");
        c.prepare();
        std::string keptAs = "x";
        EXPECT_EQ(Common::MoveAside("F", &keptAs), c.where);
        EXPECT_EQ(keptAs, c.keptAs);
        EXPECT_FALSE(fs::exists("F"));
        if (*c.keptAs != '\0') {
            EXPECT_EQ(ReadFile(c.keptAs), "earlier\n");
        }
        if (fs::is_regular_file("F.bak1") && std::string(c.keptAs) != "F.bak1") {
            EXPECT_EQ(ReadFile("F.bak1"), "older\n");
        }
    }
    // A directory under the name is no file of the run: left alone.
    testsupport::TempDir dir;
    Blocked("F");
    EXPECT_EQ(Common::MoveAside("F"), Common::Aside::None);
    EXPECT_TRUE(fs::is_directory("F/keep"));
}

// A file that cannot take its name takes those put in place before it with
// it, and every written file goes: none of the run stands under a name.
TEST(PutAllInPlace, AllOrNone) {
    testsupport::TempDir dir;
    const std::vector<Common::WrittenFile> files = {{"A.part", "A"}, {"B.part", "B"}, {"C.part", "C"}};
    for (const auto& f : files) WriteFile(f.written, f.file + "\n");
    Blocked("B");
    EXPECT_EQ(Common::PutAllInPlace(files), "B");
    for (const char* name : {"A", "A.part", "B.part", "C", "C.part"}) EXPECT_FALSE(fs::exists(name)) << name;
    fs::remove_all("B");
    for (const auto& f : files) WriteFile(f.written, f.file + "\n");
    EXPECT_EQ(Common::PutAllInPlace(files), "");
    for (const auto& f : files) {
        EXPECT_EQ(ReadFile(f.file), f.file + "\n");
        EXPECT_FALSE(fs::exists(f.written));
    }
}

}  // namespace
