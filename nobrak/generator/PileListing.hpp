#pragma once
// PRINTPIL: the result listing "NOBRAK.LIS" of the pile-data generator.
#include "nobrak/generator/NobrakCommon.hpp"

#include <array>

namespace nobrak {

// Run time record: year, month (0 = January), day, hour, minute, second.
using RunTime = std::array<int, 6>;

// Writes the listing on NF13. version: 10 characters, release: 11
// characters (DD-MON-YYYY).
void PRINTPIL(NobrakCommon& cmn, fem::str_cref version, fem::str_cref release, const RunTime& time);

}  // namespace nobrak
