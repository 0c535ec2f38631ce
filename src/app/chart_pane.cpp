#include "app/chart_pane.h"

#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include "app/data_files.h"

namespace korval {

namespace {

// Stands where a chart would be when the module cannot be loaded.
class MissingChart : public QLabel, public ChartPane {
public:
    explicit MissingChart(QWidget* parent) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setText(QStringLiteral("Gráficos indisponíveis: o arquivo %1 não foi encontrado.")
                    .arg(QFileInfo(ChartsModuleFile()).fileName()));
    }
    QWidget* Widget() override { return this; }
    void ShowChart(const ChartData&) override {}
};

MakeChart LoadModule() {
    // The library stays loaded after `module` is gone, as its widgets need.
    QLibrary module(ChartsModuleFile());
    return reinterpret_cast<MakeChart>(module.resolve("korval_make_chart"));
}

}  // namespace

ChartPane* MakeChartPane(double scale, QWidget* parent) {
    static const MakeChart make = LoadModule();
    if (make)
        if (ChartPane* pane = make(scale, parent)) return pane;
    return new MissingChart(parent);
}

}  // namespace korval
