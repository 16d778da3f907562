// The tables of method codes of the p-y, t-z and Q-z curves.
#include "vaskol/curves/CurveLaws.hpp"

#include "vaskol/curves/ApiIsoPy.hpp"
#include "vaskol/curves/BrinchHansenPy.hpp"
#include "vaskol/curves/KtrBkmPy.hpp"
#include "vaskol/curves/QzCurves.hpp"
#include "vaskol/curves/TzCurves.hpp"
#include "vaskol/VaskolCommon.hpp"

#include <algorithm>

#include "common/FemRuntime.hpp"
#include "vaskol/VaskolCommon.hpp"

namespace vaskol {

namespace {

// A routine that does not take the code, as a row's routine.
template <void (*F)(VaskolCommon&, int, int)>
void Plain(VaskolCommon& cmn, int L, int d, int) {
    // Drops the method code: a row's routine takes four parameters, while these routines build the
    // curve from the layer's data alone.
    F(cmn, L, d);
}

// Rows carrying both bits are accepted by READG2 (revision 4) and REV5INP (revision 5) alike.
constexpr unsigned kBoth = kRevision4 | kRevision5;

// Codes 100 to 103 all go to PYHANS, which picks its point pattern from the code it is passed. The
// order of the rows is also the order of SharedStartCodes' list.
constexpr CurveLaw kPy[] = {
    {0, "MANUAL", kBoth, LawSoil::Any, nullptr, Plain<PYMAN>},
    {100, "LINEAR", kBoth, LawSoil::Any, nullptr, PYHANS},
    {101, "AUTO-1", kBoth, LawSoil::Any, nullptr, PYHANS},
    {102, "AUTO-2", kBoth, LawSoil::Any, nullptr, PYHANS},
    {103, "AUTO-3", kBoth, LawSoil::Any, nullptr, PYHANS},
    {214, "API-2014", kBoth, LawSoil::Any, nullptr, Plain<API14>},
    {284, "API-84", kBoth, LawSoil::Any, nullptr, Plain<API84>},
    {287, "API-87", kBoth, LawSoil::Any, nullptr, Plain<API87>},
    {380, "KTR-80", kBoth, LawSoil::Any, nullptr, Plain<KTR80>},
    {404, "ISO-04", kBoth, LawSoil::Any, nullptr, Plain<ISO04>},
    {570, "ModMat", kBoth, LawSoil::ClayOnly,
     " This is a sand layer, p-y code 570 (Modified Matlock) is for clay only", Plain<ISO04M>},
    {588, "????? ", kBoth, LawSoil::SandOnly, " This is a clay layer, p-y code 588 is for carbonate sand only",
     Plain<API87C>},
    {600, "BKM-11", kRevision5, LawSoil::ClayOnly,
     " This is a sand layer, p-y code 600 (BKM-2011) is for soft clay only", Plain<BKM11>},
};

// Code 588 carries only kRevision4, so AcceptsCode(TZ, 5, 588) is false.
constexpr CurveLaw kTz[] = {
    {0, "MANUAL", kBoth, LawSoil::Any, nullptr, Plain<TZMAN>},
    {100, "LINEAR", kBoth, LawSoil::Any, nullptr, TZAUTO},
    {101, "AUTO-1", kBoth, LawSoil::Any, nullptr, TZAUTO},
    {102, "AUTO-2", kBoth, LawSoil::Any, nullptr, TZAUTO},
    {103, "AUTO-3", kBoth, LawSoil::Any, nullptr, TZAUTO},
    {200, "KRAFT ", kBoth, LawSoil::Any, nullptr, Plain<TZKRAFT>},
    {214, "API-2014", kBoth, LawSoil::Any, nullptr, Plain<TZAPI14>},
    {293, "API-93", kBoth, LawSoil::Any, nullptr, Plain<TZAPI93>},
    {588, "????? ", kRevision4, LawSoil::Any, nullptr, Plain<TZ588>},
};

// No 588 row here, so code 588 for Q-z is refused by both revisions.
constexpr CurveLaw kQz[] = {
    {0, "MANUAL", kBoth, LawSoil::Any, nullptr, Plain<QZMAN>},
    {100, "LINEAR", kBoth, LawSoil::Any, nullptr, QZAUTO},
    {101, "AUTO-1", kBoth, LawSoil::Any, nullptr, QZAUTO},
    {102, "AUTO-2", kBoth, LawSoil::Any, nullptr, QZAUTO},
    {103, "AUTO-3", kBoth, LawSoil::Any, nullptr, QZAUTO},
    {200, "ELAPLA", kBoth, LawSoil::Any, nullptr, Plain<QZELPL>},
    {214, "API-2014", kBoth, LawSoil::Any, nullptr, Plain<QZAPI14>},
    {293, "API-93", kBoth, LawSoil::Any, nullptr, Plain<QZAPI93>},
};

}  // namespace

std::span<const CurveLaw> Laws(CurveKind kind) {
    switch (kind) {
        case CurveKind::PY: return kPy;
        case CurveKind::TZ: return kTz;
        case CurveKind::QZ: return kQz;
    }
    // Reached only by a value outside the enum; the empty span makes FindLaw return nullptr.
    return {};
}

const CurveLaw* FindLaw(CurveKind kind, int code) {
    const auto laws = Laws(kind);
    // A linear scan that returns the first row with the code.
    const auto it = std::find_if(laws.begin(), laws.end(), [code](const CurveLaw& r) { return r.code == code; });
    return it == laws.end() ? nullptr : &*it;
}

bool AcceptsCode(CurveKind kind, int revision, int code) {
    const CurveLaw* law = FindLaw(kind, code);
    // Any revision other than 4 is tested against the kRevision5 bit. Example: p-y code 600 in
    // revision 4 meets kRevision5 & kRevision4 = 0, so it is refused.
    return law != nullptr && (law->revisions & (revision == 4 ? kRevision4 : kRevision5)) != 0;
}

bool CarbonateSandLimit(const VaskolCommon& cmn, double apij, double ocr) {
    // A value within EPS below zero passes the sign tests but cannot be the one that exceeds EPS:
    // apij 0 with ocr 0.5 gives true, apij -1 gives false.
    return apij >= -cmn.EPS && ocr >= -cmn.EPS && (apij > cmn.EPS || ocr > cmn.EPS);
}

std::string SharedStartCodes(CurveKind kind) {
    std::vector<int> codes;
    for (const CurveLaw& law : Laws(kind))
        if (law.code >= kFirstSharedStartCode) codes.push_back(law.code);
    std::string list;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // ", " between codes and " OR " before the last: t-z gives "200, 214, 293 OR 588", Q-z
        // "200, 214 OR 293"; a single code has no separator.
        if (i > 0) list += i + 1 == codes.size() ? " OR " : ", ";
        list += std::to_string(codes[i]);
    }
    return list;
}

void RefuseSharedStartCode(VaskolCommon& cmn, CurveKind kind, const char* routine, int code) {
    // The format is built at run time because the listed codes depend on the kind.
    const std::string format =
        std::string("(/,' **** SR/") + routine + " : ICODE IS NOT " + SharedStartCodes(kind) + "  ICODE =',i5)";
    fem::common_write write(cmn);
    // The comma operator passes the refused code to the i5 field of the format.
    write(cmn.NF18, format.c_str()), code;
    cmn.IERR = 1;
}

}  // namespace vaskol
