#include "app/computer_turns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "core/board_flags.h"

namespace korval {

namespace {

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
        const auto kind = s.IsInGame(p) ? PersonalityByTag(s.ComputerSeat[p].Text()) : std::nullopt;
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
        const auto kind = s.IsInGame(p) ? PersonalityByTag(s.ComputerSeat[p].Text()) : std::nullopt;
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
    if (queue_.empty()) return;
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
        Step();
    });
}

void ComputerTurns::Send(const InputEvent& event) { renderer_.Apply(event); }

void ComputerTurns::Step() {
    if (!running_ || renderer_.Ended()) return;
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
            return;
        }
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
        if (!players_[p] || !s.IsInGame(p) || PersonalityByTag(s.ComputerSeat[p].Text()) != players_[p]->Kind()) continue;
        if (const auto bid = players_[p]->Bid(Screen(session_))) Send(*bid);
    }
}

std::optional<QtRenderer::BoxAnswer> ComputerTurns::Answer(Icon icon, Buttons buttons, const std::string& title,
                                                           const std::string& text) {
    const ShownBox box{icon, buttons, title, text};
    for (auto& p : players_)
        if (p) p->Saw(box);
    // A box is the computer's to answer while a computer seat is the current
    // player (its own turn, or a pregão of a table with nobody else left).
    const int current = session_.game.s.CurrentPlayer;
    if (current < 1 || current > 3 || !players_[current]) return std::nullopt;
    return QtRenderer::BoxAnswer{players_[current]->AnswerBox(box), Delay()};
}

bool ComputerTurns::eventFilter(QObject* watched, QEvent* event) {
    if (!running_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            // Escape: the computer players finish their turns at once.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) hurry_ = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The people wait while the computer players act for themselves.
            return watched->isWidgetType();
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace korval
