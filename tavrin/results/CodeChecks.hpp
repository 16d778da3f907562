#pragma once
// Tubular member code checks of one pile element end.
//
// CODCHK dispatches by the selector (NURCHK): 1 NORCHK (NORSOK N-004),
// 2 ISOCHK (ISO 19902), 3 API22CHK (API RP 2A WSD); any other selector gives
// UR = 0 and no check. Each check returns its utilisation ratio in UR and
// leaves the quantities behind it in TavrinCommon::CodeCheckResult, read by
// slot through CodeCheckSlot below.
//
// Arguments of every check: the section's outer diameter DIAM, wall thickness
// WALL, axial stiffness EA and bending stiffness EI (0 = not given: then they
// follow from DIAM and WALL; EI given defines an equivalent wall), elastic
// modulus E and yield stress SIGYLD; the six end forces F[0..5]: shear in
// the two local lateral directions, axial force (positive in compression),
// the two bending moments, torsion. UR (out). IERRC (out): 0, or
//   1 zero diameter, 2 zero wall thickness, 3 zero elastic modulus,
//   4 zero yield stress, 5 stress unit code outside 1..16 (API22CHK only),
//   6 EI too large for the diameter, 7 equivalent wall below the tolerance,
//   8 equivalent wall above half the diameter.
#include <cstddef>

#include "tavrin/results/IPileResultPrint.hpp"

struct TavrinCommon;

// The ten slots of TavrinCommon::CodeCheckResult (indices of its 1-based
// Fixed array).
namespace CodeCheckSlot {
enum : std::size_t {
    AxialForce = 1,       // N
    Shear = 2,            // resultant shear sqrt(F1^2 + F2^2)
    Moment = 3,           // resultant moment sqrt(F4^2 + F5^2)
    Torsion = 4,          // F6
    AxialStress = 5,
    BendingStress = 6,
    ShearStress = 7,
    AxialStrength = 8,    // axial design strength, as a stress
    BendingStrength = 9,  // bending design strength, as a stress
    Utilization = 10,     // UR
};
}  // namespace CodeCheckSlot

// CODCHK writes its messages (zero yield stress, the error code of a check)
// to the console (unit 0) and to the run log NF16; IERRC keeps the check's
// code for the caller, which ends the run on it.
void CODCHK(TavrinCommon& cmn, int selector, double DIAM, double WALL, double EA, double EI, double E,
            double SIGYLD, const EndForces& F, double& UR, int& IERRC);

void NORCHK(TavrinCommon& cmn, double DIAM, double WALL, double EA, double EI, double E, double SIGYLD,
            const EndForces& F, double& UR, int& IERRC);
void ISOCHK(TavrinCommon& cmn, double DIAM, double WALL, double EA, double EI, double E, double SIGYLD,
            const EndForces& F, double& UR, int& IERRC);
void API22CHK(TavrinCommon& cmn, double DIAM, double WALL, double EA, double EI, double E, double SIGYLD,
              const EndForces& F, double& UR, int& IERRC);

// The element end {pile, element, end (1 top, 2 bottom)} that the checks of
// this scope rate (TavrinCommon::CCEND): their diameter to wall message is
// written once per pile, element and end of a run. Outside such a scope
// every call writes it.
class CodeCheckEnd {
public:
    CodeCheckEnd(TavrinCommon& cmn, int pile, int element, int end);
    ~CodeCheckEnd();
    CodeCheckEnd(const CodeCheckEnd&) = delete;
    CodeCheckEnd& operator=(const CodeCheckEnd&) = delete;

private:
    TavrinCommon& cmn_;
};

// The member check of one element end of the pile results (end 1 the top,
// 2 the bottom of `element`; the section values of cross-section type
// `type`; `z` the level of the node at that end): CODCHK by NURCHK, then the
// pile's maximum code-check record of the present load vector (CCMAX; not
// during the equivalent-stiffness re-analysis). The increment results and the
// result print rate the same ends: a call with the inputs of the end's last
// check in the same load vector takes that check's ratio and CodeCheckResult
// without checking or recording again. Returns the check's error code (0:
// success; on an error nothing is kept).
int CheckElementEnd(TavrinCommon& cmn, int pile, int element, int end, int type, double z, const EndForces& forces,
                    double& UR);

// The code names printed with the results, by selector 1..3 ("" otherwise):
// "Norsok N-004 2013", "ISO 19902 2007", "API RP2A-WSD 22nd Edition".
const char* CodeCheckName(int selector);
