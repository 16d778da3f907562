#pragma once
// Writer of the equivalent linear pile-head stiffnesses: the listing
// "TAVRIN_EQSTIFF.LIS" on unit 28 and the interface file "TAVRIN_EQSTIFF.FEM".
namespace Print {

class IEquivalenStiffnesswriter {
public:
    // 1-based number of the pile with the largest positive axial local head
    // displacement, -1 when there is none.
    virtual int SelectCalibrationPile() const = 0;
    // Listing block and records of the increment just re-analysed.
    virtual void WriteEquivalentStiffness() = 0;
    // The unit of the listing (28), on which the end report writes its exit line.
    virtual int GetUnit() const = 0;
    // Closing "IEND" card, closes the interface file and unit 28.
    virtual ~IEquivalenStiffnesswriter() = default;
};

}  // namespace Print
