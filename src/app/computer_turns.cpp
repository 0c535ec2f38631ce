#include "app/computer_turns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>


namespace korval {

namespace {

// Between two of its turns a person needs a moment to see what happened.
constexpr int kDemoPause = 1500;

}  // namespace

ComputerTurns::ComputerTurns(QtRenderer& renderer, Session& session, int delay)
    : renderer_(renderer), session_(session), delay_(delay), turns_(session) {
    renderer_.SetComputerHooks([this] { AfterEvent(); },
                               [this](Icon i, Buttons b, const std::string& t, const std::string& x) {
                                   return Answer(i, b, t, x);
                               },
                               [this] { return Acting(); });
    bids_.setInterval(1000);
    connect(&bids_, &QTimer::timeout, this, [this] { Bid(); });
    qApp->installEventFilter(this);
}

ComputerTurns::~ComputerTurns() {
    qApp->removeEventFilter(this);
    renderer_.SetComputerHooks(nullptr, nullptr, nullptr);
}

void ComputerTurns::AfterEvent() {
    if (running_ || !session_.FindOpen("Form1")) return;
    // The turns after each pregão are played once, in seat order; the game
    // keeps which seats have played, so a resumed game goes on where it stood.
    const bool begun = turns_.BeginRound();
    bool any = false;
    for (int p = 1; p <= 3; ++p) any = any || turns_.Player(p);
    if (any && !bids_.isActive()) bids_.start();
    if (!any) bids_.stop();
    if (!begun) {
        InputEvent none;
        if (turns_.AnyComputer() && turns_.AfterRound(&none) == TurnLoop::After::Closing) CloseForNobody();
        return;
    }
    running_ = true;
    hurry_ = false;
    Schedule();
}

void ComputerTurns::Schedule() {
    if (stepping_) return;
    stepping_ = true;
    QTimer::singleShot(Delay(), this, [this] {
        stepping_ = false;
        PlayNextMove();
    });
}

void ComputerTurns::Send(const InputEvent& event) { renderer_.ApplyAsComputer(event); }

void ComputerTurns::CloseForNobody() {
    if (closing_) return;
    closing_ = true;
    // Everybody at a table with computer seats went bankrupt: nobody is left
    // to play. The closing screen shows the final ranking until a person
    // closes it.
    QTimer::singleShot(hurry_ ? 0 : kDemoPause, this, [this] {
        if (renderer_.Ended() || turns_.WaitsForAPerson()) return;
        renderer_.Dispatch("", [this] {
            session_.ShowModal("frmAbout");
            session_.EndProgram();
        });
    });
}

void ComputerTurns::AfterPerson(std::function<void()> action) {
    hurry_ = true;
    waiting_.push_back(std::move(action));
}

void ComputerTurns::LetThePersonsGoOn() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& action : waiting)
        QTimer::singleShot(0, this, [this, action] {
            if (!renderer_.Ended()) action();
        });
}

void ComputerTurns::PlayNextMove() {
    if (!running_ || renderer_.Ended()) return;
    if (turns_.WaitsForAPerson()) {
        running_ = false;
        turns_.Stop();
        LetThePersonsGoOn();
        return;
    }
    // A box on screen waits for its answer; the turn goes on after it.
    if (renderer_.OpenMessageBox()) {
        Schedule();
        return;
    }
    const TurnLoop::Step step = turns_.Next();
    if (step.kind == TurnLoop::Step::Kind::RoundOver) return Finish();
    // The seat's turn is over: the game is kept as it stands between turns.
    if (step.kind == TurnLoop::Step::Kind::TurnOver) renderer_.Checkpoint();
    // The next step is due whether or not this event opens a modal window.
    Schedule();
    if (step.kind == TurnLoop::Step::Kind::Event) Send(step.event);
}

void ComputerTurns::Finish() {
    running_ = false;
    InputEvent event;
    switch (turns_.AfterRound(&event)) {
        case TurnLoop::After::BackToPerson:
            Send(event);
            LetThePersonsGoOn();
            return;
        case TurnLoop::After::Closing:
            LetThePersonsGoOn();
            CloseForNobody();
            return;
        case TurnLoop::After::Nothing: LetThePersonsGoOn(); return;
        case TurnLoop::After::Pregao:
        case TurnLoop::After::WaitForBid: break;
    }
    LetThePersonsGoOn();
    // Nobody at the table is a person in the game: the computer players
    // run the pregões themselves, once a bid standing in the auction is
    // settled.
    QTimer::singleShot(hurry_ ? 0 : kDemoPause, this, [this] { RunTheirPregao(); });
}

void ComputerTurns::RunTheirPregao() {
    if (renderer_.Ended() || running_) return;
    InputEvent event;
    switch (turns_.AfterRound(&event)) {
        case TurnLoop::After::WaitForBid: QTimer::singleShot(1000, this, [this] { RunTheirPregao(); }); return;
        case TurnLoop::After::Pregao:
            if (const Form* board = session_.FindOpen("Form1"); board && !session_.IsCovered(*board)) Send(event);
            return;
        default: return;
    }
}

void ComputerTurns::Bid() {
    if (renderer_.Ended() || renderer_.OpenMessageBox()) return;
    for (const InputEvent& bid : turns_.Bids()) Send(bid);
}

std::optional<QtRenderer::BoxAnswer> ComputerTurns::Answer(Icon icon, Buttons buttons, const std::string& title,
                                                           const std::string& text) {
    // A box is the computer's to answer when a computer seat's own event (or
    // a timer) raised it while that seat is the current player; whatever a
    // person started, a person answers.
    const auto answer = turns_.AnswerFor(ShownBox{icon, buttons, title, text}, renderer_.ComputersAsk());
    if (!answer) return std::nullopt;
    return QtRenderer::BoxAnswer{*answer, Delay()};
}

bool ComputerTurns::eventFilter(QObject* watched, QEvent* event) {
    if (!running_ || !watched->isWidgetType()) return QObject::eventFilter(watched, event);
    // The help and the charts only show the game: they stay the person's.
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (renderer_.LooksOnly(window)) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Escape: the computer players finish their turns at once. The
            // person's own commands wait for them and hurry them as Escape does.
            if (key->key() == Qt::Key_Escape) hurry_ = true;
            const bool command = key->key() == Qt::Key_F1 || key->key() == Qt::Key_F2 ||
                                 ((key->key() == Qt::Key_S || key->key() == Qt::Key_O) &&
                                  (key->modifiers() & Qt::ControlModifier));
            if (command && !key->isAutoRepeat()) {
                QPointer<QObject> target(watched);
                const int code = key->key();
                const Qt::KeyboardModifiers modifiers = key->modifiers();
                AfterPerson([target, code, modifiers] {
                    if (target) QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, code, modifiers));
                });
            }
            return true;
        }
        case QEvent::Close: {
            // The window manager's close waits for the computers too.
            if (!event->spontaneous()) return false;
            for (const Form* f : session_.OpenForms())
                if (renderer_.WindowOf(f->Name()) == watched) {
                    const std::string name = f->Name();
                    AfterPerson([this, name] { renderer_.RequestClose(name); });
                }
            event->ignore();
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            // The people wait while the computer players act for themselves;
            // not even the pointer's moves reach the game.
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace korval
