// SKETCH: plan view of points on a grid of character cells.
#include "nobrak/generator/PileSketch.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace nobrak {

// Only the first min(n, x.size(), y.size()) points are drawn. Rows run upward in y: the first
// printed row is the band at the smallest y. Each row spans ncol cells of width xrange/ncol.
void SKETCH(NobrakCommon& cmn, const std::vector<double>& x, const std::vector<double>& y, int /*ignored*/, int& n,
            int& nlin, int ncol, int unit) {
    if (!cmn.sketch_save) cmn.sketch_save = std::make_unique<SketchSaved>();
    const SketchSaved& sv = *cmn.sketch_save;
    constexpr double MARGIN = 0.009999999776482582;  // 0.01

    const bool numbers = n < 0;
    n = std::abs(n);
    const int points = std::min<int>(n, static_cast<int>(std::min(x.size(), y.size())));
    ncol = std::max(1, std::min(ncol, 130));

    fem::common_write write(cmn);
    write(unit, "(' ')");

    // The margin is 0.01 m (LFACT times that in the files' units), and the
    // extremes start beyond any coordinate, so that the sketch is the same in
    // every unit system.
    const double margin = MARGIN * cmn.LFACT;
    const double beyond = std::numeric_limits<double>::max();
    double xmin = beyond, xmax = -beyond, ymin = beyond, ymax = -beyond;
    // Each point lying outside the current extreme moves that extreme to the point's value minus
    // or plus the margin, so every drawn point lies between the final extremes.
    for (int k = 0; k < points; ++k) {
        if (x[k] < xmin) xmin = x[k] - margin;
        if (x[k] > xmax) xmax = x[k] + margin;
    }
    for (int k = 0; k < points; ++k) {
        if (y[k] < ymin) ymin = y[k] - margin;
        if (y[k] > ymax) ymax = y[k] + margin;
    }
    const double xrange = xmax - xmin;
    const double yrange = ymax - ymin;
    // The line count follows the aspect ratio at 24 lines per 39 columns. Example: ncol 130,
    // xrange 10, yrange 5 give trunc(130/2·24/39) = 40 lines.
    if (nlin == 0) nlin = static_cast<int>(std::trunc(ncol / (xrange / yrange) * 24.0 / 39.0));
    if (nlin > 200) nlin = 200;

    const double dx = xrange / ncol;
    const double dy = yrange / nlin;
    for (int l = 1; l <= nlin; ++l) {
        const double lo = ymin + (l - 1) * dy;
        const double hi = ymin + l * dy;
        std::string cells(static_cast<std::size_t>(ncol), sv.symbols[0]);
        for (int k = 1; k <= points; ++k) {
            const double yk = y[k - 1];
            // Both band ends are inclusive, so a point exactly on a band boundary appears in both
            // neighbouring rows.
            if (yk < lo || yk > hi) continue;
            // Column from the x offset, counted from 1. It is clamped to 1..ncol.
            int c = static_cast<int>(std::trunc((x[k - 1] - xmin) / dx)) + 1;
            c = std::max(1, std::min(ncol, c));
            // Writes the hundreds, tens and units digits of the point number centred on its
            // column. The centre shifts inward at either edge so all three digits fit. A point
            // numbered above 999 shows only its last three digits, and a later point overwrites an
            // earlier one.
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
                // In mark mode an empty cell takes symbols[4]. A cell already holding symbols[4]
                // keeps it.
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
