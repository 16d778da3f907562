#pragma once
// A small mutation driver for fuzz entries of the form
//     int Entry(const std::uint8_t* data, std::size_t size);
// (the signature of a coverage-guided fuzzer's entry, so the same entry can
// later be driven by one). Runs the seeds, then seeded random mutations of
// them, for at most a number of iterations and a wall time, so that it can
// run in every test build. An exception that leaves the entry fails the test
// after the input is printed in hex.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

inline void MutateOnce(std::string& s, std::mt19937& random, const std::vector<std::string>& seeds,
                       const std::string& dictionary) {
    auto pick = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
    const auto byte = [&]() -> char {
        if (!dictionary.empty() && random() % 2 == 0) return dictionary[pick(dictionary.size())];
        return static_cast<char>(random() & 0xff);
    };
    switch (random() % 9) {
        case 0:  // flip a bit
            if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (random() % 8));
            break;
        case 1:  // overwrite a byte
            if (!s.empty()) s[pick(s.size())] = byte();
            break;
        case 2:  // insert bytes
            s.insert(pick(s.size() + 1), 1 + pick(4), byte());
            break;
        case 3: {  // delete a range
            if (s.empty()) break;
            const std::size_t at = pick(s.size());
            s.erase(at, 1 + pick(std::min<std::size_t>(16, s.size() - at)));
            break;
        }
        case 4:  // truncate
            s.resize(pick(s.size() + 1));
            break;
        case 5: {  // duplicate a range
            if (s.empty()) break;
            const std::size_t at = pick(s.size());
            const std::string part = s.substr(at, 1 + pick(64));
            s.insert(pick(s.size() + 1), part);
            break;
        }
        case 6: {  // splice in a piece of another seed
            const std::string& other = seeds[pick(seeds.size())];
            if (other.empty()) break;
            const std::size_t at = pick(other.size());
            s.insert(pick(s.size() + 1), other.substr(at, 1 + pick(128)));
            break;
        }
        case 7:  // overwrite a run with one dictionary byte
            if (!s.empty()) {
                const std::size_t at = pick(s.size());
                const char b = byte();
                for (std::size_t i = at; i < s.size() && i < at + 1 + pick(8); ++i) s[i] = b;
            }
            break;
        default: {  // a short random input
            s.assign(pick(64), '\0');
            for (char& c : s) c = byte();
            break;
        }
    }
}

inline void RunEntry(FuzzEntry entry, const std::string& input) {
    try {
        entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    } catch (...) {
        std::fprintf(stderr, "fuzz input (%zu bytes):", input.size());
        for (unsigned char c : input) std::fprintf(stderr, " %02x", c);
        std::fprintf(stderr, "\n");
        throw;
    }
}

// Returns the number of inputs run.
inline long RunFuzz(FuzzEntry entry, const std::vector<std::string>& seeds, std::uint32_t randomSeed,
                    long maxIterations, std::chrono::milliseconds maxWall, const std::string& dictionary) {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 random(randomSeed);
    long runs = 0;
    for (const std::string& seed : seeds) {
        RunEntry(entry, seed);
        ++runs;
    }
    while (runs < maxIterations && std::chrono::steady_clock::now() - start < maxWall) {
        std::string input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < mutations; ++m) MutateOnce(input, random, seeds, dictionary);
        RunEntry(entry, input);
        ++runs;
    }
    return runs;
}

}  // namespace testsupport
