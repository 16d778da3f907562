#pragma once
// Card values as the model receives them: the field count first (number of
// fields + 1), then the fields v[1], v[2], ...
#include <initializer_list>
#include <vector>

namespace elementmodeltest {

inline std::vector<double> Fields(std::initializer_list<double> fields) {
    std::vector<double> v;
    v.push_back(static_cast<double>(fields.size() + 1));
    v.insert(v.end(), fields.begin(), fields.end());
    return v;
}

// The fields followed by `count` copies of `fill`.
inline std::vector<double> FieldsPadded(std::initializer_list<double> fields, std::size_t count, double fill) {
    std::vector<double> v(fields);
    v.insert(v.end(), count, fill);
    std::vector<double> result{static_cast<double>(v.size() + 1)};
    result.insert(result.end(), v.begin(), v.end());
    return result;
}

}  // namespace elementmodeltest
