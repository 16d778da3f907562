#pragma once
// SKETCH: a character plot of points in a plane, marked or numbered.
#include "nobrak/generator/NobrakCommon.hpp"

#include <vector>

namespace nobrak {

// x, y: point coordinates (index 0 = point 1). n < 0: number mode for |n|
// points (n becomes |n|); n > 0: mark mode. nlin 0: chosen here (written
// back); above 200: 200. ncol: at most 130 columns.
void SKETCH(NobrakCommon& cmn, const std::vector<double>& x, const std::vector<double>& y, int ignored, int& n,
            int& nlin, int ncol, int unit);

}  // namespace nobrak
