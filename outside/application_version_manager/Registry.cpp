// Reading of the registry file and the version order of the manager.
#include "Registry.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace avm_standin {
namespace {

// The longest registry file read (a registry holds a line per installation).
constexpr std::uintmax_t kMaxRegistryBytes = 100000000;

std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        fields.push_back(TrimBlanks(line.substr(start, bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return fields;
}

bool IsNumber(const std::string& s) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> parts;
    std::istringstream in(s);
    std::string part;
    while (std::getline(in, part, '.')) parts.push_back(part);
    return parts;
}

}  // namespace

Registry ParseRegistry(const std::string& text) {
    Registry registry;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const auto fields = SplitFields(trimmed);
        if (fields.size() < 3 || fields[0].empty() || fields[1].empty()) continue;
        Installation inst;
        inst.name = fields[0];
        inst.version = fields[1];
        inst.executable = fields[2];
        for (std::size_t i = 3; i < fields.size(); ++i) {
            if (fields[i] == "default") {
                inst.isDefault = true;
            } else if (fields[i].rfind("platform=", 0) == 0) {
                inst.platform = TrimBlanks(fields[i].substr(9));
            }
        }
        registry.push_back(std::move(inst));
    }
    return registry;
}

Registry LoadRegistry() {
    const char* path = std::getenv(kRegistryVariable);
    if (path == nullptr || *path == '\0') return {};
    // Only a regular file of a size a registry can have is read: a pipe or
    // an endless device would never end the read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxRegistryBytes ||
        ec)
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseRegistry(text);
}

int CompareVersions(const std::string& a, const std::string& b) {
    const auto pa = SplitDots(a);
    const auto pb = SplitDots(b);
    for (std::size_t i = 0; i < pa.size() || i < pb.size(); ++i) {
        if (i >= pa.size()) return -1;
        if (i >= pb.size()) return 1;
        if (IsNumber(pa[i]) && IsNumber(pb[i])) {
            const long long x = std::stoll(pa[i]);
            const long long y = std::stoll(pb[i]);
            if (x != y) return x < y ? -1 : 1;
        } else if (pa[i] != pb[i]) {
            return pa[i] < pb[i] ? -1 : 1;
        }
    }
    return 0;
}

std::vector<const Installation*> VersionsOf(const Registry& registry, const std::string& name) {
    std::vector<const Installation*> found;
    for (const auto& inst : registry) {
        if (inst.name == name) found.push_back(&inst);
    }
    return found;
}

const Installation* DefaultOf(const Registry& registry, const std::string& name,
                              const std::string& platform) {
    const Installation* best = nullptr;
    for (const auto* inst : VersionsOf(registry, name)) {
        if (!platform.empty() && inst->platform != platform) continue;
        if (inst->isDefault) return inst;
        if (best == nullptr || CompareVersions(inst->version, best->version) > 0) best = inst;
    }
    return best;
}

}  // namespace avm_standin
