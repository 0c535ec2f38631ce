/*
 * Builds the game's Qt widget style: a proxy over Fusion that multiplies chosen pixel metrics by a
 * scale, widens the combo-box arrow area, and paints larger arrows over Fusion's own for combo
 * boxes, horizontal scroll bars and tree branches. Metrics are multiplied at any scale, but the
 * arrow widening and over-painting happen only above scale 1. Text boxes get a two-tone sunken
 * border at every scale. GameStyle keeps one style per scale, rounded to hundredths and parented
 * to the application. MakeGameStyle returns a fresh one each call.
 */
#include "app/style.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <map>

#include "app/look.h"

namespace korval {

namespace {

// A solid arrow filling `size` of the room in `r`, pointing down or to a side.
void DrawArrow(QPainter* p, const QRectF& r, Qt::ArrowType type, const QColor& color) {
    // Half the rect's shorter side sets the arrow's width, and half that sets its depth. For a
    // 20×16 rect, side is 8, so the arrow is 8 wide and 4 deep, centred on the rect.
    const double side = std::min(r.width(), r.height()) * 0.5;
    const QPointF c = r.center();
    const double half = side / 2, depth = side / 2;
    QPainterPath path;
    switch (type) {
        case Qt::LeftArrow:
            path.moveTo(c.x() - depth / 2, c.y());
            path.lineTo(c.x() + depth / 2, c.y() - half);
            path.lineTo(c.x() + depth / 2, c.y() + half);
            break;
        case Qt::RightArrow:
            path.moveTo(c.x() + depth / 2, c.y());
            path.lineTo(c.x() - depth / 2, c.y() - half);
            path.lineTo(c.x() - depth / 2, c.y() + half);
            break;
        // Any type other than left or right, UpArrow included, draws a down arrow.
        default:
            path.moveTo(c.x(), c.y() + depth / 2);
            path.lineTo(c.x() - half, c.y() - depth / 2);
            path.lineTo(c.x() + half, c.y() - depth / 2);
            break;
    }
    path.closeSubpath();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawPath(path);
    p->restore();
}

class ScaledStyle : public QProxyStyle {
public:
    explicit ScaledStyle(double scale) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), scale_(scale) {}

    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        const int base = QProxyStyle::pixelMetric(m, o, w);
        switch (m) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight: {
                // As large as the scale makes it, never larger than the box.
                const int size = qRound(base * scale_);
                // Example: with base 14 and scale 2, size is 28; in a 20×20 widget that gives
                // max(14, min(28, 20)) = 20. With no widget, the 28 is returned as is.
                return w ? std::max(base, std::min(size, std::min(w->width(), w->height()))) : size;
            }
            // What the desktop style draws at one size grows with the game:
            // scroll bars, icons, the steps of a tree.
            case PM_ScrollBarExtent:
            case PM_ScrollBarSliderMin:
            case PM_SmallIconSize:
            case PM_LargeIconSize:
            case PM_IconViewIconSize:
            case PM_ListViewIconSize:
            case PM_ButtonIconSize:
            case PM_ToolBarIconSize:
            case PM_TabBarIconSize:
            case PM_MessageBoxIconSize:
            case PM_TreeViewIndentation:
            case PM_SliderThickness:
            case PM_SliderLength: return qRound(base * scale_);
            case PM_DefaultFrameWidth:
                // The frame width for line edits comes from the same BorderWidth as the border
                // drawPrimitive paints, so the space Qt reserves matches what is drawn.
                if (qobject_cast<const QLineEdit*>(w)) return BorderWidth(scale_);
                return base;
            default: return base;
        }
    }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w) const override {
        QRect r = QProxyStyle::subControlRect(cc, o, sc, w);
        // Only combo boxes change, and only above scale 1. The arrow area grows to scale times
        // Fusion's width, capped at half the control, and the edit field's right edge moves left
        // by the same shift so the two still meet. Example: arrow 18, scale 1.5, control 200 gives
        // width 27 and shift 9.
        if (cc != CC_ComboBox || scale_ <= 1.0) return r;
        const QRect arrow = QProxyStyle::subControlRect(cc, o, SC_ComboBoxArrow, w);
        const int width = std::min(qRound(arrow.width() * scale_), o->rect.width() / 2);
        const int shift = width - arrow.width();
        if (sc == SC_ComboBoxArrow) r.setLeft(r.left() - shift);
        if (sc == SC_ComboBoxEditField) r.setRight(r.right() - shift);
        return r;
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        // Fusion draws the whole control first; the larger arrows are painted on top. Their colour
        // comes from the disabled palette when the control is not enabled.
        QProxyStyle::drawComplexControl(cc, o, p, w);
        if (scale_ <= 1.0) return;
        // The desktop style draws its arrows at one size: a larger one over
        // each keeps them in proportion with the control.
        const QColor color = o->palette.color(o->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                              QPalette::ButtonText);
        if (cc == CC_ComboBox) {
            DrawArrow(p, subControlRect(cc, o, SC_ComboBoxArrow, w), Qt::DownArrow, color);
        } else if (cc == CC_ScrollBar) {
            const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(o);
            // Vertical scroll bars get no extra arrows; only a horizontal bar's two line buttons
            // do.
            if (!bar || bar->orientation != Qt::Horizontal) return;
            DrawArrow(p, subControlRect(cc, o, SC_ScrollBarSubLine, w), Qt::LeftArrow, color);
            DrawArrow(p, subControlRect(cc, o, SC_ScrollBarAddLine, w), Qt::RightArrow, color);
        }
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        // This returns without calling Fusion, so above scale 1 no branch lines are drawn, and
        // items without children get nothing.
        if (pe == PE_IndicatorBranch && scale_ > 1.0) {
            // A tree's arrows as large as its scaled steps.
            if (o->state & State_Children)
                DrawArrow(p, o->rect, o->state & State_Open ? Qt::DownArrow : Qt::RightArrow,
                          o->palette.color(QPalette::Active, QPalette::Text));
            return;
        }
        // Every other primitive goes to Fusion. The line-edit frame below is drawn at any scale,
        // not only above 1.
        if (pe != PE_FrameLineEdit) return QProxyStyle::drawPrimitive(pe, o, p, w);
        // A text box has the sunken edge of the game's boxes, as wide as the
        // scale makes it.
        const QRect r = o->rect;
        const int b = BorderWidth(scale_);
        const QColor dark(0x80, 0x80, 0x80), light(Qt::white);
        // The top and left strips are dark and the bottom and right are light. The bottom and
        // right strips start b-1 inside r.bottom() and r.right(), because QRect's right and bottom
        // are inclusive.
        p->fillRect(QRect(r.left(), r.top(), r.width(), b), dark);
        p->fillRect(QRect(r.left(), r.top(), b, r.height()), dark);
        p->fillRect(QRect(r.left(), r.bottom() - b + 1, r.width(), b), light);
        p->fillRect(QRect(r.right() - b + 1, r.top(), b, r.height()), light);
    }

private:
    double scale_;
};

}  // namespace

QStyle* MakeGameStyle(double scale) { return new ScaledStyle(scale); }

QStyle* GameStyle(double scale) {
    // Owned by the application: they go when it goes, after every window.
    static std::map<int, ScaledStyle*> styles;
    // The key is the scale in hundredths, so 1.5 and 1.499 (qRound of 149.9 is 150) share one
    // style. operator[] makes a null entry on first use, which the branch below fills.
    ScaledStyle*& style = styles[qRound(scale * 100)];
    if (!style) {
        style = new ScaledStyle(scale);
        // Parenting to qApp hands deletion to the application object, which is why the map never
        // deletes.
        style->setParent(qApp);
    }
    return style;
}

}  // namespace korval
