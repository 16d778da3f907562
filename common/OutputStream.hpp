#pragma once
// The owned output stream of the interface-file writers.
#include <fstream>
#include <memory>

// A new output file stream, not yet open; the writer that keeps it opens it
// on its file.
std::unique_ptr<std::ofstream> CreateOutputStream();
