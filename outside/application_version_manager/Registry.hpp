#pragma once
// The registry of installed applications that the manager serves: read from
// the file named by the environment variable AVM_REGISTRY_FILE at every
// query; empty when the variable is unset or the file cannot be read.
//
// File format, one installed application a line:
//   name | version | executable [| default] [| platform=<text>]
// Fields are trimmed of blanks and tabs; empty lines and lines whose first
// non-blank character is '#' are comments; a line with fewer than three
// fields, or an empty name or version, is passed over.
#include <optional>
#include <string>
#include <vector>

namespace avm_standin {

struct Installation {
    std::string name;
    std::string version;
    std::string executable;
    std::string platform;
    bool isDefault = false;
};

using Registry = std::vector<Installation>;

inline constexpr const char* kRegistryVariable = "AVM_REGISTRY_FILE";

Registry LoadRegistry();
Registry ParseRegistry(const std::string& text);

// Negative, zero or positive as version a is lower than, equal to or higher
// than version b: dot-separated parts compared as numbers when both are
// numbers, as texts otherwise; a missing part counts as lower.
int CompareVersions(const std::string& a, const std::string& b);

// The installations of `name`, in file order.
std::vector<const Installation*> VersionsOf(const Registry& registry, const std::string& name);

// The default installation of `name` (among those for `platform`, when it is
// not empty): the first marked default, otherwise the highest version, the
// first listed of equal ones.
const Installation* DefaultOf(const Registry& registry, const std::string& name,
                              const std::string& platform = "");

}  // namespace avm_standin
