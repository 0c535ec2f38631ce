#include "app/qt_renderer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "app/audio.h"
#include "app/form_window.h"
#include "app/help_window.h"
#include "app/look.h"
#include "app/window_type.h"
#include "ui/recorder.h"
#include "media/manual.h"
#include "ui/input.h"
#include "ui/words.h"

namespace korval {

QtRenderer::QtRenderer(double scale)
    : scale_(scale), quit_([] { QCoreApplication::exit(0); }), help_(std::make_unique<HelpKey>(scale)) {
    // The screen as the forms measure it: twips of the scaled game.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        screenWidth_ = Twips(area.width(), scale_);
        screenHeight_ = Twips(area.height(), scale_);
    }
}

QtRenderer::~QtRenderer() {
    if (busy_) QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------
// Events

void QtRenderer::Dispatch(const std::string& line, const std::function<void()>& handler, bool coalesce) {
    Run(line, [&handler] {
        handler();
        return true;
    }, coalesce);
}

InputOutcome QtRenderer::Apply(const InputEvent& event, bool coalesce) {
    InputOutcome outcome{InputOutcome::Refused, "the program has ended"};
    if (ended_ || !session_) return outcome;
    outcome = {};
    if (remote_.send) {
        // The room applies it; its answer brings the changes. Timers tick there.
        if (event.kind != InputKind::Tick) remote_.send(event);
        SyncAll();
        return outcome;
    }
    applying_.push_back({event.kind, nextIsComputer_});
    nextIsComputer_ = false;
    Run(FormatInput(event), [&] {
        outcome = session_->Apply(event);
        return outcome.applied();
    }, coalesce);
    applying_.pop_back();
    return outcome;
}

InputOutcome QtRenderer::ApplyAsComputer(const InputEvent& event) {
    nextIsComputer_ = true;
    return Apply(event);
}

bool QtRenderer::LooksOnly(const QWidget* window) const {
    if (!window) return false;
    if (help_->Exists() && window == &help_->Window()) return true;
    const FormWindow* charts = Find("FGraficos");
    return charts && window == charts->window();
}

void QtRenderer::RequestClose(const std::string& form) {
    if (FormWindow* w = Find(form)) w->CloseRequested();
}

void QtRenderer::Run(const std::string& line, const std::function<bool()>& handler, bool coalesce) {
    if (ended_) return;
    const bool record = recorder_ && !line.empty() && !(coalesce && recorder_->Repeats(line));
    if (record) recorder_->Begin(line);
    ++depth_;
    // An event that never reached the game is not worth a line.
    bool reached = true;
    try {
        reached = handler();
    } catch (const ProgramEnded&) {
        // Every window is closed already; the handlers below unwind in turn.
        if (!ended_) ProgramEnding();
    } catch (const std::exception& e) {
        // A missing control or form, or a failure no rule step took in, is a
        // fault of the program: stop rather than play on with half an event.
        std::fprintf(stderr, "korval: internal error: %s\n", e.what());
        std::abort();
    }
    --depth_;
    if (record) recorder_->End(reached);
    if (!ended_) SyncAll();
    // The recording is on disk after every event, also inside a modal form,
    // so that it survives whatever happens to the program.
    if (recorder_ && !recorder_->Flush() && !recordingFailed_) {
        recordingFailed_ = true;
        std::fputs("korval: cannot write the recording\n", stderr);
    }
    if (depth_ == 0) AfterEvent();
}

void QtRenderer::AfterEvent() {
    if (session_) session_->Idle();
    // Also once the program has ended: the game that was on the board is over.
    if (observer_) observer_();
    // Closed windows go when control is back in the event loop: the event
    // that closed them may still be running in one of their widgets.
    for (auto& w : retired_) w.release()->deleteLater();
    retired_.clear();
    if ((ended_ || (session_ && session_->OpenForms().empty())) && quit_) quit_();
    if (!ended_ && computerAfterEvent_) computerAfterEvent_();
}

void QtRenderer::SyncAll() {
    if (ended_ || syncing_) return;
    syncing_ = true;
    for (auto& w : windows_) w->Sync();
    for (auto& w : windows_) w->ApplyFocus();
    syncing_ = false;
}

bool QtRenderer::TakesInput(const Form& form) const {
    const bool covered = remote_.covered ? remote_.covered(form) : session_ && session_->IsCovered(form);
    return !ended_ && !syncing_ && form.visible && !covered;
}

// ---------------------------------------------------------------------------
// Windows

FormWindow* QtRenderer::Find(const Form* form) const {
    for (const auto& w : windows_)
        if (w->form() == form) return w.get();
    return nullptr;
}

FormWindow* QtRenderer::Find(const std::string& name) const {
    for (const auto& w : windows_)
        if (w->form() && w->form()->Name() == name) return w.get();
    return nullptr;
}

QWidget* QtRenderer::TopWindow() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->window() && (*it)->window()->isVisible()) return (*it)->window();
    return nullptr;
}

QWidget* QtRenderer::WindowOf(const std::string& form) const {
    FormWindow* w = Find(form);
    return w ? w->window() : nullptr;
}

QWidget* QtRenderer::WidgetOf(const std::string& form, const std::string& control) const {
    FormWindow* w = Find(form);
    return w ? w->WidgetOf(control) : nullptr;
}

bool QtRenderer::TickTimer(const std::string& form, const std::string& control) {
    FormWindow* w = Find(form);
    return w && w->Tick(control);
}

bool QtRenderer::TimerRunning(const std::string& form, const std::string& control) const {
    FormWindow* w = Find(form);
    return w && w->TimerRunning(control);
}

void QtRenderer::FormOpened(Form& form) {
    QWidget* owner = TopWindow();
    windows_.push_back(std::make_unique<FormWindow>(*this, form, scale_));
    windows_.back()->Show(owner);
    if (observer_) observer_();
}

void QtRenderer::FormClosed(Form& form) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->form() == &form; });
    if (it == windows_.end()) return;
    Retire(it->get());
}

void QtRenderer::FormHidden(Form& form) {
    FormWindow* window = Find(&form);
    if (!window) return;
    if (menu_ && menu_->parentWidget() == window->window()) menu_->close();
    // Its timers stop at the next sync: the model is no longer visible.
    window->window()->hide();
}

void QtRenderer::FormShownAgain(Form& form) {
    if (FormWindow* window = Find(&form)) window->Show(TopWindow());
}

void QtRenderer::Retire(FormWindow* window) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.get() == window; });
    if (it == windows_.end()) return;
    if (window->loop) window->loop->quit();
    window->loop = nullptr;
    window->Detach();
    retired_.push_back(std::move(*it));
    windows_.erase(it);
    if (menu_ && menu_->parentWidget() == window->window()) menu_->close();
    if (depth_ == 0) {
        for (auto& w : retired_) w.release()->deleteLater();
        retired_.clear();
    }
}

void QtRenderer::RunModal(Form& form) {
    FormWindow* window = Find(&form);
    if (!window) {
        if (ended_) throw ProgramEnded{};
        return;
    }
    SyncAll();
    QEventLoop loop;
    window->loop = &loop;
    loops_.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    loops_.erase(std::remove(loops_.begin(), loops_.end(), &loop), loops_.end());
    // The handler that opened the form goes on, unless the program ended
    // meanwhile: then it unwinds as well.
    if (ended_) throw ProgramEnded{};
}

void QtRenderer::OpenNetworkPlay() {
    if (networkPlay_) networkPlay_();
}

void QtRenderer::ProgramEnding() {
    ended_ = true;
    if (menu_) menu_->close();
    // A box closed here may leave the list as it goes.
    const std::vector<QMessageBox*> boxes = boxes_;
    for (QMessageBox* box : boxes) box->done(0);
    for (auto it = loops_.rbegin(); it != loops_.rend(); ++it) (*it)->quit();
    while (!windows_.empty()) Retire(windows_.back().get());
    if (help_->Exists()) help_->Window().close();
    BusyPointer(false);
}

// ---------------------------------------------------------------------------
// Sounds and music

void QtRenderer::PlayCue(const std::string& cue) {
    if (audio_ && !ended_) audio_->PlayCue(cue);
}

void QtRenderer::StartTrack(const std::string& track) {
    if (ended_) return;
    playing_ = track;
    if (audio_) audio_->StartTrack(track);
}

void QtRenderer::StopTrack(const std::string& track) {
    if (track == playing_) playing_.clear();
    if (audio_) audio_->StopTrack(track);
}

void QtRenderer::Detach() {
    if (menu_) menu_->close();
    while (!windows_.empty()) Retire(windows_.back().get());
    if (!playing_.empty()) StopTrack(playing_);
    session_ = nullptr;
}

// ---------------------------------------------------------------------------
// Boxes, menus, pointers, help and links

Answer QtRenderer::MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) {
    if (ended_) throw ProgramEnded{};
    SyncAll();
    QMessageBox box(TopWindow());
    const auto [yes, no, cancel] = DressBox(box, icon, buttons, title, text);
    // A box of a computer player's turn is answered by that player, after a
    // moment on screen.
    if (computerAnswer_) {
        if (const auto computer = computerAnswer_(icon, buttons, title, text)) {
            QAbstractButton* target = box.defaultButton();
            if (computer->answer == Answer::No) target = no;
            if (computer->answer == Answer::Cancel) target = cancel;
            QTimer::singleShot(computer->delay, &box, [target] {
                if (target) target->click();
            });
        }
    }
    // The players need the arrow to answer, even in the middle of a long step.
    if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    boxes_.push_back(&box);
    if (observer_) observer_();
    box.winId();
    KeepTitleButtonsOff(&box);
    box.exec();
    boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), &box), boxes_.end());
    if (busy_) QApplication::restoreOverrideCursor();
    if (ended_) throw ProgramEnded{};
    if (buttons == Buttons::Ok) return Answer::Ok;
    const QAbstractButton* chosen = box.clickedButton();
    Answer answer = chosen == yes ? Answer::Yes : chosen == no ? Answer::No : Answer::Cancel;
    // A box without a cancel button closed by the window manager says no.
    if (answer == Answer::Cancel && !cancel) answer = Answer::No;
    if (recorder_) recorder_->Answered(answer);
    return answer;
}

QtRenderer::BoxButtons QtRenderer::DressBox(QMessageBox& box, Icon icon, Buttons buttons, const std::string& title,
                                            const std::string& text) const {
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            pixmap = QStyle::SP_MessageBoxInformation;
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            pixmap = QStyle::SP_MessageBoxWarning;
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            pixmap = QStyle::SP_MessageBoxQuestion;
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            pixmap = QStyle::SP_MessageBoxCritical;
            break;
    }
    // The icon grows with the game, as its text does.
    if (pixmap != QStyle::SP_CustomBase) {
        const int size = qRound(32 * scale_);
        box.setIconPixmap(box.style()->standardIcon(pixmap, nullptr, &box).pixmap(size, size));
    }
    QPushButton *yes = nullptr, *no = nullptr, *cancel = nullptr;
    if (buttons == Buttons::Ok) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoCancel) cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel ? cancel : no);
    }
    // A window manager cuts a title longer than its window: the box is at
    // least as wide as its whole title, with room for the frame's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        const int wide = QFontMetrics(titleFont).horizontalAdvance(QString::fromStdString(title)) + qRound(120 * scale_);
        grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return {yes, no, cancel};
}

void QtRenderer::ShowRoomBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text,
                             std::function<void(Answer)> answered) {
    CloseRoomBox();
    auto* box = new QMessageBox(TopWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    const BoxButtons b = DressBox(*box, icon, buttons, title, text);
    box->setWindowModality(Qt::ApplicationModal);
    boxes_.push_back(box);
    roomBox_ = box;
    connect(box, &QMessageBox::finished, this, [this, box, b, buttons, answered = std::move(answered)] {
        boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), box), boxes_.end());
        // Closed because the room's box went away: nothing to answer.
        if (roomBox_ != box || !answered) return;
        roomBox_ = nullptr;
        const QAbstractButton* chosen = box->clickedButton();
        Answer answer = buttons == Buttons::Ok ? Answer::Yes
                        : chosen == b.yes      ? Answer::Yes
                        : chosen == b.no       ? Answer::No
                                               : Answer::Cancel;
        if (answer == Answer::Cancel && !b.cancel) answer = Answer::No;
        answered(answer);
    });
    box->winId();
    KeepTitleButtonsOff(box);
    box->show();
}

void QtRenderer::CloseRoomBox() {
    if (!roomBox_) return;
    QMessageBox* box = roomBox_;
    roomBox_ = nullptr;
    box->done(0);
}

void QtRenderer::SetTitleNote(const std::string& note) {
    if (note == titleNote_) return;
    titleNote_ = note;
    SyncAll();
}

QString QtRenderer::TitleNote(const FormWindow* window) const {
    if (titleNote_.empty() || windows_.empty() || windows_.front().get() != window) return {};
    return QStringLiteral(" — ") + QString::fromStdString(titleNote_);
}

void QtRenderer::PopupMenu(Form& form, const std::vector<std::string>& items) {
    FormWindow* window = Find(&form);
    if (!window || ended_) return;
    if (menu_) menu_->close();
    auto* menu = new QMenu(window->window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The form's own layout of the menu, with what does not apply greyed;
    // only what applies is a player's choice.
    std::vector<std::string> shown = form.menuLayout;
    for (const auto& item : items)
        if (std::find(shown.begin(), shown.end(), item) == shown.end()) shown.push_back(item);
    for (const auto& item : shown) {
        if (item == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item));
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            action->setEnabled(false);
            continue;
        }
        connect(action, &QAction::triggered, this, [this, window, item] {
            // The form may have closed while the menu was open.
            if (window->form() && TakesInput(*window->form())) Apply(InputEvent::Menu(item));
        });
    }
    menu_ = menu;
    menu->popup(QCursor::pos());
}

void QtRenderer::BusyPointer(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool QtRenderer::OpenHelp(const std::string&) {
    // The manual is compiled into the game: it opens at its first page.
    help_->Window().Open(ManualPages().front().file, TopWindow());
    return true;
}

HelpWindow& QtRenderer::Help() { return help_->Window(); }

LinkResult QtRenderer::OpenLink(const std::string& target) {
    LinkResult result;
    const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.raised = true;
        result.error = "Chamada de procedimento ou argumento inválido";
        result.errorNumber = 5;
        return result;
    }
    // 33 and above: the desktop took the request; 2: nothing could open it.
    result.code = QDesktopServices::openUrl(url) ? 33 : 2;
    return result;
}

}  // namespace korval
