#pragma once
// The echo print of an input file, shared by the three programs.
#include <fem.hpp>

#include <string>

// Rewinds `readUnit` and copies it to `writeUnit` on a new page headed
// ECHO PRINT OF INPUT DATA TO PROGRAM "<programName>": column rulers, every
// line (its first 80 characters) numbered, the rulers again; the read unit is
// left rewound. A read error is reported on unit 0.
void ECHO(fem::common& cmn, int readUnit, int writeUnit, const std::string& programName);
