/*
 * Widgets that paint themselves for the game's forms. FormCanvas and PictureWidget hand the
 * drawing of a picture to PaintPicture over an optional back colour, with the PictureWidget adding
 * a sunken frame. GraphicWidget draws either a line or a bordered, optionally tinted rectangle.
 * GameButton lets the style draw only the bevel and lays out its caption itself. Each setter keeps
 * the new look and asks for a repaint only when something changed, so repeated syncs cost nothing.
 */
#include "app/painted.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "app/look.h"
#include "app/pictures.h"

namespace korval {

namespace {

// The sunken edge of a bordered control: dark above and left, light below and right.
void SunkenFrame(QPainter& p, const QRect& r, double scale) {
    // QRect's bottom() and right() are inclusive, hence the +1: with top 0, height 20 and w 2,
    // bottom() is 19 and the lower strip covers rows 18 and 19.
    const int w = BorderWidth(scale);
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), QColor(0x80, 0x80, 0x80));
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), QColor(0x80, 0x80, 0x80));
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), Qt::white);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), Qt::white);
}

}  // namespace

FormCanvas::FormCanvas(double scale, QWidget* parent) : QWidget(parent), scale_(scale) {
    // Qt does not clear this widget before painting, so paintEvent must cover every pixel, either
    // with back_ or with an opaque picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormCanvas::SetLook(QColor back, const std::string& picture) {
    if (back == back_ && picture == picture_) return;
    back_ = back;
    picture_ = picture;
    update();
}

void FormCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An opaque picture covers the whole rectangle, so the back fill beneath it is skipped.
    if (!PictureIsOpaque(picture_)) p.fillRect(rect(), back_);
    if (!picture_.empty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        PaintPicture(p, picture_, 0, QRectF(rect()), scale_);
    }
}

PictureWidget::PictureWidget(double scale, QWidget* parent) : QWidget(parent), scale_(scale) {}

void PictureWidget::SetLook(const std::string& picture, int cell, bool opaque, QColor back, bool border) {
    if (picture == picture_ && cell == cell_ && opaque == opaque_ && back == back_ && border == border_) return;
    picture_ = picture;
    cell_ = cell;
    opaque_ = opaque;
    back_ = back;
    border_ = border;
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // When not opaque, nothing is filled and whatever lies behind the widget shows through the
    // picture's gaps.
    if (opaque_) p.fillRect(rect(), back_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!picture_.empty()) {
        p.save();
        PaintPicture(p, picture_, cell_, QRectF(rect()), scale_);
        p.restore();
    }
    // The frame is drawn after the picture so it lies on top of its edges.
    if (border_) SunkenFrame(p, rect(), scale_);
}

GraphicWidget::GraphicWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GraphicWidget::SetLine(QLineF line, QColor color, double width) {
    // Switching from a shape to a line always repaints, because isLine_ differs even when the
    // other values match.
    if (isLine_ && line == line_ && color == pen_ && width == width_) return;
    isLine_ = true;
    line_ = line;
    pen_ = color;
    width_ = width;
    update();
}

void GraphicWidget::SetShape(QColor border, QColor fill, int fillAlpha, double width) {
    if (!isLine_ && border == pen_ && fill == fill_ && fillAlpha == fillAlpha_ && width == width_) return;
    isLine_ = false;
    pen_ = border;
    fill_ = fill;
    fillAlpha_ = fillAlpha;
    width_ = width;
    update();
}

void GraphicWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (isLine_) {
        p.setPen(QPen(pen_, width_, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(line_);
        return;
    }
    // A fillAlpha of 0 or less leaves the rectangle hollow; otherwise it replaces the fill
    // colour's own alpha.
    if (fillAlpha_ > 0) {
        QColor fill = fill_;
        fill.setAlpha(fillAlpha_);
        p.fillRect(rect(), fill);
    }
    // The border lies inside the shape's rectangle.
    const double half = width_ / 2.0;
    // A pen straddles its path, so the rectangle is inset by half the width: at width 4 on a 100
    // by 50 widget the path runs from 2,2 to 98,48 and the stroke reaches exactly 0..100 and
    // 0..50.
    p.setPen(QPen(pen_, width_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

GameButton::GameButton(double scale, QWidget* parent) : QPushButton(parent), scale_(scale) {}

void GameButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // With no text, the style draws only the bevel; the caption is drawn below with this widget's
    // own flags.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    // The caption may use the whole face inside the bevel.
    const int inset = std::max(2, qRound(2 * scale_));
    QRect face = rect().adjusted(inset, inset, -inset, -inset);
    if (isDown())
        face.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Whether an ampersand mnemonic shows as an underline follows the style.
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this) ? Qt::TextShowMnemonic
                                                                           : Qt::TextHideMnemonic;
    // A caption too long for two lines stays on one, centred, rather than
    // losing its top and bottom.
    if (fontMetrics().boundingRect(face, flags, caption).height() > face.height()) flags &= ~Qt::TextWordWrap;
    // A one-word caption wider than a narrow face ("Inv") is drawn narrower,
    // never touching the edges.
    if (!caption.contains(QLatin1Char(' '))) {
        const int wide = QFontMetrics(font()).boundingRect(face, flags & ~Qt::TextWordWrap, caption).width();
        const int room = face.width() - 2 * inset;
        if (wide > room && room > 0) {
            QFont narrow = font();
            // Stretch shrinks by room over wide, floored at 50: at stretch 100, 60 pixels wide and
            // 45 of room, it becomes 75. Since wide exceeds room and room is positive, wide is
            // never zero here.
            narrow.setStretch(std::max(50, narrow.stretch() * room / wide));
            p.setFont(narrow);
        }
    }
    // The caption takes the button text colour of the enabled or disabled palette group.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(face, flags, caption);
}

}  // namespace korval
