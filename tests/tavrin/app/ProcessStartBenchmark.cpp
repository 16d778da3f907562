// Timing of a program's start: an empty run of a program (run in an empty
// working directory, so that it stops at its missing input) against a
// trivial program's run, each the median of a number of runs.
//   process_start_benchmark <runs> <program> <reference program>
// Each run starts in the working directory emptied of what the previous run
// left; the programs' output streams go to /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds of one run of `program` (from its start to its end), -1 when
// it could not be started.
double RunMilliseconds(const std::string& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    int status = 0;
    if (failed == 0) waitpid(pid, &status, 0);
    const auto end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1.0;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void EmptyWorkingDirectory() {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
        std::filesystem::remove_all(entry.path());
}

// The median of `runs` runs of `program`.
double MedianMilliseconds(int runs, const std::string& program) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        EmptyWorkingDirectory();
        const double t = RunMilliseconds(program);
        if (t < 0.0) {
            std::fprintf(stderr, "%s cannot be started\n", program.c_str());
            std::exit(1);
        }
        times.push_back(t);
    }
    EmptyWorkingDirectory();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: process_start_benchmark <runs> <program> <reference program>\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string program = std::filesystem::absolute(argv[2]).string();
    const std::string reference = std::filesystem::absolute(argv[3]).string();
    // One run of each first, so that both start from the page cache.
    MedianMilliseconds(1, program);
    MedianMilliseconds(1, reference);
    const double t = MedianMilliseconds(runs, program);
    const double r = MedianMilliseconds(runs, reference);
    std::printf("process start, median of %d runs: %s (empty run) %.2f ms, trivial C++ program %.2f ms, ratio %.2f\n",
                runs, std::filesystem::path(program).filename().c_str(), t, r, t / r);
    return 0;
}
