// korval-charts: the chart control drawn with Qt Charts, built as a module of
// its own that the program loads the first time it shows a chart.
#include <QtGlobal>

#include "app/charts/chart_view.h"

extern "C" Q_DECL_EXPORT korval::ChartPane* korval_make_chart(double scale, QWidget* parent) {
    return new korval::ChartView(scale, parent);
}
