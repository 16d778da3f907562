#pragma once
// The method codes of the p-y, t-z and Q-z curves, one table per curve kind:
// each row holds a code, its name in the listing, the input revisions that
// accept it, the soil check of revision 5 (with the refusal's text) and the
// routine that builds its curve. The dispatch, the accepted-code checks of
// READG2 and REV5INP, the listing's method names and REV5INP's sand/clay
// check all read these tables: a new law is one row and one routine.

#include "vaskol/curves/CurveStoreAndDispatch.hpp"

#include <span>
#include <string>

namespace vaskol {

// The revisions of the soil profile that accept a code (bits of
// CurveLaw::revisions).
enum LawRevision : unsigned { kRevision4 = 1u, kRevision5 = 2u };

// The soil check of a code, made by REV5INP on the p-y code of each
// revision-5 main layer only: such a layer is clay when the sum of its top
// and bottom undrained strengths reaches EPS, and a ClayOnly code is refused
// where that sum is below EPS, a SandOnly code where it is above EPS.
// Revision 4 (READG2) makes no soil check, and the t-z and Q-z rows are
// never checked: there the column is not read, and a restricted code is
// taken on either soil.
enum class LawSoil { Any, ClayOnly, SandOnly };

// Builds the curve of layer L at diameter d for the method code `code`.
using LawRoutine = void (*)(VaskolCommon& cmn, int L, int d, int code);

struct CurveLaw {
    int code;
    const char* name;         // in the listing's method column
    unsigned revisions;       // kRevision4 | kRevision5
    LawSoil soil;             // checked by REV5INP for p-y codes only
    const char* soilMessage;  // second line of that refusal on the other soil
    LawRoutine routine;
};

// The table of a curve kind, in ascending code order.
std::span<const CurveLaw> Laws(CurveKind kind);

// The row of `code`, or nullptr when the kind has none.
const CurveLaw* FindLaw(CurveKind kind, int code);

// Whether soil-profile revision `revision` (4 or 5) accepts `code`.
bool AcceptsCode(CurveKind kind, int revision, int code);

// Whether the carbonate-sand p-y curve (code 588) of a soil type with J
// factor `apij` and OCR `ocr` has a limit: its resistance is limited by
// DEPTH x APIJ + OCR (slope and intercept), which must be positive below
// the surface; neither may be negative and one must exceed EPS.
bool CarbonateSandLimit(const VaskolCommon& cmn, double apij, double ocr);

// The t-z and Q-z laws from this code up share their start and its messages
// (TZMISC, QZMISC); a code from it up without a row goes there and is
// refused.
constexpr int kFirstSharedStartCode = 200;

// The codes of the kind's rows from kFirstSharedStartCode up, as the refusal
// lists them: "200, 214, 293 OR 588".
std::string SharedStartCodes(CurveKind kind);

// The refusal of `code` by `routine` (TZMISC, QZMISC) on the run log, listing
// the kind's codes from kFirstSharedStartCode up; IERR = 1.
void RefuseSharedStartCode(VaskolCommon& cmn, CurveKind kind, const char* routine, int code);

}  // namespace vaskol
