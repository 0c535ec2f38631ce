// What the window knows of a chart control. The drawing itself (Qt Charts)
// lives in a module of its own, korval-charts, loaded the first time a chart
// is shown: the start screen does not wait for those libraries.
#pragma once

class QWidget;

namespace korval {

struct ChartData;

class ChartPane {
public:
    virtual QWidget* Widget() = 0;
    // Brings the drawing up to `data`.
    virtual void ShowChart(const ChartData& data) = 0;

protected:
    ~ChartPane() = default;  // the widget's parent deletes it
};

// A chart control inside `parent`. Without the module, a pane that says the
// charts are missing.
ChartPane* MakeChartPane(double scale, QWidget* parent);

// The module's one entry point, "korval_make_chart".
using MakeChart = ChartPane* (*)(double scale, QWidget* parent);

}  // namespace korval
