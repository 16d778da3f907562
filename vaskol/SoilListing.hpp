#pragma once
// PRINT (the result listing of one soil profile on NF16) and PRTMON (its
// monopile curve section).
#include "vaskol/VaskolCommon.hpp"

#include <array>

namespace vaskol {

// `clock`: year, month 0-11, day, hour, minute, second of the run start.
void PRINT(VaskolCommon& cmn, const std::string& buildDate, const std::string& version, const std::array<int, 6>& clock);
void PRTMON(VaskolCommon& cmn, const std::string& buildDate, const std::string& version,
            const std::array<int, 6>& clock);

// The method name printed after a p-y (kind 0), t-z (1) or Q-z (2) code: the
// name of its row in the tables of CurveLaws, empty for a code without one.
std::string MethodName(int kind, int code);

}  // namespace vaskol
