#include "app/form_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <unordered_map>

#include "app/chart_pane.h"
#include "app/keys.h"
#include "app/look.h"
#include "app/painted.h"
#include "app/qt_renderer.h"
#include "app/window_frame.h"
#include "app/window_type.h"
#include "core/key_codes.h"
#include "ui/input.h"

namespace korval {

namespace {

// The top-level windows. Neither closes by itself: the title bar's close
// button (where the form has one) asks the form, and nothing else closes it.
class ModelessTop : public QWidget {
public:
    ModelessTop(FormWindow& owner, Qt::WindowFlags flags) : QWidget(nullptr, flags), owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (e->spontaneous()) owner_.CloseRequested();
    }

private:
    FormWindow& owner_;
};

class ModalTop : public QDialog {
public:
    ModalTop(FormWindow& owner, Qt::WindowFlags flags) : QDialog(nullptr, flags), owner_(owner) {}
    // Escape belongs to the form's cancel button, not to the dialog.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (e->spontaneous()) owner_.CloseRequested();
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape: e->accept(); return;
            default: QDialog::keyPressEvent(e);
        }
    }

private:
    FormWindow& owner_;
};

// Controls that handle the mouse themselves (the rest only report it).
bool IsNative(ControlKind k) {
    return k == ControlKind::Button || k == ControlKind::TextBox || k == ControlKind::ComboBox ||
           k == ControlKind::HScrollBar || k == ControlKind::Chart;
}

// Controls with a window of their own lie above the painted ones.
bool IsWindowed(ControlKind k) {
    return k == ControlKind::Button || k == ControlKind::TextBox || k == ControlKind::ComboBox ||
           k == ControlKind::HScrollBar || k == ControlKind::CheckBox || k == ControlKind::PictureBox ||
           k == ControlKind::Chart;
}

bool SameFont(const Font& a, const Font& b) {
    return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

Qt::Alignment Horizontal(Align a) {
    switch (a) {
        case Align::Center: return Qt::AlignHCenter;
        case Align::Right: return Qt::AlignRight;
        case Align::Left: break;
    }
    return Qt::AlignLeft;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// `ownBack`: the control paints its back colour behind its text (a label
// that is not transparent), so that its text can be made to read on it.
void ApplyColors(QWidget* w, ControlKind kind, Color back, Color fore, bool ownBack) {
    QPalette pal = w->palette();
    // A label greyed out still reads on its colour; a disabled button or
    // box keeps the plain grey that tells it is off. A pair of colours
    // that reads below 3:1 is drawn with its text lighter or darker.
    const QColor b = ToQColor(back);
    const QColor t = ownBack ? ReadableOn(ToQColor(fore), b) : ToQColor(fore);
    const QColor grey = kind == ControlKind::Label ? DisabledTextOn(b) : QColor(0x80, 0x80, 0x80);
    auto set = [&pal](QPalette::ColorRole role, const QColor& normal, const QColor& disabled) {
        pal.setColor(QPalette::Active, role, normal);
        pal.setColor(QPalette::Inactive, role, normal);
        pal.setColor(QPalette::Disabled, role, disabled);
    };
    switch (kind) {
        case ControlKind::Label:
            set(QPalette::Window, b, b);
            set(QPalette::WindowText, t, grey);
            break;
        case ControlKind::CheckBox:
            set(QPalette::Window, b, b);
            set(QPalette::WindowText, t, grey);
            set(QPalette::Text, t, grey);  // the check mark
            break;
        case ControlKind::Button:
            set(QPalette::Button, b, b);
            set(QPalette::ButtonText, t, grey);
            break;
        case ControlKind::TextBox:
            set(QPalette::Base, b, b);
            set(QPalette::Text, t, grey);
            break;
        case ControlKind::ComboBox:
            set(QPalette::Base, b, b);
            set(QPalette::Text, t, grey);
            set(QPalette::Button, b, b);
            set(QPalette::ButtonText, t, grey);
            break;
        default: return;
    }
    w->setPalette(pal);
}

// The game's own pointer: a gold coin, for the fields that open a menu.
const QCursor& CoinCursor() {
    static const QCursor cursor = [] {
        const int size = 24;
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x60, 0x40, 0x00), 1.5));
        p.setBrush(QColor(0xF0, 0xC0, 0x30));
        p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("K"));
        p.end();
        return QCursor(pm, size / 2, size / 2);
    }();
    return cursor;
}

void ApplyPointer(QWidget* w, Pointer pointer) {
    switch (pointer) {
        case Pointer::Hand: w->setCursor(Qt::PointingHandCursor); break;
        case Pointer::Busy: w->setCursor(Qt::WaitCursor); break;
        case Pointer::Custom: w->setCursor(CoinCursor()); break;
        case Pointer::Default:
            if (qobject_cast<QLineEdit*>(w))
                w->setCursor(Qt::IBeamCursor);  // a text box keeps its text pointer
            else
                w->unsetCursor();
            break;
    }
}

// A hint as rich text, so that a long one wraps instead of running off the screen.
QString ToolTipHtml(const std::string& hint) {
    if (hint.empty()) return {};
    return QStringLiteral("<p>") + Q(hint).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

bool PlayerFocusMove(int reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

struct FormWindow::View {
    Control* c = nullptr;
    QWidget* w = nullptr;
    QTimer* timer = nullptr;
    ChartPane* chart = nullptr;  // w, for a chart control
    // What the widget shows, so that it is touched only when the model changed.
    bool first = true;
    std::string text;
    Color back = 0, fore = 0;
    bool enabled = true, visible = true, underline = false;
    int value = 0;
    Pointer pointer = Pointer::Default;
    QRect rect;
    Font font;
    std::vector<std::string> list;
    int interval = -1;
    std::string toolTip;
};

FormWindow::FormWindow(QtRenderer& renderer, Form& form, double scale)
    : renderer_(renderer), form_(&form), name_(form.Name()), scale_(scale * form.zoom), placeScale_(scale) {
    BuildWindow();
}

FormWindow::~FormWindow() { delete top_.data(); }

void FormWindow::BuildWindow() {
    const Qt::WindowFlags flags = WindowFlagsFor(*form_);
    if (form_->modal)
        top_ = new ModalTop(*this, flags);
    else
        top_ = new ModelessTop(*this, flags);
    top_->setObjectName(Q(name_));
    top_->installEventFilter(this);
    canvas_ = new FormCanvas(scale_, top_);
    canvas_->setMouseTracking(true);
    canvas_->installEventFilter(this);
    canvas_->hide();  // shown after the window: see Show
}

void FormWindow::BuildControls() {
    Form& form = *form_;
    built_ = true;
    for (const auto& c : form.Controls()) {
        auto v = std::make_unique<View>();
        v->c = c.get();
        views_.push_back(std::move(v));
        BuildControl(*views_.back());
    }
    for (auto& v : views_)
        if (v->w && IsWindowed(v->c->kind)) v->w->raise();
    DressWindow(top_, form, scale_);
}

void FormWindow::BuildControl(View& v) {
    const Control& c = *v.c;
    const int i = static_cast<int>(views_.size()) - 1;
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(canvas_);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(c.wordWrap);
            label->setAlignment(Qt::AlignTop | Horizontal(c.align));
            label->setMargin(0);
            label->setIndent(c.border ? TextPadding(scale_) : 0);
            if (c.border) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                label->setLineWidth(BorderWidth(scale_));
            }
            label->setAutoFillBackground(!c.transparent);
            w = label;
            break;
        }
        case ControlKind::Button: {
            auto* button = new GameButton(scale_, canvas_);
            button->setAutoDefault(false);
            button->setDefault(c.isDefault);
            connect(button, &QPushButton::clicked, this, [this, i] { OnClicked(i); });
            w = button;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(canvas_);
            edit->setAlignment(Qt::AlignVCenter | Horizontal(c.align));
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& t) { OnEdited(i, t.toStdString()); });
            w = edit;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(canvas_);
            combo->setEditable(false);
            connect(combo, &QComboBox::activated, this, [this, i](int item) { OnChosen(i, item); });
            w = combo;
            break;
        }
        case ControlKind::HScrollBar: {
            auto* bar = new QScrollBar(Qt::Horizontal, canvas_);
            bar->setTracking(false);  // the value changes when the thumb is let go
            connect(bar, &QScrollBar::valueChanged, this, [this, i](int value) { OnScrolled(i, value); });
            w = bar;
            break;
        }
        case ControlKind::CheckBox: {
            // An indicator only, unless the model takes its clicks: the players
            // cannot tick it, and a click on it reaches what lies beneath.
            auto* box = new QCheckBox(canvas_);
            box->setFocusPolicy(Qt::NoFocus);
            box->setAutoFillBackground(true);
            if (v.c->Has(Event::Click))
                connect(box, &QCheckBox::clicked, this, [this, i] { OnClicked(i); });
            else
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = box;
            break;
        }
        case ControlKind::Image:
        case ControlKind::PictureBox: w = new PictureWidget(scale_, canvas_); break;
        case ControlKind::Line:
        case ControlKind::Shape: w = new GraphicWidget(canvas_); break;
        case ControlKind::Chart:
            v.chart = MakeChartPane(scale_, canvas_);
            w = v.chart->Widget();
            break;
        case ControlKind::Timer:
            v.timer = new QTimer(this);
            connect(v.timer, &QTimer::timeout, this, [this, i] { OnTimeout(i); });
            return;
    }
    w->setObjectName(Q(c.name));
    w->setMouseTracking(true);
    w->installEventFilter(this);
    v.w = w;
}

// ---------------------------------------------------------------------------
// Model to widgets

void FormWindow::Show(QWidget* owner) {
    if (!form_) return;
    // The window is asked of the window system before its controls are made,
    // so that it is placed and mapped meanwhile; it paints once, with all of
    // them, when the event loop comes round. The canvas follows the window:
    // a child shown with it would be shown first, and the first widget shown
    // wakes the accessibility bridge (a session bus to find), which then
    // holds up the mapping.
    const bool first = !built_;
    SyncWindow();
    // A dialog, and a tool window such as the charts, stay above the window
    // they came from: a click on the board does not bury them.
    if (owner && (form_->modal || form_->toolWindow)) {
        top_->winId();
        if (QWindow* handle = top_->windowHandle()) handle->setTransientParent(owner->windowHandle());
    }
    if (form_->modal) top_->setWindowModality(Qt::ApplicationModal);
    if (form_->modal || form_->toolWindow) {
        top_->winId();
        KeepTitleButtonsOff(top_);
    }
    top_->show();
    canvas_->show();
    if (first) BuildControls();
    SyncControls();
    top_->activateWindow();
    shown_ = true;
}

void FormWindow::Sync() {
    if (!form_) return;
    SyncWindow();
    SyncControls();
}

void FormWindow::SyncWindow() {
    Form& form = *form_;
    if (form.onRefresh) form.onRefresh();
    const QString note = renderer_.TitleNote(this);
    if (form.f->text != caption_ || note != note_ || !shown_) {
        caption_ = form.f->text;
        note_ = note;
        top_->setWindowTitle(WindowTitleFor(form) + note);
    }
    const QRect geometry(Px(form.left, placeScale_), Px(form.top, placeScale_), Px(form.width, scale_),
                         Px(form.height, scale_));
    if (geometry != geometry_) {
        geometry_ = geometry;
        top_->setFixedSize(geometry.size());
        top_->move(geometry.topLeft());
        canvas_->setGeometry(0, 0, geometry.width(), geometry.height());
    }
    canvas_->SetLook(ToQColor(form.f->back), form.picture);
    SyncWindowEdge(top_, form);
}

void FormWindow::SyncControls() {
    for (auto& v : views_) {
        if (v->timer)
            SyncTimer(*v);
        else
            SyncControl(*v);
    }
    SyncMark(top_, *form_, scale_);
}

void FormWindow::SyncTimer(View& v) {
    const Control& c = *v.c;
    if (c.interval != v.interval) {
        v.interval = c.interval;
        v.timer->setInterval(c.interval);
    }
    const bool run = form_->visible && c.f->enabled && c.interval > 0;
    if (run && !v.timer->isActive()) v.timer->start();
    if (!run && v.timer->isActive()) v.timer->stop();
}

void FormWindow::SyncControl(View& v) {
    const Control& c = *v.c;
    const Field& f = *c.f;
    QWidget* w = v.w;
    const bool first = v.first;
    v.first = false;

    QRect rect = ControlRect(c, scale_);
    QLineF line;
    if (c.kind == ControlKind::Line) {
        // The widget holds the line with room for its width on every side.
        const QPointF a(c.left * scale_ / 15.0, c.top * scale_ / 15.0);
        const QPointF b((c.left + c.width) * scale_ / 15.0, (c.top + c.height) * scale_ / 15.0);
        const int pad = static_cast<int>(c.lineWidth * scale_ / 2.0) + 1;
        rect = QRectF(a, b).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad);
        line = QLineF(a - rect.topLeft(), b - rect.topLeft());
    }
    if (first || rect != v.rect) {
        v.rect = rect;
        w->setGeometry(rect);
    }
    if (first || f.visible != v.visible) {
        v.visible = f.visible;
        w->setVisible(f.visible);
    }
    if (first || f.enabled != v.enabled) {
        v.enabled = f.enabled;
        w->setEnabled(f.enabled);
    }
    if (first || !SameFont(c.font, v.font) || f.underline != v.underline) {
        v.font = c.font;
        v.underline = f.underline;
        w->setFont(MakeFont(c.font, f.underline, scale_));
    }
    if (first || f.pointer != v.pointer) {
        v.pointer = f.pointer;
        ApplyPointer(w, f.pointer);
    }
    const bool colorsChanged = first || f.back != v.back || f.fore != v.fore;
    if (colorsChanged) {
        v.back = f.back;
        v.fore = f.fore;
        // A check box's mark lies on its own white box, not on its back colour.
        const bool ownBack = c.kind == ControlKind::Label ? !c.transparent : c.kind != ControlKind::CheckBox;
        ApplyColors(w, c.kind, f.back, f.fore, ownBack);
    }
    const bool textChanged = first || f.text != v.text;
    if (textChanged) v.text = f.text;
    if (first) SyncHint(v);

    switch (c.kind) {
        case ControlKind::Label:
            if (textChanged) static_cast<QLabel*>(w)->setText(KeepParenthesesWhole(Q(f.text)));
            break;
        case ControlKind::Button:
            if (textChanged) static_cast<QPushButton*>(w)->setText(Q(f.text));
            break;
        case ControlKind::TextBox: {
            auto* edit = static_cast<QLineEdit*>(w);
            const int maxLength = c.maxLength > 0 ? c.maxLength : 32767;
            if (edit->maxLength() != maxLength) edit->setMaxLength(maxLength);
            const QString text = Q(f.text);
            if (edit->text() != text) edit->setText(text);
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(w);
            QSignalBlocker block(combo);
            if (first || c.list != v.list) {
                v.list = c.list;
                combo->clear();
                for (const auto& item : c.list) combo->addItem(Q(item));
            }
            const auto it = std::find(c.list.begin(), c.list.end(), f.text);
            const int index = it == c.list.end() ? -1 : static_cast<int>(it - c.list.begin());
            if (combo->currentIndex() != index) combo->setCurrentIndex(index);
            break;
        }
        case ControlKind::HScrollBar: {
            auto* bar = static_cast<QScrollBar*>(w);
            QSignalBlocker block(bar);
            bar->setRange(c.min, c.max);
            bar->setSingleStep(c.smallChange);
            bar->setPageStep(c.largeChange);
            if (bar->value() != f.value) bar->setValue(f.value);
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = static_cast<QCheckBox*>(w);
            if (textChanged) box->setText(Q(f.text));
            const Qt::CheckState state = f.value == 1   ? Qt::Checked
                                         : f.value == 2 ? Qt::PartiallyChecked
                                                        : Qt::Unchecked;
            if (box->checkState() != state) box->setCheckState(state);
            break;
        }
        case ControlKind::Image:
        case ControlKind::PictureBox:
            static_cast<PictureWidget*>(w)->SetLook(c.picture, f.picture,
                                                    c.kind == ControlKind::PictureBox && !c.transparent,
                                                    ToQColor(f.back), c.border);
            break;
        case ControlKind::Line:
            static_cast<GraphicWidget*>(w)->SetLine(line, ToQColor(f.fore), c.lineWidth * scale_);
            break;
        case ControlKind::Shape:
            static_cast<GraphicWidget*>(w)->SetShape(ToQColor(f.fore), ToQColor(f.back),
                                                     c.translucent ? 96 : c.fillShape ? 255 : 0,
                                                     c.lineWidth * scale_);
            break;
        case ControlKind::Chart:
            if (c.chart) v.chart->ShowChart(*c.chart);
            break;
        case ControlKind::Timer: break;
    }
}

void FormWindow::SyncHint(View& v) {
    if (v.c->toolTip == v.toolTip) return;
    v.toolTip = v.c->toolTip;
    v.w->setToolTip(ToolTipHtml(v.toolTip));
}

void FormWindow::ApplyFocus() {
    if (!form_ || form_->focus.empty()) return;
    const std::string wanted = form_->focus;
    form_->focus.clear();
    for (auto& v : views_) {
        if (v->c->name == wanted && v->w && !v->w->isHidden() && v->w->isEnabled()) {
            v->w->setFocus(Qt::OtherFocusReason);
            // A box the form puts the focus in is ready to be typed over.
            if (auto* edit = qobject_cast<QLineEdit*>(v->w)) edit->selectAll();
            return;
        }
    }
}

void FormWindow::Detach() {
    if (!form_) return;
    form_ = nullptr;
    for (auto& v : views_) {
        v->c = nullptr;
        if (v->timer) v->timer->stop();
    }
    top_->hide();
}

QWidget* FormWindow::WidgetOf(const std::string& control) const {
    for (const auto& v : views_)
        if (v->w && v->w->objectName() == Q(control)) return v->w;
    return nullptr;
}

bool FormWindow::TimerRunning(const std::string& control) const {
    for (const auto& v : views_)
        if (v->timer && form_ && v->c->name == control) return v->timer->isActive();
    return false;
}

bool FormWindow::Tick(const std::string& control) {
    if (!form_) return false;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i]->timer && views_[i]->c->name == control) {
            OnTimeout(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Widgets to model

FormWindow::View* FormWindow::ViewOf(QObject* o) {
    if (!form_) return nullptr;
    for (auto& v : views_)
        if (v->w == o) return v.get();
    return nullptr;
}

int FormWindow::IndexOf(const View& v) const {
    for (std::size_t i = 0; i < views_.size(); ++i)
        if (views_[i].get() == &v) return static_cast<int>(i);
    return -1;
}

std::string FormWindow::Name(const View& v) const { return name_ + "." + v.c->name; }

bool FormWindow::Usable(const View& v) const { return form_ && v.c->f->enabled && v.c->f->visible; }

bool FormWindow::TakesInput() const { return form_ && renderer_.TakesInput(*form_); }

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress: return OnKey(watched, *static_cast<QKeyEvent*>(e));
        case QEvent::ToolTip:
            // Hints that depend on the game are worked out only when one is about to show.
            if (View* v = ViewOf(watched)) {
                if (form_->onHints) form_->onHints();
                SyncHint(*v);
            }
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (View* v = ViewOf(watched))
                OnFocus(*v, e->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(e)->reason());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: break;
        case QEvent::WindowStateChange:
            // A dialog or tool window has no minimise of its own; a window
            // manager that minimises it anyway takes its owner along, and
            // nothing would be left on screen: both come back at once.
            if (watched == top_ && form_ && (form_->modal || form_->toolWindow) && top_->isMinimized())
                QTimer::singleShot(0, top_, [top = top_] {
                    if (!top) return;
                    if (QWindow* handle = top->windowHandle())
                        if (QWindow* owner = handle->transientParent(); owner && owner->windowStates() & Qt::WindowMinimized)
                            owner->showNormal();
                    top->showNormal();
                    top->raise();
                    top->activateWindow();
                });
            return false;
        default: return false;
    }
    auto& me = *static_cast<QMouseEvent*>(e);
    if (watched == canvas_) {
        if (e->type() == QEvent::MouseButtonPress) OnFormPress(me);
        if (e->type() == QEvent::MouseButtonRelease) OnFormRelease(me);
        if (e->type() == QEvent::MouseMove) OnFormMove();
        return true;
    }
    View* v = ViewOf(watched);
    if (!v) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress: return OnPress(*v, me);
        case QEvent::MouseButtonRelease: return OnRelease(*v, me);
        case QEvent::MouseMove: return OnMove(*v, me);
        default:
            // A second click in quick succession is a double click, which
            // none of the game's pictures and labels answers.
            pressed_ = -1;
            return !IsNative(v->c->kind) && Usable(*v);
    }
}

bool FormWindow::OnKey(QObject* watched, QKeyEvent& e) {
    // A key travels up from the focused widget to the window; the form sees
    // it once, where it starts.
    QWidget* first = top_->focusWidget() ? top_->focusWidget() : top_.data();
    if (watched != first || !TakesInput()) return false;
    const int code = VirtualKeyCode(e.key(), e.modifiers());
    if (code < 0 || code > 255 || !form_->session.TakesKey(*form_, code)) return false;
    renderer_.Apply(InputEvent::Key(name_, code));
    // Enter and Escape were the buttons'; other keys go on to the focused control.
    return code == key::Enter || code == key::Escape || !form_;
}

bool FormWindow::OnPress(View& v, QMouseEvent& e) {
    if (!TakesInput()) return true;
    if (!Usable(v)) return false;  // the form beneath gets it, as on a bare spot
    const std::string control = v.c->name;
    const ControlKind kind = v.c->kind;
    renderer_.Apply(InputEvent::Press(name_, control, Twips(e.position().x(), scale_), Twips(e.position().y(), scale_)));
    if (!form_) return true;
    if (IsNative(kind)) {
        // A text box takes its click as the button goes down.
        if (kind == ControlKind::TextBox && e.button() == Qt::LeftButton && TakesInput())
            renderer_.Apply(InputEvent::Click(name_, control));
        return !form_;
    }
    pressed_ = e.button() == Qt::LeftButton ? IndexOf(v) : -1;
    return true;
}

bool FormWindow::OnRelease(View& v, QMouseEvent& e) {
    if (IsNative(v.c->kind)) return false;
    const bool clicked = pressed_ == IndexOf(v) && e.button() == Qt::LeftButton &&
                         QRect(QPoint(0, 0), v.w->size()).contains(e.position().toPoint());
    pressed_ = -1;
    if (!Usable(v)) return false;
    if (clicked && TakesInput()) renderer_.Apply(InputEvent::Click(name_, v.c->name));
    return true;
}

bool FormWindow::OnMove(View& v, QMouseEvent& e) {
    const bool native = IsNative(v.c->kind);
    if (!TakesInput()) return !native;
    if (!Usable(v)) {
        OnFormMove();  // a disabled control lets the form feel the pointer
        return true;
    }
    renderer_.Apply(InputEvent::Hover(name_, v.c->name), true);
    // Native controls need the moves of a drag; bare moves stop here so that
    // the form does not take them for its own background.
    return form_ == nullptr || !native || e.buttons() == Qt::NoButton;
}

void FormWindow::OnFormPress(QMouseEvent& e) {
    formPressed_ = e.button() == Qt::LeftButton;
    if (!TakesInput()) return;
    renderer_.Apply(InputEvent::Press(name_, {}, Twips(e.position().x(), scale_), Twips(e.position().y(), scale_)));
}

void FormWindow::OnFormRelease(QMouseEvent& e) {
    const bool clicked = formPressed_ && e.button() == Qt::LeftButton;
    formPressed_ = false;
    if (clicked && TakesInput()) renderer_.Apply(InputEvent::Click(name_));
}

void FormWindow::OnFormMove() {
    if (TakesInput()) renderer_.Apply(InputEvent::Hover(name_), true);
}

void FormWindow::OnFocus(View& v, bool in, int reason) {
    // Only the players move the focus between controls; the window losing
    // the focus to another window, a menu or a message box does not count.
    if (!in && PlayerFocusMove(reason) && TakesInput()) renderer_.Apply(InputEvent::Leave(name_, v.c->name));
}

void FormWindow::OnClicked(int index) {
    if (TakesInput()) renderer_.Apply(InputEvent::Click(name_, views_[static_cast<std::size_t>(index)]->c->name));
}

void FormWindow::OnEdited(int index, const std::string& typed) {
    if (!TakesInput()) {
        renderer_.SyncAll();
        return;
    }
    // The box shows what the model kept of it once the event has run.
    renderer_.Apply(InputEvent::Type(name_, views_[static_cast<std::size_t>(index)]->c->name, typed));
}

void FormWindow::OnChosen(int index, int item) {
    const Control* c = views_[static_cast<std::size_t>(index)]->c;
    if (!TakesInput() || item < 0 || item >= static_cast<int>(c->list.size())) {
        renderer_.SyncAll();
        return;
    }
    renderer_.Apply(InputEvent::Choose(name_, c->name, c->list[static_cast<std::size_t>(item)]));
}

void FormWindow::OnScrolled(int index, int value) {
    if (!TakesInput()) {
        renderer_.SyncAll();
        return;
    }
    renderer_.Apply(InputEvent::Scroll(name_, views_[static_cast<std::size_t>(index)]->c->name, value));
}

void FormWindow::OnTimeout(int index) {
    // Timers tick also while a modal form covers theirs.
    if (form_ && !renderer_.Ended())
        renderer_.Apply(InputEvent::Tick(name_, views_[static_cast<std::size_t>(index)]->c->name));
}

void FormWindow::CloseRequested() {
    // A room far away answers the close of any of its windows, covered or not.
    if (!TakesInput() && !(form_ && renderer_.IsRemote() && !renderer_.Ended())) return;
    // The window manager's close (title-bar button, Alt+F4): a form that
    // gives it a meaning of its own takes it as such; on any other it is a
    // click on the button that closes the form. Either is a line of the
    // recording.
    if (form_->onCloseWindow) {
        renderer_.Apply(InputEvent::CloseWindow(name_));
        return;
    }
    Control* button = form_->CloseControl();
    if (!button || !button->f->enabled || !button->f->visible) return;
    renderer_.Apply(InputEvent::Click(name_, button->name));
}

}  // namespace korval
