// The application-version manager stand-in: its registry file and its six
// C functions.
#include "ApplicationVersionManager.h"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives each test its own TempDir. UseRegistry writes registry.txt there and points
// AVM_REGISTRY_FILE at it, overwriting any earlier value.
class AvmManager : public ::testing::Test {
protected:
    // Unsets the variable so that no test's registry path carries over into the next test.
    void TearDown() override { unsetenv("AVM_REGISTRY_FILE"); }
    void UseRegistry(const std::string& text) {
        testsupport::WriteFile(dir.path() / "registry.txt", text);
        setenv("AVM_REGISTRY_FILE", (dir.path() / "registry.txt").c_str(), 1);
    }
    testsupport::TempDir dir;
};

TEST_F(AvmManager, RegistryFileFormat) {
    // Fields are split at '|' and blank-trimmed. Comment lines, empty lines and entries with no
    // name or no version are dropped, and a trailing carriage return does not end up in the last
    // field.
    UseRegistry(
        "# comment\n"
        "\n"
        "   # indented comment\n"
        "  Alpha  |  1.2  |  /opt/alpha 1.2/alpha.exe  | default | platform= x64 \r\n"
        "Beta | 3\n"             // too few fields
        " | 1.0 | /opt/x\n"      // no name
        "Gamma |  | /opt/g\n"    // no version
        "Gamma|0.1|relative-exe\n");
    int count = -1;
    ASSERT_EQ(GetNumberOfApplications(&count), 0);
    // Only Alpha and the second Gamma line survive.
    ASSERT_EQ(count, 2);
    AvmApplication a;
    ASSERT_EQ(GetApplicationOnIndex(0, &a), 0);
    EXPECT_STREQ(a.name, "Alpha");
    EXPECT_STREQ(a.version, "1.2");
    EXPECT_STREQ(a.platform, "x64");
    EXPECT_STREQ(a.executable, "/opt/alpha 1.2/alpha.exe");
    // The directory is the executable path up to its last '/', blanks inside kept. relative-exe
    // has no '/', so its directory is empty.
    EXPECT_STREQ(a.directory, "/opt/alpha 1.2");
    ASSERT_EQ(GetApplicationOnIndex(1, &a), 0);
    EXPECT_STREQ(a.name, "Gamma");
    EXPECT_STREQ(a.executable, "relative-exe");
    EXPECT_STREQ(a.directory, "");
    EXPECT_STREQ(a.platform, "");
}

TEST_F(AvmManager, NothingConfigured) {
    unsetenv("AVM_REGISTRY_FILE");
    int count = -1;
    EXPECT_EQ(GetNumberOfApplications(&count), 0);
    EXPECT_EQ(count, 0);
    AvmApplication a;
    EXPECT_EQ(GetApplicationOnIndex(0, &a), AVM_NOT_FOUND);
    // count is preset to 4 so the test can show that a failed GetNumberOfVersions leaves it as it
    // was.
    count = 4;
    EXPECT_EQ(GetNumberOfVersions("Alpha", &count), AVM_NOT_FOUND);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(GetDefaultApplication("Alpha", &a), AVM_NOT_FOUND);
}

// A registry name that is no regular file is not read (a pipe or an endless
// device never ended the call): no application is installed.
TEST_F(AvmManager, RegistryThatIsNoFileIsNotRead) {
    const std::string pipe = (dir.path() / "registry.pipe").string();
    // A FIFO in the temporary directory. /dev/zero below is a device that never ends. Both must
    // give zero applications with result 0.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const char* path : {pipe.c_str(), "/dev/zero"}) {
        setenv("AVM_REGISTRY_FILE", path, 1);
        int count = -1;
        EXPECT_EQ(GetNumberOfApplications(&count), 0) << path;
        EXPECT_EQ(count, 0) << path;
    }
}

// Without a version marked default the highest version is the default one.
TEST_F(AvmManager, DefaultIsTheHighestVersion) {
    // As these cases show, version parts compare as numbers and not as text: 10.2 beats 9.9 and
    // 2.10 beats 2.9. 1.0.0 beats 1.0, equal versions keep the first line, and 1.0-beta is chosen
    // over 1.0-alpha.
    const struct { const char* first; const char* second; const char* expected; } cases[] = {
        {"9.9", "10.2", "/second"},
        {"2.10", "2.9", "/first"},
        {"1.0", "1.0.0", "/second"},
        {"1.0", "1.0", "/first"},
        {"1.0-beta", "1.0-alpha", "/first"},
        {"3.1.4", "3.1.15", "/second"},
    };
    for (const auto& c : cases) {
        // The registry is rewritten for each case within one test, so each query must read the
        // current file.
        UseRegistry(std::string("X|") + c.first + "|/first\nX|" + c.second + "|/second\n");
        AvmApplication a;
        ASSERT_EQ(GetDefaultApplication("X", &a), 0);
        EXPECT_STREQ(a.executable, c.expected) << c.first << " against " << c.second;
    }
}

TEST_F(AvmManager, QueriesByNameVersionAndPlatform) {
    // The x86 2.0 entry is marked default even though 3.0 is higher, so a query without a version
    // returns it. Restricting the query to x64 excludes the marked entry, and the highest x64
    // version, 3.0, is returned instead.
    UseRegistry("M|2.0|/m/2.0/x64/m|platform=x64\n"
                "M|2.0|/m/2.0/x86/m|platform=x86|default\n"
                "M|3.0|/m/3.0/m|platform=x64\n");
    const struct { const char* name; const char* version; const char* platform; const char* exe; } cases[] = {
        {"M", "2.0", "x64", "/m/2.0/x64/m"},
        {"M", "2.0", "", "/m/2.0/x64/m"},     // any platform: the first listed
        {"M  ", "3.0 ", "x64 ", "/m/3.0/m"},  // trailing blanks do not count
        {"M", "", "", "/m/2.0/x86/m"},        // no version: the default one
        {"M", "", "x64", "/m/3.0/m"},         // the default one for x64
    };
    for (const auto& c : cases) {
        AvmApplication a;
        ASSERT_EQ(GetApplication(c.name, c.version, c.platform, &a), 0) << c.exe;
        EXPECT_STREQ(a.executable, c.exe);
    }
    // After the last query ("M", "", "x64"), index 0 gives its name and index 2 its platform.
    // Index 3 gives an empty text.
    EXPECT_STREQ(AvmStandInLastText(0), "M");
    EXPECT_STREQ(AvmStandInLastText(2), "x64");
    EXPECT_STREQ(AvmStandInLastText(3), "");
}

TEST_F(AvmManager, FailedQueriesLeaveTheOutputsAlone) {
    UseRegistry("M|2.0|/m\n");
    AvmApplication a;
    // Fills the output with 'Q' bytes so that memcmp can prove no failed call wrote any of it.
    std::memset(&a, 'Q', sizeof a);
    const AvmApplication before = a;
    EXPECT_EQ(GetApplication("M", "2.1", "", &a), AVM_NOT_FOUND);
    EXPECT_EQ(GetApplication("M", "2.0", "arm", &a), AVM_NOT_FOUND);
    EXPECT_EQ(GetDefaultApplication("N", &a), AVM_NOT_FOUND);
    EXPECT_EQ(GetApplicationOnIndex(-1, &a), AVM_NOT_FOUND);
    // The registry lists one application, so index 1 is already out of range, like -1.
    EXPECT_EQ(GetApplicationOnIndex(1, &a), AVM_NOT_FOUND);
    EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0);
    char version[16];
    EXPECT_EQ(GetVersionOnIndex("M", 1, version), AVM_NOT_FOUND);
    EXPECT_EQ(GetNumberOfApplications(nullptr), AVM_BAD_ARGUMENT);
    EXPECT_EQ(GetApplication(nullptr, "", "", &a), AVM_BAD_ARGUMENT);
}

// A version text goes into exactly 16 bytes: NUL-padded when shorter, its
// first 16 characters without a NUL otherwise; the bytes behind stay as they
// were.
TEST_F(AvmManager, VersionTextsFillSixteenBytesAtMost) {
    // The three versions are 6, 16 and 30 characters long, covering shorter than, equal to and
    // longer than 16.
    UseRegistry("V|10.3.1|/v1\nV|1234567890123456|/v2\nV|1.0-a-much-longer-version-text|/v3\n");
    int count = 0;
    ASSERT_EQ(GetNumberOfVersions("V", &count), 0);
    ASSERT_EQ(count, 3);
    // 10.3.1 is followed by 10 NULs, the 16-character version fills the field with no NUL, and the
    // 30-character one is cut to its first 16 characters.
    const std::string expected[] = {std::string("10.3.1\0\0\0\0\0\0\0\0\0\0", 16), "1234567890123456",
                                    "1.0-a-much-longe"};
    for (int i = 0; i < 3; ++i) {
        // 32 bytes of 'G', so bytes 16 to 31 reveal any write past the 16-byte field.
        std::vector<char> buffer(32, 'G');
        ASSERT_EQ(GetVersionOnIndex("V", i, buffer.data()), 0);
        EXPECT_EQ(std::string(buffer.data(), 16), expected[i]) << i;
        EXPECT_EQ(std::string(buffer.data() + 16, 16), std::string(16, 'G')) << i;
    }
}

}  // namespace
