// The solver's superelement factory, bound late by name from the library
// that LoadMurlenLibrary loaded.
#include <dlfcn.h>

#include "MurlenNativeAPI.hpp"
#include "tavrin/input/SolverLibrary.hpp"

namespace Corvel::Murlen::API {

std::unique_ptr<IMurlenSchurComplement> MurlenNativeAPI::CreateSchurComplementObject(
    const std::string& commandFileName, const std::shared_ptr<IMurlenInfo>& information) {
    void* library = LoadedMurlenLibrary();
    if (library == nullptr) return nullptr;
    void* symbol = dlsym(library, kMurlenFactorySymbol);
    if (symbol == nullptr) return nullptr;
    const auto create = reinterpret_cast<MurlenCreateSchurComplementFunction>(symbol);
    return std::unique_ptr<IMurlenSchurComplement>(create(commandFileName.c_str(), information.get()));
}

}  // namespace Corvel::Murlen::API
