#pragma once
// Reading and checking of one soil profile: READGE (profile, control and
// site values), READG2 (loads on the seafloor, soil types, t-z/Q-z types,
// layers and codes), REV5INP (revision-5 main layers) and READG3 (manual
// curves, curve modifications, given soil displacements). Messages go to the
// run log NF18; every routine reports through IERR.
#include "vaskol/VaskolCommon.hpp"

namespace vaskol {

using Profile = Corvis::Lumo::VaskolExchange::Vaskol;

// Profile iprof (1-based) of the imported description into the state.
// IERR 0, or 1 after an error (message, and mostly the last-lines report).
void READGE(VaskolCommon& cmn, int iprof);

// IERR 0, 4 after a rejected value, or what REV5INP left.
void READG2(VaskolCommon& cmn, const Profile& profile);

// IERR 0, 4 after a rejected value, or what BUILD5 mode 1 left.
void REV5INP(VaskolCommon& cmn, const Profile& profile);

// `maxPyPoints`: the most points of a manual p-y branch (15). IERR 0 or 4.
void READG3(VaskolCommon& cmn, int maxPyPoints, const Profile& profile);

// The largest magnitude of a value read, after its unit factor: a larger
// one would make the stresses, forces and areas formed from it overflow
// (the product of three such values stays finite).
inline constexpr double kLargestInputValue = 1e100;

// The largest unit factor (FFACT, LFACT), 1 / EPS as the smallest is EPS:
// between the two every quantity of the description, every constant and
// every tolerance of the laws (1e-12 kPa, in kN/m3) stays a number of full
// precision, and the run gives the answer of kN and m.
inline constexpr double kLargestUnitFactor = 1e10;

// The largest material factor (SFTPHI, SFSU, SFSKF, SFSIGT): the design
// values are the characteristic ones divided by it.
inline constexpr double kLargestMaterialFactor = 10.0;

// The largest magnitude of the seafloor level in metres, times LFACT.
inline constexpr double kLargestLevel = 1e5;

// The largest diameter of the axial-capacity pile in metres, times LFACT:
// twice the largest piles driven.
inline constexpr double kLargestPileDiameter = 20.0;

// True when v is finite and within kLargestInputValue. Otherwise the
// message "(/,' **** SR/<routine> : <name> TOO LARGE  VALUE =',1p,e12.4)"
// to the run log and LINERR = line.
bool UsableValue(VaskolCommon& cmn, const char* routine, const std::string& name, double v, int line);

// The single-precision values of the input limits.
inline constexpr double kSingle0p01 = 0.009999999776482582;
inline constexpr double kSingle0p001 = 0.0010000000474974513;
inline constexpr double kSingle0p1 = 0.10000000149011612;
inline constexpr double kSingle0p05 = 0.05000000074505806;
inline constexpr double kSingle0p9 = 0.8999999761581421;
inline constexpr double kSingle1p01 = 1.0099999904632568;
inline constexpr double kSingle0p50001 = 0.5000100135803223;

}  // namespace vaskol
