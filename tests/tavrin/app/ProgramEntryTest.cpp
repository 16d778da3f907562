#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "TempDir.hpp"
#include "common/FemRuntime.hpp"
#include "tavrin/app/ProgramEntry.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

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

void RouteRun(TavrinCommon& c, int) {
    c.NF14 = 14;
    c.NF16 = 16;
    for (int* unit : {&c.NF10, &c.NF11, &c.NF12, &c.NF13, &c.NF15, &c.NF18, &c.NF19, &c.NF26}) *unit = 40;
    Common::OpenUnit(c, c.NF14, "TAVRIN.LIS", "unknown");
    Common::OpenUnit(c, c.NF16, "TAVRIN.MLG", "unknown");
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
