// Nobrak, the pile-data generator: "NOBRAK.INP" -> "PILE.07", "LOAD.09",
// "PILEPLOT.TXT", "NOBRAK.LIS", "NOBRAK.MLG". No arguments.
#include "nobrak/generator/MainRoutine.hpp"

int main() {
    return nobrak::RunNobrak();
}
