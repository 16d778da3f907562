// Timing of the two readers of formatted interface files (scripts/benchmark.sh;
// not a test): the soil data file reader (CreateModel) and the card reader
// (IO::Kobran::VrxReader::Read), each on the files named on the command line.
// Prints the size and the rate of the best of several reads in MB/s of
// processor time (0 when the reader refuses the file).
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/kobran/VrxReader.hpp"
#include "outside/vrx_model_reader/VrxModelFileAdapterNative.hpp"

namespace {

// Seconds of processor time of this thread: on a machine shared with other
// work, the time waited for the processor does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1.0e-9 * static_cast<double>(t.tv_nsec);
}

template <typename Read>
double Best(int passes, Read read) {
    double best = 1.0e30;
    for (int pass = 0; pass < passes; ++pass) {
        const double a = ThreadSeconds();
        read();
        best = std::min(best, ThreadSeconds() - a);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        const double bytes = static_cast<double>(std::filesystem::file_size(path));
        const int passes = std::clamp(static_cast<int>(2.0e8 / std::max(bytes, 1.0)), 3, 200);
        // A reader that refuses the file (the card reader knows no soil
        // text records) gives no rate.
        const auto rate = [&](auto read) {
            try {
                return bytes / Best(passes, read) / 1.0e6;
            } catch (const std::exception&) {
                return 0.0;
            }
        };
        const double model = rate([&] {
            Corvel::Talmo::VrxApi::Data::VrxModelFileAdapterNative reader("", path);
            if (reader.CreateModel() != 0) throw std::runtime_error("CreateModel failed");
        });
        const double card = rate([&] {
            IO::Kobran::VrxReader reader;
            reader.Read(path);
        });
        std::printf("%-28s %9.3f MB  soil data reader %8.1f MB/s  card reader %8.1f MB/s\n",
                    std::filesystem::path(path).filename().c_str(), bytes / 1.0e6, model, card);
    }
    return 0;
}
