/*
 * Gives a new, unopened ofstream that the caller owns.
 */
#include "common/OutputStream.hpp"

std::unique_ptr<std::ofstream> CreateOutputStream() {
    return std::make_unique<std::ofstream>();
}
