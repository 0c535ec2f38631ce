/*
 * Runs the computer seats' turns. TakeSeats builds or keeps one ComputerPlayer per seat 1..3, and
 * BeginRound queues the seats in the game not yet marked played for the counter shown. Next then
 * gives out that seat's events one at a time and marks it played when its player has none left;
 * AfterRound decides what follows the round. The played marks live in the game's memory rather
 * than in this object, so they survive a resumed game. Callers go BeginRound, then Next until
 * RoundOver, then AfterRound.
 */
#include "players/turn_loop.h"

#include <algorithm>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

// Mixes the game seed and the seat number by multiplying and xor-shifting, so each seat of a game
// gets its own fixed seed.
std::uint64_t SeatSeed(std::uint64_t gameSeed, int seat) {
    std::uint64_t z = gameSeed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(seat) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::optional<PersonalityKind> SeatPersonality(const GameState& s, int p) {
    // Reads the tag text on the seat's ComputerSeat control; a tag PersonalityByTag does not know
    // means a person.
    return PersonalityByTag(s.ComputerSeat[p].Text());
}

void TurnLoop::TakeSeats() {
    const GameState& s = session_.game.s;
    for (int p = 1; p <= 3; ++p) {
        const auto& given = given_[static_cast<std::size_t>(p)];
        // A given kind overrides the button; otherwise only seats still in the game read their
        // button, and the rest lose their player.
        const auto kind = given ? given : s.IsInGame(p) ? SeatPersonality(s, p) : std::nullopt;
        auto& player = players_[static_cast<std::size_t>(p)];
        if (!kind) {
            player.reset();
            continue;
        }
        // The game's memory of the seat names its personality and level.
        if (player && player->Kind() == *kind && player->Level() == s.DifficultyLevel &&
            session_.game.computers.seats[p].kind == PersonalityName(*kind))
            continue;
        // A kept player keeps its generator state; only a new one is seeded.
        player = std::make_unique<ComputerPlayer>(*kind, korval::Seat{p, s.DifficultyLevel}, session_.game.computers.seats[p],
                                                  SeatSeed(session_.game.random.SeedValue(), p));
    }
}

ComputerPlayer* TurnLoop::Player(int seat) {
    // Index 0 of the arrays is unused; seats outside 1..3 give null.
    return seat >= 1 && seat <= 3 ? players_[static_cast<std::size_t>(seat)].get() : nullptr;
}

bool TurnLoop::AnyComputer() const {
    const GameState& s = session_.game.s;
    return SeatPersonality(s, 1) || SeatPersonality(s, 2) || SeatPersonality(s, 3);
}

bool TurnLoop::WaitsForAPerson() const {
    const auto& open = session_.OpenForms();
    return std::any_of(open.begin(), open.end(),
                       [](const Form* f) { return f->Name() == "FViToRia" || f->Name() == "frmAbout"; });
}

bool TurnLoop::BeginRound() {
    // Refuses while a round runs or the main window is closed.
    if (running_ || !session_.FindOpen("Form1")) return false;
    TakeSeats();
    const GameState& s = session_.game.s;
    long shown = 0;
    try {
        // An unreadable counter leaves 0.
        shown = static_cast<long>(ReadCount(s.PregaoCounter));
    } catch (const RuleError&) {
    }
    // The turns after each pregão are played once, in seat order; the game
    // keeps which seats have played, so a resumed game goes on where it stood.
    ComputerSeats& computers = session_.game.computers;
    computers.BeginRound(shown);
    queue_.clear();
    for (int p = 1; p <= 3; ++p)
        if (players_[static_cast<std::size_t>(p)] && s.IsInGame(p) && !computers.Played(p)) queue_.push_back(p);
    seat_ = 0;
    // False means no seat is left to play this round.
    running_ = !queue_.empty();
    return running_;
}

int TurnLoop::Playing() const {
    if (!running_) return 0;
    // Between two turns, this reports the next queued seat.
    return seat_ ? seat_ : queue_.empty() ? 0 : queue_.front();
}

void TurnLoop::Stop() {
    running_ = false;
    seat_ = 0;
}

TurnLoop::Step TurnLoop::Next() {
    const GameState& s = session_.game.s;
    if (!running_) return {};
    if (seat_ == 0) {
        while (!queue_.empty() && !s.IsInGame(queue_.front())) queue_.pop_front();
        if (queue_.empty()) {
            running_ = false;
            return {};
        }
        seat_ = queue_.front();
        queue_.pop_front();
        players_[static_cast<std::size_t>(seat_)]->BeginTurn();
    }
    const int seat = seat_;
    auto event = players_[static_cast<std::size_t>(seat)]->Next(Screen(session_));
    // No event ends the turn; once the seat is marked played, a later BeginRound for the same
    // counter skips it.
    if (!event) {
        session_.game.computers.MarkPlayed(seat);
        seat_ = 0;
        return {Step::Kind::TurnOver, seat, {}};
    }
    return {Step::Kind::Event, seat, std::move(*event)};
}

TurnLoop::After TurnLoop::AfterRound(InputEvent* event) const {
    const GameState& s = session_.game.s;
    for (int p = 1; p <= 3; ++p)
        if (!players_[static_cast<std::size_t>(p)] && s.IsInGame(p)) {
            if (event) *event = InputEvent::Click("Form1", "CJoG" + std::to_string(p));
            return After::BackToPerson;
        }
    // Nobody in the game: Closing if some button still names a computer.
    if (!s.IsInGame(1) && !s.IsInGame(2) && !s.IsInGame(3)) return AnyComputer() ? After::Closing : After::Nothing;
    // A leader of "0" counts as no bid standing, so the pregão may run.
    if (AuctionRunning(s) && s.AuctionLeader.Text() != "0") return After::WaitForBid;
    if (event) *event = InputEvent::Click("Form1", "Command7");
    return After::Pregao;
}

std::vector<InputEvent> TurnLoop::Bids() {
    std::vector<InputEvent> bids;
    const GameState& s = session_.game.s;
    if (!AuctionRunning(s)) return bids;
    for (int p = 1; p <= 3; ++p) {
        auto& player = players_[static_cast<std::size_t>(p)];
        // A seat the player buttons no longer give to this player bids no more.
        if (!player || !s.IsInGame(p) || SeatPersonality(s, p) != player->Kind()) continue;
        if (auto bid = player->Bid(Screen(session_))) bids.push_back(std::move(*bid));
    }
    return bids;
}

std::optional<Answer> TurnLoop::AnswerFor(const ShownBox& box, bool computersAsk) {
    // Every seat sees the box, not just the current one, so each can record it.
    for (auto& p : players_)
        if (p) p->Saw(box);
    const int current = session_.game.s.CurrentPlayer;
    if (!computersAsk || current < 1 || current > 3 || !players_[static_cast<std::size_t>(current)]) return std::nullopt;
    Answer answer = players_[static_cast<std::size_t>(current)]->AnswerBox(box);
    // A Yes/No box has no Cancel, so a Cancel answer becomes No.
    if (answer == Answer::Cancel && box.buttons == Buttons::YesNo) answer = Answer::No;
    return answer;
}

}  // namespace korval
