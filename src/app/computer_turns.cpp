#include "app/computer_turns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>

#include "core/board_flags.h"

namespace korval {

namespace {

// The personality the player buttons give seat `p`, none for a person.
std::optional<PersonalityKind> SeatKind(const GameState& s, int p) { return PersonalityByTag(s.ComputerSeat[p].Text()); }

// Between two of its turns a person needs a moment to see what happened.
constexpr int kDemoPause = 1500;

}  // namespace

ComputerTurns::ComputerTurns(QtRenderer& renderer, Session& session, int delay)
    : renderer_(renderer), session_(session), delay_(delay) {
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

bool ComputerTurns::SeatsTaken() const {
    const GameState& s = session_.game.s;
    for (int p = 1; p <= 3; ++p) {
        const auto kind = s.IsInGame(p) ? SeatKind(s, p) : std::nullopt;
        const auto& player = players_[p];
        if (!kind) {
            if (player) return false;
            continue;
        }
        // The game's memory of the seat (a saved game opened) names its personality.
        if (!player || player->Kind() != *kind || player->Level() != s.DifficultyLevel ||
            session_.game.computers.seats[p].kind != PersonalityName(*kind))
            return false;
    }
    return true;
}

void ComputerTurns::TakeSeats() {
    const GameState& s = session_.game.s;
    const std::uint64_t seed = session_.game.random.SeedValue();
    bool any = false;
    for (int p = 1; p <= 3; ++p) {
        const auto kind = s.IsInGame(p) ? SeatKind(s, p) : std::nullopt;
        if (!kind) {
            players_[p].reset();
            continue;
        }
        any = true;
        // What a seat remembers lives in the game; a seat that sits down
        // afresh draws from a generator seeded from the game's.
        players_[p] = std::make_unique<ComputerPlayer>(*kind, Seat{p, s.DifficultyLevel},
                                                       session_.game.computers.seats[p],
                                                       seed * 31 + static_cast<std::uint64_t>(p));
    }
    if (any && !bids_.isActive()) bids_.start();
    if (!any) bids_.stop();
}

void ComputerTurns::AfterEvent() {
    if (running_ || !session_.FindOpen("Form1")) return;
    if (!SeatsTaken()) TakeSeats();
    const GameState& s = session_.game.s;
    long shown = 0;
    try {
        shown = static_cast<long>(ReadCount(s.PregaoCounter));
    } catch (const RuleError&) {
    }
    // The turns after each pregão are played once, in seat order; the game
    // keeps which seats have played, so a resumed game goes on where it stood.
    ComputerSeats& computers = session_.game.computers;
    computers.BeginRound(shown);
    queue_.clear();
    for (int p = 1; p <= 3; ++p)
        if (players_[p] && s.IsInGame(p) && !computers.Played(p)) queue_.push_back(p);
    if (queue_.empty()) {
        const bool computerTable = SeatKind(s, 1) || SeatKind(s, 2) || SeatKind(s, 3);
        if (computerTable && NobodyLeft()) CloseForNobody();
        return;
    }
    running_ = true;
    hurry_ = false;
    seat_ = 0;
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

bool ComputerTurns::WaitsForAPerson() const {
    // The end of the game is the people's to see: no computer closes it.
    const auto& open = session_.OpenForms();
    return std::any_of(open.begin(), open.end(),
                       [](const Form* f) { return f->Name() == "FViToRia" || f->Name() == "frmAbout"; });
}

bool ComputerTurns::NobodyLeft() const {
    const GameState& s = session_.game.s;
    return !s.IsInGame(1) && !s.IsInGame(2) && !s.IsInGame(3);
}

void ComputerTurns::CloseForNobody() {
    if (closing_) return;
    closing_ = true;
    // Everybody at a table with computer seats went bankrupt: nobody is left
    // to play. The closing screen shows the final ranking until a person
    // closes it.
    QTimer::singleShot(hurry_ ? 0 : kDemoPause, this, [this] {
        if (renderer_.Ended() || WaitsForAPerson()) return;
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
    if (WaitsForAPerson()) {
        running_ = false;
        seat_ = 0;
        LetThePersonsGoOn();
        return;
    }
    // A box on screen waits for its answer; the turn goes on after it.
    if (renderer_.OpenMessageBox()) {
        Schedule();
        return;
    }
    const GameState& s = session_.game.s;
    if (seat_ == 0) {
        while (!queue_.empty() && !s.IsInGame(queue_.front())) queue_.pop_front();
        if (queue_.empty()) {
            Finish();
            return;
        }
        seat_ = queue_.front();
        queue_.pop_front();
        players_[seat_]->BeginTurn();
    }
    const auto event = players_[seat_]->Next(Screen(session_));
    if (!event) {
        // The seat's turn is over: the game is kept as it stands between turns.
        session_.game.computers.MarkPlayed(seat_);
        seat_ = 0;
        renderer_.Checkpoint();
    }
    // The next step is due whether or not this event opens a modal window.
    Schedule();
    if (event) Send(*event);
}

void ComputerTurns::Finish() {
    running_ = false;
    const GameState& s = session_.game.s;
    for (int p = 1; p <= 3; ++p) {
        if (!players_[p] && s.IsInGame(p)) {
            Send(InputEvent::Click("Form1", "CJoG" + std::to_string(p)));
            LetThePersonsGoOn();
            return;
        }
    }
    LetThePersonsGoOn();
    if (NobodyLeft()) {
        CloseForNobody();
        return;
    }
    // Nobody at the table is a person in the game: the computer players
    // run the pregões themselves, once a bid standing in the auction is
    // settled.
    QTimer::singleShot(hurry_ ? 0 : kDemoPause, this, [this] {
        const GameState& g = session_.game.s;
        if (renderer_.Ended() || running_) return;
        if (AuctionRunning(g) && g.AuctionLeader.Text() != "0") {
            QTimer::singleShot(1000, this, [this] { Finish(); });
            return;
        }
        if (const Form* board = session_.FindOpen("Form1"); board && !session_.IsCovered(*board))
            Send(InputEvent::Click("Form1", "Command7"));
    });
}

void ComputerTurns::Bid() {
    const GameState& s = session_.game.s;
    if (renderer_.Ended() || !AuctionRunning(s) || renderer_.OpenMessageBox()) return;
    for (int p = 1; p <= 3; ++p) {
        // A seat the player buttons no longer give to this player bids no more.
        if (!players_[p] || !s.IsInGame(p) || SeatKind(s, p) != players_[p]->Kind()) continue;
        if (const auto bid = players_[p]->Bid(Screen(session_))) Send(*bid);
    }
}

std::optional<QtRenderer::BoxAnswer> ComputerTurns::Answer(Icon icon, Buttons buttons, const std::string& title,
                                                           const std::string& text) {
    const ShownBox box{icon, buttons, title, text};
    for (auto& p : players_)
        if (p) p->Saw(box);
    // A box is the computer's to answer when a computer seat's own event (or
    // a timer) raised it while that seat is the current player; whatever a
    // person started, a person answers.
    const int current = session_.game.s.CurrentPlayer;
    if (!renderer_.ComputersAsk() || current < 1 || current > 3 || !players_[current]) return std::nullopt;
    return QtRenderer::BoxAnswer{players_[current]->AnswerBox(box), Delay()};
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
