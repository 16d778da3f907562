#pragma once
// The method codes of the p-y, t-z and Q-z curves, one table per curve kind:
// each row holds a code, its name in the listing, the input revisions that
// accept it, the soil it is restricted to (with the refusal's text) and the
// routine that builds its curve. The dispatch, the accepted-code checks of
// READG2 and REV5INP, the listing's method names and the sand/clay checks
// all read these tables: a new law is one row and one routine.

#include "vaskol/curves/CurveStoreAndDispatch.hpp"

#include <span>

namespace vaskol {

// The revisions of the soil profile that accept a code (bits of
// CurveLaw::revisions).
enum LawRevision : unsigned { kRevision4 = 1u, kRevision5 = 2u };

// The soil a code is restricted to. A revision-5 main layer is clay when the
// sum of its top and bottom undrained strengths reaches EPS: a clay-only
// code is refused where that sum is below EPS, a sand-only code where it is
// above EPS.
enum class LawSoil { Any, ClayOnly, SandOnly };

// Builds the curve of layer L at diameter d for the method code `code`.
using LawRoutine = void (*)(VaskolCommon& cmn, int L, int d, int code);

struct CurveLaw {
    int code;
    const char* name;         // in the listing's method column
    unsigned revisions;       // kRevision4 | kRevision5
    LawSoil soil;
    const char* soilMessage;  // second line of the refusal on the other soil
    LawRoutine routine;
};

// The table of a curve kind, in ascending code order.
std::span<const CurveLaw> Laws(CurveKind kind);

// The row of `code`, or nullptr when the kind has none.
const CurveLaw* FindLaw(CurveKind kind, int code);

// Whether soil-profile revision `revision` (4 or 5) accepts `code`.
bool AcceptsCode(CurveKind kind, int revision, int code);

}  // namespace vaskol
