#include "room/room_impl.h"

#include "core/board_flags.h"
#include "players/screen.h"
#include <algorithm>

namespace korval {

// --- computer seats ---

void Room::Impl::TakeSeats() {
    const GameState& s = session->game.s;
    for (int p = 1; p <= 3; ++p) {
        const auto kind = s.IsInGame(p) ? SeatKind(s, p) : std::nullopt;
        auto& player = players[static_cast<std::size_t>(p)];
        if (!kind) {
            player.reset();
            continue;
        }
        if (player && player->Kind() == *kind) continue;
        player = std::make_unique<ComputerPlayer>(*kind, Seat{p, s.DifficultyLevel}, session->game.computers.seats[p],
                                                  SeatSeed(seed, p));
    }
}

bool Room::Impl::WaitsForAPerson() const {
    const auto& open = session->OpenForms();
    return std::any_of(open.begin(), open.end(),
                       [](const Form* f) { return f->Name() == "FViToRia" || f->Name() == "frmAbout"; });
}

// After each pregão every computer seat in the game plays its turn, in
// seat order, one event every moment; the game keeps which have played.
void Room::Impl::StartComputerTurns() {
    if (!session->FindOpen("Form1") || !BoardIdle()) return;
    TakeSeats();
    const GameState& s = session->game.s;
    long shown = 0;
    try {
        shown = static_cast<long>(ReadCount(s.PregaoCounter));
    } catch (const RuleError&) {
    }
    ComputerSeats& computers = session->game.computers;
    computers.BeginRound(shown);
    queue.clear();
    for (int p = 1; p <= 3; ++p)
        if (players[static_cast<std::size_t>(p)] && s.IsInGame(p) && !computers.Played(p)) queue.push_back(p);
    if (queue.empty()) {
        const bool anyComputer = SeatKind(s, 1) || SeatKind(s, 2) || SeatKind(s, 3);
        if (anyComputer && !s.IsInGame(1) && !s.IsInGame(2) && !s.IsInGame(3) && !WaitsForAPerson()) {
            // Nobody is left at a table with computer seats: the closing
            // screen shows the final ranking, and the game ends.
            session->ShowModal("frmAbout");
            session->EndProgram();
        }
        return;
    }
    computersRunning = true;
    turnSeat = 0;
    nextComputerStep = clock->Now() + options.computerDelayMs;
}

void Room::Impl::ComputerStep() {
    const GameState& s = session->game.s;
    nextComputerStep = clock->Now() + options.computerDelayMs;
    if (WaitsForAPerson()) {
        computersRunning = false;
        turnSeat = 0;
        return;
    }
    if (turnSeat == 0) {
        while (!queue.empty() && !s.IsInGame(queue.front())) queue.pop_front();
        if (queue.empty()) return FinishComputerTurns();
        turnSeat = queue.front();
        queue.pop_front();
        players[static_cast<std::size_t>(turnSeat)]->BeginTurn();
    }
    const int seat = turnSeat;
    const auto event = players[static_cast<std::size_t>(seat)]->Next(Screen(*session));
    if (!event) {
        // The seat's turn is over: the game is kept as it stands between turns.
        session->game.computers.MarkPlayed(seat);
        turnSeat = 0;
        Checkpoint();
        return;
    }
    Apply(seat, *event, nullptr, 0);
}

void Room::Impl::FinishComputerTurns() {
    computersRunning = false;
    turnSeat = 0;
    const GameState& s = session->game.s;
    // The board goes back to the first person in the game.
    for (int p = 1; p <= 3; ++p)
        if (!players[static_cast<std::size_t>(p)] && s.IsInGame(p)) {
            Apply(p, InputEvent::Click("Form1", "CJoG" + std::to_string(p)), nullptr, 0);
            return;
        }
    Broadcast();
}

bool Room::Impl::AnyComputerBids() const {
    const GameState& s = session->game.s;
    if (!session->FindOpen("Form1") || !AuctionRunning(s)) return false;
    for (int p = 1; p <= 3; ++p)
        if (players[static_cast<std::size_t>(p)] && s.IsInGame(p)) return true;
    return false;
}

void Room::Impl::ComputerBids() {
    const GameState& s = session->game.s;
    for (int p = 1; p <= 3 && AuctionRunning(s); ++p) {
        auto& player = players[static_cast<std::size_t>(p)];
        if (!player || !s.IsInGame(p)) continue;
        if (auto bid = player->Bid(Screen(*session))) Apply(p, *bid, nullptr, 0);
    }
}

}  // namespace korval
