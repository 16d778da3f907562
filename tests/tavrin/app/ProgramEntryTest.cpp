#include <gtest/gtest.h>

#include <vector>

#include "tavrin/app/ProgramEntry.hpp"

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
