// Tavrin, the structure/pile/soil interaction analysis.
#include "common/BlasThreads.hpp"
#include "tavrin/app/ProgramEntry.hpp"

int main(int argc, char** argv) {
    Common::UseOneBlasThread();
    return TavrinMain(argc, argv);
}
