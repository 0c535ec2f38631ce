// A chart control in a real window, drawn with Qt Charts from the model's
// ChartData: lines and areas on a dark background, axes in Brazilian number
// forms, a legend, and the pregão and value under the pointer.
#pragma once

#include <QChartView>
#include <cstdint>
#include <vector>

#include "app/chart_pane.h"
#include "ui/chart.h"

class QAreaSeries;
class QLineSeries;
class QValueAxis;

namespace korval {

class ChartView : public QChartView, public ChartPane {
public:
    ChartView(double scale, QWidget* parent);

    QWidget* Widget() override { return this; }
    // Anew when the series changed, else only the points not drawn yet and
    // the axes.
    void ShowChart(const ChartData& data) override;

private:
    void Rebuild(const ChartData& data);
    void AddPoints(const ChartData& data, std::size_t from);
    void ApplyAxes(const ChartData& data);
    void Hint(int series, const QPointF& at, bool on);

    double scale_;
    QValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    std::vector<QLineSeries*> upper_, lower_;  // lower_ null for a line
    std::vector<QAreaSeries*> areas_;          // null for a line
    std::uint64_t layout_ = 0, revision_ = 0;
    std::size_t drawn_ = 0;
    // What the hints read.
    std::vector<std::string> names_;
    std::vector<double> xs_;
    std::vector<std::vector<double>> values_;
    int decimals_ = 2;
};

}  // namespace korval
