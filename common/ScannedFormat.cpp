/*
 * Keeps each format's tokens per thread, keyed by the address of its text, and fills a new token
 * loop from them on each call.
 */
#include "common/ScannedFormat.hpp"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace Common {

fem::format::token_loop ScannedFormat(fem::str_cref fmt) {
    struct Scan {
        std::string text;
        std::vector<fem::utils::token> tokens;
    };
    thread_local std::unordered_map<char const*, Scan> scans;
    const std::size_t length = static_cast<std::size_t>(fmt.len());
    Scan* scan = nullptr;
    if (auto found = scans.find(fmt.elems()); found != scans.end()) {
        scan = &found->second;
        // The same address holding other text, as in a reused buffer, drops the hit and the format
        // is scanned again.
        if (scan->text.size() != length || std::memcmp(scan->text.data(), fmt.elems(), length) != 0) scan = nullptr;
    }
    if (scan == nullptr) {
        // Formats are texts of the programs: a few hundred at most.
        if (scans.size() >= 4096) scans.clear();
        fem::format::tokenizer tz(fmt.elems(), fmt.len());
        scan = &scans[fmt.elems()];
        scan->text.assign(fmt.elems(), length);
        scan->tokens.swap(tz.tokens);
    }
    fem::format::token_loop loop;
    loop.fmt_tokens = scan->tokens;
    loop.repeat_points.reserve(32);
    return loop;
}

}  // namespace Common
