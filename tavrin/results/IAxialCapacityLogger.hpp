#pragma once
// Collects the critical axial capacity cases of every pile and prints the
// soil maximum axial capacity report on the listing.
namespace Print {

// Pile-head displacements in pile-local axes.
struct PileHeadRecord {
    double axialDisplacement = 0.0;
    double axialRotation = 0.0;
    double lateralDisplacement = 0.0;
    double lateralRotation = 0.0;
};

struct CapacityRecord {
    double capacity = 0.0;      // the tension capacity is handed in negated
    double force = 0.0;         // pile-head axial force, positive in compression
    double factorOfSafety = 0.0;
    int loadVector = 0;
};

class IAxialCapacityLogger {
public:
    virtual void AddCapacities(PileHeadRecord& head, CapacityRecord& compression, CapacityRecord& tension, int pile) = 0;
    virtual void WriteReport() = 0;
    // Releases the record tables; writes nothing.
    virtual ~IAxialCapacityLogger() = default;
};

}  // namespace Print
