/*
 * Draws a chart's series in a Qt Charts view and keeps it in step with ChartData. ShowChart
 * compares the data's layout and revision with those it last saw. A new layout rebuilds every
 * series through Rebuild, and a new revision only appends the new points through AddPoints; both
 * end in ApplyAxes. upper_, lower_, areas_ and names_ run in parallel, one entry per series, while
 * xs_ and values_ keep the x values and figures that the hover tooltip in Hint reads.
 */
#include "app/charts/chart_view.h"

#include <QAreaSeries>
#include <QChart>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/look.h"

namespace korval {

namespace {

const QColor kText(0xE8, 0xE8, 0xE8);
const QColor kGrid(0x48, 0x48, 0x58);
const QColor kAxis(0x90, 0x90, 0xA0);

QLocale Brazil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

QFont ChartFont(double scale, double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Points become pixels at 96 per inch times the scale: 7.5 points at scale 1 is 10 pixels, and
    // never fewer than 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * scale))));
    f.setBold(bold);
    return f;
}

// The smallest 1, 2 or 5 times a power of ten at or above `step`.
double NiceStep(double step) {
    if (step <= 0) return 1;
    // Example: a step of 0.37 gives p = 0.1; 0.1 and 0.2 fall short, so 0.5 is returned.
    const double p = std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= step) return m * p;
    return 10 * p;
}

void StyleAxis(QValueAxis* axis, double scale, const QString& format) {
    axis->setLabelFormat(format);
    axis->setLabelsBrush(kText);
    axis->setLabelsFont(ChartFont(scale, 7.5));
    axis->setTitleBrush(kText);
    axis->setTitleFont(ChartFont(scale, 8));
    axis->setGridLineColor(kGrid);
    axis->setLinePenColor(kAxis);
    axis->setMinorGridLineVisible(false);
    // Dynamic ticks follow the anchor and interval that ApplyAxes sets.
    axis->setTickType(QValueAxis::TicksDynamic);
    // A cut value ("3.1…") tells nothing: the axis takes the room its values need.
    axis->setTruncateLabels(false);
}

// Many series name themselves in a column beside the plot, where each name
// has a line of its own; a few fit in a row under it.
constexpr int kSeriesInARow = 4;

}  // namespace

ChartView::ChartView(double scale, QWidget* parent) : QChartView(new QChart, parent), scale_(scale) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    QChart* c = chart();
    c->setLocalizeNumbers(true);
    c->setLocale(Brazil());
    c->setBackgroundBrush(QColor(0x20, 0x20, 0x28));
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 4, 4) * std::max(1.0, scale));
    c->setTitleBrush(kText);
    c->setTitleFont(ChartFont(scale, 9, true));
    c->legend()->setLabelColor(kText);
    c->legend()->setFont(ChartFont(scale, 7.5));
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->setShowToolTips(true);
    // The two axes belong to the chart and last for the view's life; each Rebuild attaches its new
    // series to these same axes.
    x_ = new QValueAxis(c);
    y_ = new QValueAxis(c);
    c->addAxis(x_, Qt::AlignBottom);
    c->addAxis(y_, Qt::AlignLeft);
    StyleAxis(x_, scale, QStringLiteral("%.0f"));  // "%d" draws nothing for an axis of reals
    StyleAxis(y_, scale, QStringLiteral("%.2f"));
    setBackgroundBrush(QColor(0x20, 0x20, 0x28));
}

void ChartView::ShowChart(const ChartData& data) {
    if (data.layout != layout_) {
        Rebuild(data);
    } else if (data.revision != revision_) {
        // The history only grows while the layout stays: add what is new.
        if (data.Points() < drawn_) {
            Rebuild(data);
        } else {
            AddPoints(data, drawn_);
            ApplyAxes(data);
        }
    }
    revision_ = data.revision;
}

void ChartView::Rebuild(const ChartData& data) {
    QChart* c = chart();
    // The old series come off the chart here, and the lists that pointed at them are emptied, so
    // no entry outlives the rebuild.
    c->removeAllSeries();
    upper_.clear();
    lower_.clear();
    areas_.clear();
    names_.clear();
    layout_ = data.layout;
    drawn_ = 0;
    decimals_ = data.decimals;
    c->setTitle(QString::fromStdString(data.title));
    c->legend()->setAlignment(data.series.size() > kSeriesInARow ? Qt::AlignRight : Qt::AlignBottom);
    x_->setTitleText(QString::fromStdString(data.xTitle));
    // With data.decimals of 2, the label format becomes "%.2f".
    y_->setLabelFormat(QStringLiteral("%.") + QString::number(data.decimals) + QStringLiteral("f"));
    for (std::size_t k = 0; k < data.series.size(); ++k) {
        const ChartSeries& s = data.series[k];
        const QColor color = ToQColor(s.color);
        auto* upper = new QLineSeries(c);
        QAbstractSeries* shown = upper;
        QLineSeries* lower = nullptr;
        QAreaSeries* area = nullptr;
        // A series with a base is drawn as a filled band between its y and base lines. Only the
        // area is added to the chart, and its hover is the one wired to Hint.
        if (!s.base.empty()) {
            lower = new QLineSeries(c);
            area = new QAreaSeries(upper, lower);
            QColor fill = color;
            fill.setAlpha(200);
            area->setBrush(fill);
            area->setPen(QPen(color.darker(150), std::max(1.0, scale_)));
            connect(area, &QAreaSeries::hovered, this,
                    [this, k](const QPointF& at, bool on) { Hint(static_cast<int>(k), at, on); });
            shown = area;
        } else {
            upper->setPen(QPen(color, 2 * scale_));
            connect(upper, &QLineSeries::hovered, this,
                    [this, k](const QPointF& at, bool on) { Hint(static_cast<int>(k), at, on); });
        }
        shown->setName(QString::fromStdString(s.name));
        c->addSeries(shown);
        shown->attachAxis(x_);
        shown->attachAxis(y_);
        // One pregão is a point, which a line alone would not draw.
        upper->setMarkerSize(6 * std::max(1.0, scale_));
        upper_.push_back(upper);
        lower_.push_back(lower);
        areas_.push_back(area);
        names_.push_back(s.name);
    }
    xs_.clear();
    // values_ gets one empty list per series; AddPoints from 0 then fills xs_ and values_ along
    // with the series.
    values_.assign(data.series.size(), {});
    AddPoints(data, 0);
    ApplyAxes(data);
}

void ChartView::AddPoints(const ChartData& data, std::size_t from) {
    const std::size_t n = data.Points();
    for (std::size_t k = 0; k < data.series.size() && k < upper_.size(); ++k) {
        const ChartSeries& s = data.series[k];
        QList<QPointF> up, low;
        up.reserve(static_cast<qsizetype>(n - from));
        for (std::size_t i = from; i < n; ++i) {
            // Index i reads data.x, each series' y and, when present, its base, so each needs at
            // least Points() entries.
            up.append(QPointF(data.x[i], s.y[i]));
            if (lower_[k]) low.append(QPointF(data.x[i], s.base[i]));
            // The hint tells a band's own size, a line's value.
            values_[k].push_back(s.base.empty() ? s.y[i] : s.y[i] - s.base[i]);
        }
        if (from == 0) {
            upper_[k]->replace(up);
            if (lower_[k]) lower_[k]->replace(low);
        } else {
            upper_[k]->append(up);
            if (lower_[k]) lower_[k]->append(low);
        }
    }
    for (std::size_t i = from; i < n; ++i) xs_.push_back(data.x[i]);
    drawn_ = n;
    for (std::size_t k = 0; k < upper_.size(); ++k) {
        // Markers show only while there is exactly one pregão and hide as soon as a second
        // arrives.
        upper_[k]->setPointsVisible(n == 1);
        if (areas_[k]) areas_[k]->setPointsVisible(n == 1);
    }
}

void ChartView::ApplyAxes(const ChartData& data) {
    x_->setRange(data.xMin, data.xMax);
    x_->setTickAnchor(0);
    // Pregões are whole: a short game never labels the same one twice.
    x_->setTickInterval(std::max(1.0, NiceStep((data.xMax - data.xMin) / 8)));
    y_->setRange(data.yMin, data.yMax);
    // Anchoring the y ticks at yMin puts the first label at the foot of the axis.
    y_->setTickAnchor(data.yMin);
    y_->setTickInterval(NiceStep((data.yMax - data.yMin) / 8));
}

void ChartView::Hint(int k, const QPointF& at, bool on) {
    if (!on || k < 0 || static_cast<std::size_t>(k) >= values_.size()) {
        QToolTip::hideText();
        return;
    }
    // The nearest pregão to the pointer.
    std::size_t best = 0;
    // A linear scan finds the nearest x, and on a tie the earlier pregão wins. With no points,
    // best stays 0 and the size check below returns.
    for (std::size_t i = 1; i < xs_.size(); ++i)
        if (std::abs(xs_[i] - at.x()) < std::abs(xs_[best] - at.x())) best = i;
    if (best >= values_[static_cast<std::size_t>(k)].size()) return;
    const QLocale br = Brazil();
    const QString text = QStringLiteral("Pregão %1\n%2: %3")
                             .arg(br.toString(static_cast<qlonglong>(std::llround(xs_[best]))),
                                  QString::fromStdString(names_[static_cast<std::size_t>(k)]),
                                  br.toString(values_[static_cast<std::size_t>(k)][best], 'f', decimals_));
    QToolTip::showText(QCursor::pos(), text, this);
}

}  // namespace korval
