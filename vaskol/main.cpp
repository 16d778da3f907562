// Vaskol, the soil-data generator: "VASKOL.INP" (and "PILEPLOT.TXT") ->
// "VASKOL.VRX", "soil_talmo.fem", "soil_70.fem", "VASKOL.LIS", "VASKOL.MLG".
// No arguments.
#include "common/BlasThreads.hpp"
#include "vaskol/MainRoutine.hpp"

int main() {
    Common::UseOneBlasThread();
    return vaskol::RunVaskol();
}
