#include "app/window_frame.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "app/look.h"
#include "app/style.h"
#include "ui/window_titles.h"

namespace korval {

namespace {

// A text box that gets the focus (from its dialog, by Tab, or by the mouse
// once the click is over) selects its whole text, so what is typed
// replaces it. Coming back from another window leaves it as it was.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit) return false;
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::MouseFocusReason) pending_ = edit;
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason ||
                reason == Qt::ShortcutFocusReason)
                edit->selectAll();
        } else if (e->type() == QEvent::MouseButtonRelease && pending_ == edit) {
            pending_ = nullptr;
            // A drag chose part of the text: keep what the player chose.
            if (!edit->hasSelectedText()) edit->selectAll();
        } else if (e->type() == QEvent::FocusOut && pending_ == edit) {
            pending_ = nullptr;
        }
        return false;
    }

private:
    QLineEdit* pending_ = nullptr;
};

// The dialog's edge: drawn above every control, taking no input.
class WindowEdge : public QWidget {
public:
    explicit WindowEdge(QWidget* top) : QWidget(top) {
        setObjectName(QStringLiteral("korval-window-edge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        top->installEventFilter(this);
        Fit();
    }
    void SetColor(QColor c) {
        if (c == color_) return;
        color_ = c;
        update();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) Fit();
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::Show) raise();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(color_, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    void Fit() {
        setGeometry(parentWidget()->rect());
        raise();
    }
    QColor color_;
};

// A ring around the control of the current choice: a band in the given
// colour between two thin dark lines, so that it reads on any background.
class ChoiceMark : public QWidget {
public:
    ChoiceMark(QWidget* parent, double scale) : QWidget(parent), scale_(scale) {
        setObjectName(QStringLiteral("korval-choice-mark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void Place(QWidget* target, QColor color) {
        if (target->parentWidget() != parentWidget()) setParent(target->parentWidget());
        if (geometry() != target->geometry()) setGeometry(target->geometry());
        if (color != color_) {
            color_ = color;
            update();
        }
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int band = std::max(2, qRound(2 * scale_));
        const QColor dark(0x20, 0x20, 0x20);
        auto ring = [&p](const QRect& outer, int width, const QColor& c) {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            path.addRect(outer);
            path.addRect(outer.adjusted(width, width, -width, -width));
            p.fillPath(path, c);
        };
        const QRect r = rect();
        ring(r, 1, dark);
        ring(r.adjusted(1, 1, -1, -1), band, color_);
        ring(r.adjusted(band + 1, band + 1, -band - 1, -band - 1), 1, dark);
    }

private:
    double scale_;
    QColor color_;
};

WindowEdge* EdgeOf(QWidget* top) {
    return top->findChild<WindowEdge*>(QStringLiteral("korval-window-edge"), Qt::FindDirectChildrenOnly);
}

}  // namespace

Qt::WindowFlags WindowFlagsFor(const Form& form) {
    // A dialog or a tool window (the charts) is a tool window of its owner to
    // the window manager: it stays above the owner, and window managers that
    // put minimise and maximise buttons on any dialog leave them off (a
    // dialog minimised took its owner along, leaving nothing on screen).
    Qt::WindowFlags flags = form.modal || form.toolWindow ? Qt::Tool : Qt::Window;
    if (!form.titleBar) return flags | Qt::FramelessWindowHint;
    // Only what the window asks for: a title, and a close button where the
    // game has one; never a minimize or maximize button.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.closable) flags |= Qt::WindowCloseButtonHint;
    return flags;
}

QString WindowTitleFor(const Form& form) { return QString::fromStdString(WindowTitle(form)); }

void DressWindow(QWidget* top, const Form& form, double scale) {
    QStyle* style = GameStyle(scale);
    const int pad = TextPadding(scale);
    auto* selectAll = new SelectAllOnFocus(top);
    for (QWidget* w : top->findChildren<QWidget*>()) {
        w->setStyle(style);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setTextMargins(pad, 0, pad, 0);
            edit->installEventFilter(selectAll);
        }
    }
    if (form.modal) new WindowEdge(top);
    SyncWindowEdge(top, form);
}

void SyncWindowEdge(QWidget* top, const Form& form) {
    if (WindowEdge* edge = EdgeOf(top)) edge->SetColor(ToQColor(form.f->back).darker(160));
}

void SyncMark(QWidget* top, const Form& form, double scale) {
    auto* mark = top->findChild<ChoiceMark*>(QStringLiteral("korval-choice-mark"));
    const auto [name, color] = form.mark ? form.mark() : std::pair<std::string, Color>{};
    QWidget* target = name.empty() ? nullptr : top->findChild<QWidget*>(QString::fromStdString(name));
    if (!target || !target->isVisibleTo(top)) {
        if (mark) mark->hide();
        return;
    }
    if (!mark) mark = new ChoiceMark(target->parentWidget(), scale);
    mark->Place(target, ToQColor(color));
}

}  // namespace korval
