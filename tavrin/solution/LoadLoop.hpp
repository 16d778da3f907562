#pragma once
// Load loop: LODLOP runs the load vectors, increments and iterations and
// writes the end report.
#include <memory>

struct TavrinCommon;
namespace Corvel::TavrinCommonLibrary::IO {
class BinaryFortranReader;
}

void LODLOP(TavrinCommon& cmn, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& loads);
