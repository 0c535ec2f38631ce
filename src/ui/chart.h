// What a chart control shows, as plain data: its series of points and its
// axes. The charts window and the end screens fill it from the history; a
// renderer draws it (the Qt window with Qt Charts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/field.h"

namespace korval {

struct ChartSeries {
    std::string name;         // shown in the legend
    Color color = 0xFFFFFF;
    std::vector<double> y;    // one value per x of the chart
    std::vector<double> base; // an area's lower edge (empty: a line)
};

struct ChartData {
    std::string title;
    std::string xTitle = "Pregão";
    int decimals = 2;         // of the values on the y axis and in hints
    std::vector<double> x;    // pregão numbers, shared by every series
    std::vector<ChartSeries> series;
    // The part of the series on show: its x range and a y range that holds it.
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // Bumped when the set of series changes: a renderer draws it anew.
    std::uint64_t layout = 0;
    // Bumped when points were added or the range moved: a renderer adds the
    // points it has not drawn yet.
    std::uint64_t revision = 0;

    // The number of points every series holds.
    std::size_t Points() const { return x.size(); }
};

// Fits the axes to the last `window` points (0: all of them), with round
// steps on the y axis.
void FitAxes(ChartData& chart, int window);

}  // namespace korval
