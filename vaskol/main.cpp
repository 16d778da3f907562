// Program entry of the soil-data generator Vaskol.
#include "vaskol/VaskolCommon.hpp"

#include <cstdio>

int main() {
    vaskol::VaskolCommon cmn;
    std::fputs(" **** Vaskol: the soil generation is not built yet\n", stderr);
    return 1;
}
