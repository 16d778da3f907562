// Vaskol, the soil-data generator: "VASKOL.INP" (and "PILEPLOT.TXT") ->
// "VASKOL.VRX", "soil_talmo.fem", "soil_70.fem", "VASKOL.LIS", "VASKOL.MLG".
// No arguments.
#include "vaskol/MainRoutine.hpp"

int main() {
    return vaskol::RunVaskol();
}
