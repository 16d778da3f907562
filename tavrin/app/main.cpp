// Tavrin, the structure/pile/soil interaction analysis.
#include "tavrin/app/ProgramEntry.hpp"

int main(int argc, char** argv) {
    return TavrinMain(argc, argv);
}
