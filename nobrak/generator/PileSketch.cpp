// SKETCH: plan view of points on a grid of character cells.
#include "nobrak/generator/PileSketch.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace nobrak {

namespace {

// A position in cells (or lines) as it is in every unit system: the points'
// coordinates carry the rounding of their unit factors, and a point that
// lies on the border of two cells in one unit system would fall on either
// side in another; to a billionth of a cell the position is the same.
double InCells(double v) { return std::round(v * 1.0e9) / 1.0e9; }

}  // namespace

void SKETCH(NobrakCommon& cmn, const std::vector<double>& x, const std::vector<double>& y, int /*ignored*/, int& n,
            int& nlin, int ncol, int unit) {
    if (!cmn.sketch_save) cmn.sketch_save = std::make_unique<SketchSaved>();
    const SketchSaved& sv = *cmn.sketch_save;
    // The margin round the points is 0.01 m (single precision) in the
    // length unit of the factors, so that the sketch is the same in every
    // unit system.
    const double MARGIN = 0.009999999776482582 * (cmn.LFACT > 0.0 ? cmn.LFACT : 1.0);

    const bool numbers = n < 0;
    n = std::abs(n);
    const int points = std::min<int>(n, static_cast<int>(std::min(x.size(), y.size())));
    ncol = std::max(1, std::min(ncol, 130));

    fem::common_write write(cmn);
    write(unit, "(' ')");

    // The extremes start beyond every coordinate (a coordinate of more than
    // 1e6 units, 1 km in mm, is one too).
    const double far = points > 0 ? std::numeric_limits<double>::infinity() : 1e6;
    double xmin = far, xmax = -far, ymin = far, ymax = -far;
    for (int k = 0; k < points; ++k) {
        if (x[k] < xmin) xmin = x[k] - MARGIN;
        if (x[k] > xmax) xmax = x[k] + MARGIN;
    }
    for (int k = 0; k < points; ++k) {
        if (y[k] < ymin) ymin = y[k] - MARGIN;
        if (y[k] > ymax) ymax = y[k] + MARGIN;
    }
    const double xrange = xmax - xmin;
    const double yrange = ymax - ymin;
    if (nlin == 0) nlin = static_cast<int>(std::trunc(InCells(ncol / (xrange / yrange) * 24.0 / 39.0)));
    if (nlin > 200) nlin = 200;

    // A point lies on line l when its position in lines is from l - 1 to l
    // (on both lines at their border), in column c when its position in
    // columns is from c - 1 to below c.
    for (int l = 1; l <= nlin; ++l) {
        std::string cells(static_cast<std::size_t>(ncol), sv.symbols[0]);
        for (int k = 1; k <= points; ++k) {
            const double line = InCells((y[k - 1] - ymin) / yrange * nlin);
            if (line < l - 1 || line > l) continue;
            int c = static_cast<int>(std::trunc(InCells((x[k - 1] - xmin) / xrange * ncol))) + 1;
            c = std::max(1, std::min(ncol, c));
            if (numbers) {
                int centre = c;
                if (c == 1) centre = 2;
                if (c == ncol) centre = ncol - 1;
                const int cols[3] = {centre - 1, centre, centre + 1};
                const int digits[3] = {(k / 100) % 10, (k / 10) % 10, k % 10};
                for (int i = 0; i < 3; ++i) {
                    if (cols[i] >= 1 && cols[i] <= ncol) cells[cols[i] - 1] = sv.digits[digits[i]];
                }
            } else {
                char& cell = cells[c - 1];
                if (cell == sv.symbols[0]) {
                    cell = sv.symbols[4];
                } else if (cell != sv.symbols[4]) {
                    cell = sv.symbols[3];
                }
            }
        }
        write(unit, "(2x,a)"), fem::str_cref(cells.data(), ncol);
    }
}

}  // namespace nobrak
