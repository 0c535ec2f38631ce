#include "ui/chart.h"

#include <algorithm>
#include <cmath>

namespace korval {

namespace {
// The smallest 1, 2 or 5 times a power of ten at or above `step`.
double NiceStep(double step) {
    const double p = std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= step) return m * p;
    return 10 * p;
}
}  // namespace

void FitAxes(ChartData& c, int window) {
    const std::size_t n = c.x.size();
    if (n == 0) {
        c.xMin = 0;
        c.xMax = 1;
        c.yMin = 0;
        c.yMax = 1;
        return;
    }
    const std::size_t first = window > 0 && n > static_cast<std::size_t>(window) ? n - window : 0;
    c.xMin = c.x[first];
    c.xMax = std::max(c.x.back(), c.xMin + 1);
    double lo = 0, hi = 0;
    bool any = false;
    for (const ChartSeries& s : c.series) {
        for (std::size_t i = first; i < n; ++i) {
            for (double v : {s.y[i], s.base.empty() ? s.y[i] : s.base[i]}) {
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
        }
    }
    if (hi - lo < 1e-9) {
        lo -= 1;
        hi += 1;
    }
    // Five to ten round steps from a round bottom to a round top.
    const double step = NiceStep((hi - lo) / 6);
    c.yMin = std::floor(lo / step) * step;
    c.yMax = std::ceil(hi / step) * step;
}

}  // namespace korval
