// Timing of the two readers of formatted interface files (scripts/benchmark.sh;
// not a test): the soil data file reader (CreateModel) and the card reader
// (IO::Kobran::VrxReader::Read), each on the files named on the command line.
// Prints the size, the best time of several reads and the rate in MB/s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/kobran/VrxReader.hpp"
#include "outside/vrx_model_reader/VrxModelFileAdapterNative.hpp"

using Clock = std::chrono::steady_clock;

namespace {

template <typename Read>
double Best(int passes, Read read) {
    double best = 1.0e30;
    for (int pass = 0; pass < passes; ++pass) {
        const auto a = Clock::now();
        read();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - a).count());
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
        std::size_t cards = 0;
        const double model = Best(passes, [&] {
            Corvel::Talmo::VrxApi::Data::VrxModelFileAdapterNative reader("", path);
            if (reader.CreateModel() != 0) std::fprintf(stderr, "%s: CreateModel failed\n", path.c_str());
        });
        const double card = Best(passes, [&] {
            IO::Kobran::VrxReader reader;
            reader.Read(path);
            cards = reader.GetCardLines().size();
        });
        std::printf("%-28s %9.3f MB %7zu cards  soil data reader %8.1f MB/s  card reader %8.1f MB/s\n",
                    std::filesystem::path(path).filename().c_str(), bytes / 1.0e6, cards, bytes / model / 1.0e6,
                    bytes / card / 1.0e6);
    }
    return 0;
}
