/*
 * Each of the four check entry points ignores its inputs and returns UR = 0 with IERRC = kNotBuilt
 * (99). CodeCheckName maps selectors 1 to 3 to the printed code names, and any other selector to
 * an empty string.
 */
#include "tavrin/results/CodeChecks.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

// Not yet built: every check reports the error code 99.
namespace {
constexpr int kNotBuilt = 99;
}

void CODCHK(TavrinCommon&, int, double, double, double, double, double, double, const EndForces&, double& UR,
            int& IERRC) {
    UR = 0.0;
    // Code 99 lies outside the codes ReportCheckError knows, so no error line follows from it.
    IERRC = kNotBuilt;
}

void NORCHK(TavrinCommon&, double, double, double, double, double, double, const EndForces&, double& UR,
            int& IERRC) {
    UR = 0.0;
    IERRC = kNotBuilt;
}

void ISOCHK(TavrinCommon&, double, double, double, double, double, double, const EndForces&, double& UR,
            int& IERRC) {
    UR = 0.0;
    IERRC = kNotBuilt;
}

void API22CHK(TavrinCommon&, double, double, double, double, double, double, const EndForces&, double& UR,
              int& IERRC) {
    UR = 0.0;
    IERRC = kNotBuilt;
}

const char* CodeCheckName(int selector) {
    switch (selector) {
        case 1: return "Norsok N-004 2013";
        case 2: return "ISO 19902 2007";
        case 3: return "API RP2A-WSD 22nd Edition";
        default: return "";
    }
}
