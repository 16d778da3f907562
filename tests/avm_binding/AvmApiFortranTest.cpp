// The subroutines of AVMAPIFORTRAN called as compiled Fortran calls them:
// texts as exactly sized, blank-padded byte arrays with their lengths passed
// after all other arguments, allocatable arrays as hand-built descriptors.
#include "AvmApiFortran.hpp"

#include "ApplicationVersionManager.h"
#include "RuntimeRoutines.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fortran_runtime::ArrayDescriptor1;

// A CHARACTER(len) variable holding `text` blank-padded: exactly len bytes,
// no NUL behind them.
std::vector<char> Character(const std::string& text, std::size_t len) {
    // Bytes past the text stay blanks, and a text longer than len is cut with no NUL added. For
    // example, Character("Murlen", 10) gives "Murlen" followed by four blanks.
    std::vector<char> v(len, ' ');
    std::memcpy(v.data(), text.data(), std::min(text.size(), len));
    return v;
}

// The hidden length argument that follows all the other arguments, as a 64-bit value.
std::int64_t Len(const std::vector<char>& v) { return static_cast<std::int64_t>(v.size()); }

// An allocatable array variable of the caller; it deallocates what is left
// allocated when it goes out of scope, as the caller's run time would.
struct Allocatable {
    // A zero-initialized descriptor has a null base, so it starts unallocated, like a fresh
    // allocatable.
    ArrayDescriptor1 d{};
    ~Allocatable() {
        // Only frees an array that is still allocated, since the routine under test may already
        // have deallocated or replaced it.
        if (fortran_runtime::IsAllocated(d)) for_deallocate(d.base, 0);
    }
    // ALLOCATE(array(count)) by the caller itself.
    void Allocate(std::int64_t count, std::int64_t elementLength, std::uint64_t flags) {
        // The size is count * elementLength bytes. The 'Q' fill makes any element the routine did
        // not write easy to recognize.
        for_alloc_allocatable(static_cast<std::uint64_t>(count * elementLength), &d.base, 0);
        std::memset(d.base, 'Q', static_cast<std::size_t>(count * elementLength));
        d.length = elementLength;
        d.offset = 0;
        d.flags = flags;
        d.rank = 1;
        d.extent = count;
        d.stride = elementLength;
        d.lower = 1;
    }
    const char* Element(std::int64_t i1) const {
        return static_cast<const char*>(d.base) + (i1 - d.lower) * d.stride;
    }
};

// Copies sizeof(AvmApplication) bytes, so `bytes` must hold at least one whole record.
AvmApplication Record(const void* bytes) {
    AvmApplication a;
    std::memcpy(&a, bytes, sizeof a);
    return a;
}

// Each line holds name, version and executable, then optional fields. Eight entries are counted by
// the tests. The two long Sketch versions test cutting to the field width.
const char* kRegistry =
    "# installed applications\n"
    "Murlen | 10.3.1 | /opt/murlen/10.3.1/Murlen.dll | platform=x64\n"
    "Murlen | 10.2.0 | /opt/murlen/10.2.0-x86/Murlen.dll | platform=x86 | default\n"
    "Murlen | 10.2.0 | /opt/murlen/10.2.0/Murlen.dll | platform=x64\n"
    "Pilot  | 2.9    | /opt/pilot/2.9/pilot\n"
    "Pilot  | 2.10   | /opt/pilot/2.10/pilot\n"
    "Sketch | 1234567890123456 | /opt/sketch/a/sketch\n"
    "Sketch | 1.0-a-version-text-longer-than-its-field | /opt/sketch/b/sketch\n"
    "Sketch | 7.1 | /opt/sketch/c/sketch\n";

class AvmBinding : public ::testing::Test {
protected:
    // Unsets the variable so one test's registry path cannot leak into the next test.
    void TearDown() override { unsetenv(avmRegistryVariable); }
    void UseRegistry(const std::string& text) {
        testsupport::WriteFile(dir.path() / "registry.txt", text);
        // The last argument 1 overwrites a value left by an earlier call in the same test.
        setenv(avmRegistryVariable, (dir.path() / "registry.txt").c_str(), 1);
    }
    static constexpr const char* avmRegistryVariable = "AVM_REGISTRY_FILE";
    testsupport::TempDir dir;
};

// The array starts with 5 elements, a sentinel in `reserved` and n = -7. The routine must
// reallocate it to the 3 entries, keep `reserved`, and set n.
TEST_F(AvmBinding, FindAllApplicationsReplacesAnAllocatedArray) {
    UseRegistry("A | 1.0 | /a/1.0/a\nB | 2.0 | /b/2.0/b | default\nA | 1.1 | /a/1.1/a\n");
    Allocatable apps;
    apps.Allocate(5, AVMAPIFORTRAN_RECORD_SIZE, 0x185);
    apps.d.reserved = 0x5eed;
    std::int32_t n = -7;
    AVMAPIFORTRAN_mp_FINDALLAPPLICATIONS(&apps.d, &n);

    EXPECT_EQ(n, 3);
    ASSERT_NE(apps.d.base, nullptr);
    EXPECT_EQ(apps.d.length, 1136);
    EXPECT_EQ(apps.d.offset, 0);
    EXPECT_EQ(apps.d.flags, 0x185u);  // 0x85 with bit 8 of the old flags
    EXPECT_EQ(apps.d.rank, 1);
    EXPECT_EQ(apps.d.reserved, 0x5eed);
    EXPECT_EQ(apps.d.extent, 3);
    EXPECT_EQ(apps.d.stride, 1136);
    EXPECT_EQ(apps.d.lower, 1);
    // Entries come back in registry-file order, not grouped or sorted by name: A, B, then A again.
    const struct { const char* name; const char* version; const char* exe; } expected[] = {
        {"A", "1.0", "/a/1.0/a"}, {"B", "2.0", "/b/2.0/b"}, {"A", "1.1", "/a/1.1/a"}};
    for (int i = 1; i <= 3; ++i) {
        const AvmApplication a = Record(apps.Element(i));
        EXPECT_STREQ(a.name, expected[i - 1].name) << i;
        EXPECT_STREQ(a.version, expected[i - 1].version) << i;
        EXPECT_STREQ(a.executable, expected[i - 1].exe) << i;
    }
}

// Starts from the zero descriptor, so the routine has to allocate the array itself and gets all 8
// registry entries.
TEST_F(AvmBinding, FindAllApplicationsAllocatesAFreshArray) {
    UseRegistry(kRegistry);
    Allocatable apps;
    std::int32_t n = 0;
    AVMAPIFORTRAN_mp_FINDALLAPPLICATIONS(&apps.d, &n);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(apps.d.flags, 0x85u);
    EXPECT_EQ(apps.d.extent, 8);
    EXPECT_STREQ(Record(apps.Element(1)).name, "Murlen");
    // Element 5 is the second Pilot line, because records keep file order.
    EXPECT_STREQ(Record(apps.Element(5)).version, "2.10");
    EXPECT_STREQ(Record(apps.Element(8)).executable, "/opt/sketch/c/sketch");
}

// Nothing configured, a registry file that does not exist, and one with
// comments only: no application, and the array is unallocated on return.
TEST_F(AvmBinding, EmptyRegistryLeavesTheArraysUnallocated) {
    // An empty string stands for an unset variable, "missing" for a path that does not exist, and
    // the third entry for a file holding only a comment and blank lines.
    for (const char* registry : {"", "missing", "# nothing installed\n\n"}) {
        SCOPED_TRACE(registry);
        if (std::string(registry) == "missing") {
            setenv(avmRegistryVariable, (dir.path() / "no-such-file").c_str(), 1);
        } else if (*registry != '\0') {
            UseRegistry(registry);
        } else {
            unsetenv(avmRegistryVariable);
        }
        Allocatable apps;
        apps.Allocate(2, AVMAPIFORTRAN_RECORD_SIZE, 0x185);
        std::int32_t n = 99;
        AVMAPIFORTRAN_mp_FINDALLAPPLICATIONS(&apps.d, &n);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(apps.d.base, nullptr);
        // Besides being unallocated, the descriptor must carry exactly the flags this test expects
        // after deallocation.
        EXPECT_EQ(apps.d.flags, 0x184u);

        Allocatable versions;
        versions.Allocate(3, AVMAPIFORTRAN_VERSION_SIZE, 0x85);
        auto name = Character("Murlen", 6);
        n = 99;
        AVMAPIFORTRAN_mp_GETAPPLICATIONVERSIONS(name.data(), &versions.d, &n, Len(name));
        EXPECT_EQ(n, 0);
        EXPECT_EQ(versions.d.base, nullptr);
        EXPECT_FALSE(fortran_runtime::IsAllocated(versions.d));
    }
}

// Each text is padded to a different length, so a routine that trimmed or cut at the wrong place
// would send the manager a different text.
TEST_F(AvmBinding, GetApplicationPassesTheBlankPaddedTexts) {
    UseRegistry(kRegistry);
    auto name = Character("Murlen", 10);
    auto version = Character("10.2.0", 8);
    auto platform = Character("x64", 5);
    std::vector<char> record(AVMAPIFORTRAN_RECORD_SIZE, 'Q');
    AVMAPIFORTRAN_mp_GETAPPLICATION(name.data(), version.data(), platform.data(), record.data(),
                                    Len(name), Len(version), Len(platform));
    const AvmApplication a = Record(record.data());
    EXPECT_STREQ(a.name, "Murlen");
    EXPECT_STREQ(a.version, "10.2.0");
    EXPECT_STREQ(a.platform, "x64");
    EXPECT_STREQ(a.executable, "/opt/murlen/10.2.0/Murlen.dll");
    EXPECT_STREQ(a.directory, "/opt/murlen/10.2.0");
    // The manager received each whole text, trailing blanks included.
    EXPECT_STREQ(AvmStandInLastText(0), "Murlen    ");
    EXPECT_STREQ(AvmStandInLastText(1), "10.2.0  ");
    EXPECT_STREQ(AvmStandInLastText(2), "x64  ");
}

TEST_F(AvmBinding, GetDefaultApplication) {
    UseRegistry(kRegistry);
    // Murlen: the one marked default, though not the highest version.
    // Pilot: none marked, so the highest version (2.10 above 2.9).
    const struct { const char* name; std::size_t len; const char* version; const char* exe; } cases[] = {
        {"Murlen", 6, "10.2.0", "/opt/murlen/10.2.0-x86/Murlen.dll"},
        {"Pilot", 12, "2.10", "/opt/pilot/2.10/pilot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto name = Character(c.name, c.len);
        std::vector<char> record(AVMAPIFORTRAN_RECORD_SIZE, 'Q');
        AVMAPIFORTRAN_mp_GETDEFAULTAPPLICATION(name.data(), record.data(), Len(name));
        const AvmApplication a = Record(record.data());
        EXPECT_STREQ(a.name, c.name);
        EXPECT_STREQ(a.version, c.version);
        EXPECT_STREQ(a.executable, c.exe);
        // The name reaches the manager with all its padding; for Pilot that is 12 bytes.
        EXPECT_EQ(std::string(AvmStandInLastText(0)), std::string(name.begin(), name.end()));
    }
}

// A query the manager cannot answer leaves a cleared record, not the
// application of an earlier query.
TEST_F(AvmBinding, UnknownApplicationLeavesAClearedRecord) {
    UseRegistry(kRegistry);
    // All-zero bytes, which is the cleared record expected after a failed query.
    const std::vector<char> zero(AVMAPIFORTRAN_RECORD_SIZE, '\0');
    std::vector<char> record(AVMAPIFORTRAN_RECORD_SIZE);

    auto murlen = Character("Murlen", 6);
    AVMAPIFORTRAN_mp_GETDEFAULTAPPLICATION(murlen.data(), record.data(), Len(murlen));
    ASSERT_STREQ(Record(record.data()).name, "Murlen");
    auto unknown = Character("Nosuch", 8);
    AVMAPIFORTRAN_mp_GETDEFAULTAPPLICATION(unknown.data(), record.data(), Len(unknown));
    EXPECT_EQ(record, zero);

    auto version = Character("10.3.1", 6);
    // A blank platform matches any platform. 10.3.1 exists only for x64, so asking for x86 below
    // must fail.
    auto anyPlatform = Character("", 3);
    AVMAPIFORTRAN_mp_GETAPPLICATION(murlen.data(), version.data(), anyPlatform.data(), record.data(),
                                    Len(murlen), Len(version), Len(anyPlatform));
    ASSERT_STREQ(Record(record.data()).version, "10.3.1");
    auto x86 = Character("x86", 3);
    AVMAPIFORTRAN_mp_GETAPPLICATION(murlen.data(), version.data(), x86.data(), record.data(),
                                    Len(murlen), Len(version), Len(x86));
    EXPECT_EQ(record, zero);

    Allocatable versions;
    versions.Allocate(2, AVMAPIFORTRAN_VERSION_SIZE, 0x85);
    std::int32_t n = 5;
    AVMAPIFORTRAN_mp_GETAPPLICATIONVERSIONS(unknown.data(), &versions.d, &n, Len(unknown));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(versions.d.base, nullptr);
    EXPECT_FALSE(fortran_runtime::IsAllocated(versions.d));
}

TEST_F(AvmBinding, GetApplicationVersions) {
    UseRegistry(kRegistry);
    // Versions come back in registry order, duplicate 10.2.0 included, each blank-padded to 16
    // characters.
    const struct { const char* name; std::vector<std::string> versions; } cases[] = {
        {"Murlen", {"10.3.1          ", "10.2.0          ", "10.2.0          "}},
        // Exactly 16 characters without a NUL, and a longer text cut to 16
        // without a NUL, both come back blank.
        {"Sketch", {"                ", "                ", "7.1             "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto name = Character(c.name, 9);
        Allocatable versions;
        std::int32_t n = 0;
        AVMAPIFORTRAN_mp_GETAPPLICATIONVERSIONS(name.data(), &versions.d, &n, Len(name));
        ASSERT_EQ(n, static_cast<std::int32_t>(c.versions.size()));
        EXPECT_EQ(versions.d.length, 16);
        EXPECT_EQ(versions.d.stride, 16);
        EXPECT_EQ(versions.d.extent, n);
        EXPECT_EQ(versions.d.lower, 1);
        EXPECT_EQ(versions.d.flags, 0x85u);
        for (int i = 1; i <= n; ++i) {
            // Each element is read as exactly 16 bytes, so the padding blanks are compared as
            // well.
            EXPECT_EQ(std::string(versions.Element(i), 16), c.versions[i - 1]) << i;
        }
        EXPECT_EQ(std::string(AvmStandInLastText(0)), std::string(name.begin(), name.end()));
    }
}

// In an application record a version longer than the field is cut, with the
// fields behind it intact.
TEST_F(AvmBinding, LongVersionStaysInsideItsRecordField) {
    UseRegistry(kRegistry);
    auto name = Character("Sketch", 6);
    // The record field keeps only the first 15 characters, which leaves room for the terminating
    // NUL that EXPECT_STREQ needs.
    auto version = Character("1.0-a-version-text-longer-than-its-field", 40);
    // A single blank means no platform, so the registry's Sketch line without a platform is found.
    auto platform = Character("", 1);
    std::vector<char> record(AVMAPIFORTRAN_RECORD_SIZE);
    AVMAPIFORTRAN_mp_GETAPPLICATION(name.data(), version.data(), platform.data(), record.data(),
                                    Len(name), Len(version), Len(platform));
    const AvmApplication a = Record(record.data());
    EXPECT_STREQ(a.version, "1.0-a-version-t");
    EXPECT_STREQ(a.platform, "");
    EXPECT_STREQ(a.executable, "/opt/sketch/b/sketch");
}

// GETSTRINGFROMCHAR(SRC, DST, NMAX, LEN). SRC is an exactly sized buffer, so a
// search past its end would be caught by the address sanitizer.
TEST(AvmGetStringFromChar, Cases) {
    // DST gets SRC up to its first NUL within the first NMAX bytes, blank-padded or cut to DST's
    // length. LENGTH is the count before that NUL, even when it exceeds DST: "abcdef" into 3 bytes
    // gives "abc" with 6. With no NUL in range, DST becomes all blanks and LENGTH is 0. Trailing
    // blanks before the NUL are counted.
    const struct {
        const char* what;
        std::string source;
        std::int32_t nmax;
        std::size_t targetLength;
        std::string target;
        std::int32_t length;
    } cases[] = {
        {"NUL found within NMAX", std::string("abc\0x", 5), 10, 8, "abc     ", 3},
        {"no NUL within NMAX", std::string("abc\0x", 5), 2, 8, "        ", 0},
        {"short text", std::string("ab\0", 3), 3, 8, "ab      ", 2},
        {"text filling the target", std::string("abcd\0", 5), 5, 4, "abcd", 4},
        {"blank-padded text", std::string("ab  \0", 5), 5, 6, "ab    ", 4},
        {"text longer than the target", std::string("abcdef\0", 7), 7, 3, "abc", 6},
        {"no NUL in the whole text", "abcdef", 100, 6, "      ", 0},
        {"NUL first", std::string("\0abc", 4), 4, 4, "    ", 0},
        {"NMAX zero", std::string("a\0", 2), 0, 3, "   ", 0},
        {"NMAX negative", std::string("a\0", 2), -5, 3, "   ", 0},
        {"empty target", std::string("ab\0", 3), 3, 0, "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<char> src(c.source.begin(), c.source.end());
        std::vector<char> dst(c.targetLength, 'Z');
        std::int32_t length = -1;
        // NMAX and LENGTH are passed by address, and the two text lengths follow all the other
        // arguments.
        AVMAPIFORTRAN_mp_GETSTRINGFROMCHAR(src.data(), dst.data(), &c.nmax, &length, Len(src), Len(dst));
        EXPECT_EQ(std::string(dst.begin(), dst.end()), c.target);
        EXPECT_EQ(length, c.length);
    }
}

TEST(AvmGetStringFromChar, AbsentLengthArgument) {
    const std::string source("xyz\0", 4);
    const std::vector<char> src(source.begin(), source.end());
    std::vector<char> dst(5, 'Z');
    const std::int32_t nmax = 4;
    // A null LENGTH is the absent optional argument; DST must still be filled.
    AVMAPIFORTRAN_mp_GETSTRINGFROMCHAR(src.data(), dst.data(), &nmax, nullptr, Len(src), Len(dst));
    EXPECT_EQ(std::string(dst.begin(), dst.end()), "xyz  ");
}

}  // namespace
