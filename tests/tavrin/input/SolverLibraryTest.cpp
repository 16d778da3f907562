// Location and loading of the solver library through the version manager,
// and the solver stand-in's condensation, load reduction and recovery.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "MurlenNativeAPI.hpp"
#include "TempDir.hpp"
#include "tavrin/input/SolverLibrary.hpp"
#include "BuildTree.hpp"

namespace fs = std::filesystem;
using Corvel::Murlen::API::MurlenNativeAPI;

namespace {

// An installation of the solver in <dir>/murlen/bin with the library beside
// the executable, registered with `version`.
struct Installation {
    testsupport::TempDir dir;
    fs::path bin = dir.path() / "murlen" / "bin";

    explicit Installation(const std::string& version, bool library = true) {
        fs::create_directories(bin);
        if (library) fs::create_symlink(testsupport::MurlenLibrary(), bin / "libMurlen.so");
        Register(version, (bin / "murlen").string());
    }
    void Register(const std::string& version, const std::string& executable) {
        testsupport::WriteFile("registry.txt", "Murlen | " + version + " | " + executable + "\n");
        setenv("AVM_REGISTRY_FILE", (dir.path() / "registry.txt").string().c_str(), 1);
    }
    ~Installation() { unsetenv("AVM_REGISTRY_FILE"); }
};

}  // namespace

TEST(SolverLibrary, VersionTestsAtEveryBoundary) {
    struct Case {
        const char* version;
        bool inProcess, retention;
    };
    const Case cases[] = {
        {"10.3.0", false, false}, {"10.3.1", true, false},    {"10.8.5", true, false},
        {"10.9.0", true, true},   {"11.0.0", true, true},     {"9.99.99", false, false},
        {"10.9", false, false},   {"10.9.0.12", true, true},  {"(none)", false, false},
        {"x.9.0", false, false},  {"10.99999999999.0", false, false},
        // Beside each boundary, and versions that do not read as one: a
        // piece that does not start with a number, or a number beyond the
        // 32-bit range (4294967306 would wrap to 10), is no usable solver.
        {"10.4.0", true, false},  {"10.2.99", false, false},  {"10.8.99", true, false},
        {"10.9.x", false, false}, {"10..0", false, false},    {"4294967306.9.0", false, false},
        {"10.9.0abc", true, true},
    };
    for (const Case& c : cases) {
        Installation murlen(c.version);
        EXPECT_EQ(MurlenSupportsInProcessMode(), c.inProcess) << c.version;
        EXPECT_EQ(MurlenSupportsNodeRetention(), c.retention) << c.version;
    }
}

// The run log's line for a solver that cannot run in the analysis says what
// was read: a text that is no version is not "earlier than" one.
TEST(SolverLibrary, ShortfallSaysWhatWasRead) {
    const struct {
        const char* version;
        const char* shortfall;
    } cases[] = {
        {"ten", "SOLVER VERSION \"ten\" DOES NOT READ AS A VERSION N.N.N"},
        {"10", "SOLVER VERSION \"10\" DOES NOT READ AS A VERSION N.N.N"},
        {"10.9.x", "SOLVER VERSION \"10.9.x\" DOES NOT READ AS A VERSION N.N.N"},
        {"10.3.0", "SOLVER VERSION \"10.3.0\" IS EARLIER THAN 10.3.1"},
        {"10.3.1", ""},
    };
    for (const auto& c : cases) {
        Installation murlen(c.version);
        EXPECT_EQ(MurlenInProcessModeShortfall(), c.shortfall) << c.version;
    }
}

TEST(SolverLibrary, NoInstallation) {
    testsupport::TempDir dir;
    unsetenv("AVM_REGISTRY_FILE");
    EXPECT_EQ(GetDefaultMurlenApplication(), nullptr);
    EXPECT_FALSE(MurlenSupportsInProcessMode());
    EXPECT_FALSE(MurlenSupportsNodeRetention());
    EXPECT_EQ(LoadMurlenLibrary(), "Application version manager not found!");
}

TEST(SolverLibrary, LoadingReports) {
    {
        Installation murlen("(none)");  // no version text
        EXPECT_EQ(LoadMurlenLibrary(), "Murlen versions earlier than 10.3.1 cannot run in Murlen 10 mode!");
    }
    for (const char* version : {"10.3.0", "10.9.x", "4294967306.9.0"}) {
        Installation murlen(version);
        EXPECT_EQ(LoadMurlenLibrary(), "Murlen versions earlier than 10.3.1 cannot run in Murlen 10 mode!") << version;
    }
    {
        Installation murlen("10.9.0", false);
        EXPECT_EQ(LoadMurlenLibrary(), "Murlen DLL not found in location " + murlen.bin.string() + "!");
    }
    {
        // A relative executable path is not searched for.
        Installation murlen("10.9.0");
        murlen.Register("10.9.0", "murlen/bin/murlen");
        EXPECT_EQ(LoadMurlenLibrary(), "Murlen DLL not found in location murlen/bin!");
    }
    {
        Installation murlen("10.9.0", false);
        testsupport::WriteFile(murlen.bin / "libMurlen.so", "not a library");
        EXPECT_EQ(LoadMurlenLibrary(), "Failed to load Murlen DLL!");
        EXPECT_EQ(LoadedMurlenLibrary(), nullptr);
    }
}

TEST(SolverLibrary, LibraryDirectory) {
    // The directory of the version manager's executable path; a bare or
    // missing path, or one at the root, gives the running program's
    // directory; nothing usable from either gives no directory.
    struct Case {
        const char* executable;
        const char* program;
        const char* directory;
    };
    const Case cases[] = {
        {"/opt/murlen/bin/murlen", "/usr/bin/tavrin", "/opt/murlen/bin"},
        {"murlen/bin/murlen", "/usr/bin/tavrin", "murlen/bin"},  // refused later as relative
        {"murlen", "/usr/bin/tavrin", "/usr/bin"},
        {"", "/usr/bin/tavrin", "/usr/bin"},
        {"/murlen", "/usr/bin/tavrin", "/usr/bin"},
        {"murlen", "", ""},
        {"", "tavrin", ""},
        {"", "bin/tavrin", ""},
        {"", "/tavrin", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MurlenLibraryDirectory(c.executable, c.program), c.directory) << c.executable << " | " << c.program;
    }
}

TEST(SolverLibrary, BareOrMissingExecutablePathLooksBesideTheRunningProgram) {
    // The test program's directory holds no solver library.
    const std::string own = fs::read_symlink("/proc/self/exe").parent_path().string();
    ASSERT_FALSE(fs::exists(own + "/libMurlen.so"));
    for (const char* executable : {"murlen", "", "/murlen"}) {
        Installation murlen("10.9.0");
        murlen.Register("10.9.0", executable);
        EXPECT_EQ(LoadMurlenLibrary(), "Murlen DLL not found in location " + own + "!") << executable;
    }
}

TEST(SolverLibrary, FactoryNeedsTheLoadedLibraryAndAModel) {
    Installation murlen("10.9.0");
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);  // not loaded
    ASSERT_EQ(LoadMurlenLibrary(), "");
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);  // no model file
    // A model file that is a pipe is not read (the read never ended).
    ASSERT_EQ(::mkfifo("murlen_model.txt", 0600), 0);
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);
    EXPECT_NE(testsupport::ReadFile("Murlen.lis").find("murlen_model.txt is no regular file"), std::string::npos);
    std::filesystem::remove("murlen_model.txt");
    testsupport::WriteFile("murlen_model.txt", "NODES 1 7\nSTIFFNESS\n" + std::string(36 * 2, ' ') + "\n");
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);  // values missing
    EXPECT_TRUE(testsupport::ReadFile("Murlen.lis").find("Initialization failed") != std::string::npos);
    // Counts that announce more values than the file holds size nothing: 10000
    // nodes (a stiffness of 3.6e9 values) or 10000 load cases without values.
    std::string ids;
    for (int n = 1; n <= 10000; ++n) ids += std::to_string(n) + ' ';
    testsupport::WriteFile("murlen_model.txt", "NODES 10000 " + ids + "\nSTIFFNESS 1 0 0\n");
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);
    std::string ones;
    for (int i = 0; i < 36; ++i) ones += "1 ";
    testsupport::WriteFile("murlen_model.txt", "NODES 1 7\nSTIFFNESS\n" + ones + "\nLOADCASES 10000 1\n");
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);
    EXPECT_NE(testsupport::ReadFile("Murlen.lis").find("Initialization failed: load values missing"), std::string::npos);
    for (const char* count : {"-1", "1.5", "10001", "1e300", "nan"}) {
        testsupport::WriteFile("murlen_model.txt", std::string("NODES ") + count + " 7\n");
        EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr) << count;
    }
}

namespace {

// Three nodes 11, 12, 13 with diagonal blocks per freedom r (b = r + 2,
// c = 1): node 13 is tied to 11 and 12 by springs b and grounded by c,
//   K = | b  0  -b  |      f(lc 1) = (0, 0, g), g = 10 (r + 1)
//       | 0  b  -b  |
//       |-b -b 2b+c |
// Retaining 11 and 12 condenses 13: S = [[b - b^2/m, -b^2/m], [-b^2/m,
// b - b^2/m]] with m = 2b + c, reduced loads b g / m at both nodes;
// recovery u13 = (g + b (u11 + u12)) / m.
std::string Model(const std::string& faults = "") {
    std::ostringstream s;
    s << "NODES 3 11 12 13\nSTIFFNESS\n";
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 18; ++j) {
            const int ni = i / 6, nj = j / 6, r = i % 6;
            const double b = r + 2.0, c = 1.0;
            double v = 0.0;
            if (i % 6 == j % 6) {
                if (ni == nj) v = ni == 2 ? 2 * b + c : b;
                else if (ni == 2 || nj == 2) v = -b;
            }
            s << v << ' ';
        }
        s << '\n';
    }
    s << "LOADCASES 1\n";
    for (int i = 0; i < 18; ++i) s << (i >= 12 ? 10.0 * (i % 6 + 1) : 0.0) << ' ';
    s << '\n' << faults;
    return s.str();
}

}  // namespace

TEST(SolverStandIn, CondensesServesAndRecovers) {
    Installation murlen("10.9.0");
    ASSERT_EQ(LoadMurlenLibrary(), "");
    testsupport::WriteFile("murlen_model.txt", Model());
    auto schur = MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr);
    ASSERT_NE(schur, nullptr);
    schur->RetainNode(11);
    schur->RetainNode(12);
    schur->RetainNode(4711);  // not a node of the superstructure: ignored
    ASSERT_EQ(schur->ReduceMatrix(), 0);
    ASSERT_EQ(schur->ReduceRightHandSide(), 0);
    const auto same = schur->GetStiffnessBlock(11, 11);
    const auto other = schur->GetStiffnessBlock(11, 12);
    ASSERT_EQ(same.size(), 36u);
    ASSERT_EQ(other.size(), 36u);
    for (int r = 0; r < 6; ++r) {
        const double b = r + 2.0, m = 2 * b + 1.0;
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(same[6 * r + k], r == k ? b - b * b / m : 0.0, 1e-12) << r << k;
            EXPECT_NEAR(other[6 * r + k], r == k ? -b * b / m : 0.0, 1e-12) << r << k;
        }
    }
    EXPECT_TRUE(schur->GetStiffnessBlock(11, 13).empty());  // 13 was condensed
    const auto load = schur->GetLoadBlock(12, 1);
    ASSERT_TRUE(load.has_value());
    for (int r = 0; r < 6; ++r) {
        const double b = r + 2.0, m = 2 * b + 1.0, g = 10.0 * (r + 1);
        EXPECT_NEAR((*load)[r], b * g / m, 1e-12);
    }
    EXPECT_FALSE(schur->GetLoadBlock(12, 2).has_value());  // no load vector 2
    EXPECT_EQ(schur->TransferDisplacements(11, 1, {1, 1, 1, 1, 1, 1}), 0);
    EXPECT_EQ(schur->TransferDisplacements(12, 1, {2, 2, 2, 2, 2, 2}), 0);
    EXPECT_EQ(schur->TransferDisplacements(9001, 1, {3, 3, 3, 3, 3, 3}), 0);  // a pile node
    EXPECT_NE(schur->TransferDisplacements(12, 1, {1, 2}), 0);
    schur->Finish();
    std::istringstream in(testsupport::ReadFile("murlen_displacements.txt"));
    long long lc = 0, node = 0;
    double d[6];
    std::vector<long long> nodes;
    while (in >> lc >> node >> d[0] >> d[1] >> d[2] >> d[3] >> d[4] >> d[5]) {
        nodes.push_back(node);
        if (node != 13) continue;
        for (int r = 0; r < 6; ++r) {
            const double b = r + 2.0, m = 2 * b + 1.0, g = 10.0 * (r + 1);
            EXPECT_NEAR(d[r], (g + b * 3.0) / m, 1e-12);
        }
    }
    EXPECT_EQ(nodes, (std::vector<long long>{11, 12, 13, 9001}));
}

TEST(SolverStandIn, FailsAndThrowsAsTold) {
    Installation murlen("10.9.0");
    ASSERT_EQ(LoadMurlenLibrary(), "");
    testsupport::WriteFile("murlen_model.txt", Model("FAIL Create ;\n"));
    EXPECT_EQ(MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr), nullptr);
    testsupport::WriteFile("murlen_model.txt", Model("FAIL ReduceMatrix ;\nTHROW RetainNode 12 ;\n"
                                                     "FAIL TransferDisplacements 12 ;\nFAIL GetStiffnessBlock ;\n"));
    auto schur = MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr);
    ASSERT_NE(schur, nullptr);
    schur->RetainNode(11);
    EXPECT_THROW(schur->RetainNode(12), std::runtime_error);
    EXPECT_NE(schur->ReduceMatrix(), 0);
    EXPECT_EQ(schur->GetStiffnessBlock(11, 11).size(), 35u);
    EXPECT_EQ(schur->TransferDisplacements(11, 1, std::vector<double>(6, 0.0)), 0);
    EXPECT_NE(schur->TransferDisplacements(12, 1, std::vector<double>(6, 0.0)), 0);
}
