#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingWriters.hpp"
#include "TempDir.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "tavrin/app/ProgramEntry.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/results/ResultWriters.hpp"

TEST(ProgramEntry, RunModeFromTheSwitches) {
    struct Case {
        std::vector<const char*> args;
        int mode;
    };
    const Case cases[] = {
        {{}, 0},
        {{"/csi", "/fos"}, 1},
        {{"/fos", "/csi"}, 2},
        {{"/fos", "other"}, 1},
        {{"/FOS"}, 0},
        {{"/fosx"}, 0},
        {{"fos"}, 0},
        {{"x", "/csi", "y"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"Tavrin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunModeFromArguments(static_cast<int>(argv.size()), argv.data()), c.mode)
            << (c.args.empty() ? "(none)" : c.args.front());
    }
}

namespace {

// How the phases of the route test end the run: after output on unit 27,
// which the run never opens (so it goes to a file of the runtime's own).
int gRoute = 0;  // 0 normal, 1 error flag, 2 failed analysis, 3 unexpected failure

// The listing and the run log of a run of these tests; the other units of
// the end report's closing on one unused unit.
void OpenListingAndRunLog(TavrinCommon& c) {
    c.NF14 = 14;
    c.NF16 = 16;
    for (int* unit : {&c.NF10, &c.NF11, &c.NF12, &c.NF13, &c.NF15, &c.NF18, &c.NF19, &c.NF26}) *unit = 40;
    Common::OpenUnit(c, c.NF14, "TAVRIN.LIS", "unknown");
    Common::OpenUnit(c, c.NF16, "TAVRIN.MLG", "unknown");
}

void RouteRun(TavrinCommon& c, int) {
    OpenListingAndRunLog(c);
    fem::common_write write(c);
    write(27, "(' LOST')");
    if (gRoute == 1) c.IERR = 1;
    if (gRoute == 2) throw Common::FailedanalysisException();
    if (gRoute == 3) throw std::runtime_error("a routine failed");
}

bool NoRuntimeFiles() {
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("fem_io", 0) == 0) return false;
    return true;
}

}  // namespace

// Every way out of the program entry keeps its exit code and leaves none of
// the runtime's own files behind.
TEST(ProgramEntry, EveryExitRouteLeavesNoRuntimeFiles) {
    const struct {
        int route, code;
    } routes[] = {{0, 0}, {1, 1}, {2, 1}, {3, -1}};
    for (const auto& r : routes) {
        testsupport::TempDir dir;
        gRoute = r.route;
        const char* argv[] = {"Tavrin"};
        testing::internal::CaptureStderr();
        EXPECT_EQ(TavrinMain(1, argv, RouteRun), r.code) << r.route;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(NoRuntimeFiles()) << r.route;
        EXPECT_TRUE(std::filesystem::exists("TAVRIN.MLG")) << r.route;
    }
    gRoute = 0;
}

namespace {

// Writers whose file fails at its close (in the destructor), as a full disk
// shows at the last flush.
template <typename Writer>
struct Failing : Writer {
    const char* file;
    explicit Failing(const char* name) : Writer(std::make_shared<std::vector<std::string>>()), file(name) {}
    ~Failing() override { Common::NoteFailedWrite(file); }
};

// The writer of the failure test and the way its run ends: 0 the end report
// of a normal run, 1 the end report with the error flag set, 2 an unexpected
// failure before the end report, 3 the failure exception before any end
// report.
int gWriter = 0;
int gWayOut = 0;

void RunWithAFailingWriter(TavrinCommon& c, int) {
    OpenListingAndRunLog(c);
    Common::OpenUnit(c, 28, "TAVRIN_EQSTIFF.LIS", "unknown");
    auto& writers = Print::ResultWriters::Of(c);
    switch (gWriter) {
        case 0: writers.Install(std::make_unique<Failing<tavrintest::Mif>>("JACKETM21.VRX")); break;
        case 1: writers.Install(std::make_unique<Failing<tavrintest::Eqs>>("TAVRIN_EQSTIFF.FEM")); break;
        case 2: writers.Install(std::make_unique<Failing<tavrintest::Utl>>("TAVRIN_CODECHECK.csv")); break;
        default: writers.Install(std::make_unique<Failing<tavrintest::Usf>>("PileSoil.fem")); break;
    }
    if (gWayOut == 1) c.IERR = 1;
    if (gWayOut <= 1) PRGLOG(c, -1, c.IZERO, c.IZERO, 0);
    if (gWayOut == 2) throw std::runtime_error("a routine failed");
    throw Common::FailedanalysisException();
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// A writer's file that fails at its close is named once on the standard
// error stream and the run ends with an error, whichever way it ends: the
// end report names the writers it closes, the entry the USFOS model's and
// whatever an end report never reached.
TEST(ProgramEntry, FailedCloseOfAnyWriterIsNamedOnEveryWayOut) {
    const char* files[] = {"JACKETM21.VRX", "TAVRIN_EQSTIFF.FEM", "TAVRIN_CODECHECK.csv", "PileSoil.fem"};
    const struct {
        int wayOut, code;
        const char* what;
    } ways[] = {{0, 1, "normal end"}, {1, 1, "error exit"}, {2, -1, "unexpected failure"}, {3, 1, "failure exception"}};
    for (int writer = 0; writer < 4; ++writer) {
        for (const auto& way : ways) {
            testsupport::TempDir dir;
            gWriter = writer;
            gWayOut = way.wayOut;
            const char* argv[] = {"Tavrin"};
            testing::internal::CaptureStderr();
            const int code = TavrinMain(1, argv, RunWithAFailingWriter);
            const std::string err = testing::internal::GetCapturedStderr();
            const std::string name = std::string("WRITE ERROR FOR FILE \"") + files[writer] + "\"";
            EXPECT_EQ(code, way.code) << files[writer] << ", " << way.what;
            EXPECT_EQ(Occurrences(err, name), 1) << files[writer] << ", " << way.what << ":\n" << err;
            EXPECT_TRUE(Common::TakeFailedWrites().empty()) << files[writer] << ", " << way.what;
        }
    }
    gWriter = gWayOut = 0;
}
