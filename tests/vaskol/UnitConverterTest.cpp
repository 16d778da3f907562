// The conversion rule of soil input quantities.
#include "vaskol/VaskolUnitConverter.hpp"

#include <gtest/gtest.h>

using Corvel::VaskolLibrary::IO::VaskolUnitConverter;

TEST(UnitConverter, FactorsOneLeaveValuesAndTurnRadiansToDegrees) {
    const auto c = VaskolUnitConverter::Create(1.0, 1.0);
    EXPECT_EQ(c->ConvertLength(Units::Length(12.5)), 12.5);
    EXPECT_EQ(c->ConvertForce(Units::Force(-3.0)), -3.0);
    EXPECT_EQ(c->ConvertStress(Units::Stress(7.0)), 7.0);
    EXPECT_EQ(c->ConvertForcePerUnitVolume(Units::ForcePerUnitVolume(18.0)), 18.0);
    // ConvertAngle takes radians and returns degrees with no factor: pi/6 gives 30, checked to
    // 1e-12 because the result is computed in floating point.
    EXPECT_NEAR(c->ConvertAngle(Units::Angle(0.5235987755982988)), 30.0, 1e-12);
}

TEST(UnitConverter, PowersOfTheFactors) {
    // Force factor 1000, length factor 2.
    const auto c = VaskolUnitConverter::Create(1000.0, 2.0);
    EXPECT_DOUBLE_EQ(c->ConvertForcePerUnitVolume(Units::ForcePerUnitVolume(10.0)), 1250.0);  // 10 x 1000 / 8
    EXPECT_DOUBLE_EQ(c->ConvertStress(Units::Stress(10.0)), 2500.0);                          // 10 x 1000 / 4
    // Force per area scales like stress, F / L^2 = 1000 / 4, so 10 becomes 2500.
    EXPECT_DOUBLE_EQ(c->ConvertForcePerUnitArea(Units::ForcePerUnitArea(10.0)), 2500.0);
    EXPECT_DOUBLE_EQ(c->ConvertLength(Units::Length(10.0)), 20.0);
    EXPECT_DOUBLE_EQ(c->ConvertForce(Units::Force(10.0)), 10000.0);
    // Angles ignore both factors: pi still gives 180 degrees.
    EXPECT_NEAR(c->ConvertAngle(Units::Angle(3.141592653589793)), 180.0, 1e-12);
}

TEST(UnitConverter, ObjectsKeepTheirProfilesConverter) {
    auto current = VaskolUnitConverter::Create(1.0, 1.0);
    const auto kept = current;
    // Rebinding the pointer to a new converter leaves the earlier object in place, so kept still
    // has factors 1 (3 stays 3) while current gives 3 x 10 = 30.
    current = VaskolUnitConverter::Create(10.0, 10.0);
    EXPECT_EQ(kept->ConvertLength(Units::Length(3.0)), 3.0);
    EXPECT_EQ(current->ConvertLength(Units::Length(3.0)), 30.0);
}
