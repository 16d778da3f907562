/*
 * Holds the table of the lengths and forces that the program keeps for itself, written at unit
 * factors 1, and gives each entry at the unit factors of a run. The table has one row per Value.
 * Scaled picks the row by the enumerator's number, multiplies by EPS where the row asks for it,
 * then by LENFAC, FRCFAC or both, according to the row's dimension. Table and TableSize hand out
 * the raw rows.
 */
#include "tavrin/frame/UnitScaled.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

namespace UnitScaled {

namespace {

// 0.001 and 0.1 held as single-precision values.
constexpr double k0_001 = 0.0010000000474974513;
constexpr double k0_1 = 0.10000000149011612;

constexpr Dimension L = Dimension::Length;
constexpr Dimension F = Dimension::Force;
constexpr Dimension FL = Dimension::ForceTimesLength;

// Rows must stand in the order of Value. Scaled indexes this array by the enumerator's number and
// never reads the row's own value field, so a row that is moved silently answers for another
// value.
const Entry kTable[] = {
    {Value::NodeInSoil, L, 1.0, true, "EPS", "a node in the soil below its pile's scour level"},
    {Value::NodeOnLayerBottom, L, 1.0, true, "EPS", "a node on a layer bottom (the layer of a node)"},
    {Value::CoincidingJoints, L, 10.0, true, "10 EPS", "a support joint coinciding with a pile head"},
    {Value::FirstPyDiameter, L, 1.0, true, "EPS", "the first p-y diameter and the step of a zero diameter"},
    {Value::PointForceAboveScour, L, 1.0, true, "EPS", "a point force above the deepest scour level"},
    {Value::HeadDisplacementCheck, L, 1.0, true, "EPS", "the head displacement check ID 1050"},
    {Value::PileOfNoLength, L, 1.0, true, "EPS", "a pile of no length and a pile along its y axis (PILTIP)"},
    {Value::GivenSoilDisplacements, L, 1.0, true, "EPS", "given soil displacements (ISOILD)"},
    {Value::LateralDirection, L, 1.0, true, "EPS", "the direction of a lateral displacement"},
    {Value::SoilDisplacementLevelStep, L, 1.0, true, "EPS", "the level step of the soil displacement table"},
    {Value::OpenHole, L, 1.0, true, "EPS", "an open hole around the pile"},
    {Value::HeadForceDirection, F, 1.0, true, "EPS", "the head force direction warning"},
    {Value::CapacityHeadForce, F, 1.0e-6, false, "1e-6", "a head axial force taken as none in the capacity report"},
    {Value::YieldCurveForce, F, 1.0e-6, false, "1e-6", "the yield check's axial forces of a yield curve"},
    {Value::YieldCurveMoment, FL, 1.0e-6, false, "1e-6", "the yield check's moments of a yield curve"},
    {Value::ScourCheck, L, k0_001, false, "0.001", "the scour checks ID 230 and ID 470"},
    {Value::ConvDefault, L, k0_001, false, "0.001", "the default of CONV"},
    {Value::ConvBound, L, static_cast<double>(1.0e-6f), false, "1e-6", "the smallest CONV taken as given"},
    {Value::ConvFloor, L, 1.0e-6, false, "1e-6", "the CONV that a smaller one is raised to"},
    {Value::MindlinBetweenPiles, L, k0_1, false, "0.1", "the smallest Mindlin distance between piles"},
    {Value::MindlinWithinPile, L, k0_001, false, "0.001", "the smallest Mindlin distance within a pile"},
    {Value::MindlinOffVertical, L, k0_001, false, "0.001", "the smallest Mindlin distance off a source's vertical"},
    {Value::TwistWeight, L, 100.0, false, "100", "the twist weight of the convergence count"},
    {Value::StiffnessMatchFloor, L, 9.999999974752427e-7, false, "1e-6", "the floor of the equivalent-stiffness match"},
    {Value::StiffnessMatchZeroTarget, L, k0_001, false, "0.001",
     "the zero target of the equivalent-stiffness match"},
    {Value::MemberCheckLength, L, 1.0e-6, false, "1e-6",
     "the member checks' (NORSOK, ISO, API) tolerance of a diameter, a wall and the equivalent wall of EI"},
    {Value::MemberCheckForce, F, 1.0e-6, false, "1e-6",
     "the member checks' tolerance of EA (a modulus and a yield stress: over LENFAC², EI: times LENFAC²)"},
    {Value::SpringCurveDisplacement, L, 1.000000013351432e-10, false, "1e-10",
     "the soil-spring curves' tolerance of a displacement (STFPTQ)"},
    {Value::SpringCurveForce, F, 1.000000013351432e-10, false, "1e-10",
     "the soil-spring curves' tolerance of a resistance (over LENFAC²)"},
};

constexpr std::size_t kSize = sizeof(kTable) / sizeof(kTable[0]);
// The assert compares counts only. It catches a missing or extra row, but not two rows that have
// swapped places.
static_assert(kSize == static_cast<std::size_t>(Value::SpringCurveForce) + 1, "one entry a value");

}  // namespace

// The rows in Value order; callers read at most TableSize of them.
const Entry* Table() { return kTable; }
std::size_t TableSize() { return kSize; }

double Scaled(const TavrinCommon& c, Value value) {
    // The enum is used directly as the index, so the row and the value must match as required
    // above.
    const Entry& e = kTable[static_cast<std::size_t>(value)];
    // For an EPS row the table number is a multiple of EPS: CoincidingJoints gives 10 times EPS,
    // and NodeInSoil gives EPS itself. Every other row is its table number unchanged.
    const double v = e.ofEps ? e.atFactorsOne * c.EPS : e.atFactorsOne;
    switch (e.dimension) {
        case Dimension::Length:
            // With LENFAC 1000, ConvDefault becomes about 0.001 × 1000 = 1.0, apart from the
            // single-precision digits of 0.001.
            return v * c.LENFAC;
        case Dimension::Force:
            return v * c.FRCFAC;
        case Dimension::ForceTimesLength:
            // A force times a length falls through to the product below.
            break;
    }
    // For example, YieldCurveMoment at LENFAC 1000 and FRCFAC 1000 gives 1e-6 × 1000 × 1000 = 1.0.
    return (v * c.LENFAC) * c.FRCFAC;
}

}  // namespace UnitScaled
