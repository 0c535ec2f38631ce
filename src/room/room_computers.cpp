#include "core/board_flags.h"
#include "room/room_impl.h"

namespace korval {

// After each pregão every computer seat in the game plays its turn, in seat
// order, one event each moment of the room's clock.
void Room::Impl::StartComputerTurns() {
    sessionRan = true;
    if (!BoardIdle() || !turns.BeginRound()) return;
    nextComputerStep = clock->Now() + options.computerDelayMs;
}

void Room::Impl::ComputerStep() {
    nextComputerStep = clock->Now() + options.computerDelayMs;
    if (turns.WaitsForAPerson()) return turns.Stop();
    const TurnLoop::Step step = turns.Next();
    switch (step.kind) {
        case TurnLoop::Step::Kind::Event: return Apply(step.seat, step.event, nullptr, 0);
        // The seat's turn is over: the game is kept as it stands between turns.
        case TurnLoop::Step::Kind::TurnOver: return Checkpoint();
        case TurnLoop::Step::Kind::RoundOver: return AfterComputerTurns();
    }
}

// What follows the computer seats' round: the board back to the first person
// in the game; at a table with no person left, the computers' own pregão; with
// nobody left, the closing screen, and the game ends.
void Room::Impl::AfterComputerTurns() {
    if (!turns.AnyComputer() || turns.WaitsForAPerson()) return;
    InputEvent event;
    switch (turns.AfterRound(&event)) {
        case TurnLoop::After::BackToPerson: return Apply(0, event, nullptr, 0);
        // Between two of their pregões the computers give the watchers a moment.
        case TurnLoop::After::Pregao:
        case TurnLoop::After::WaitForBid: nextComputerPregao = clock->Now() + kComputerPregaoPause; return;
        case TurnLoop::After::Closing:
            session->ShowModal("frmAbout");
            session->EndProgram();
        case TurnLoop::After::Nothing: return;
    }
}

// At a table with no person left in the game the computers run the pregão
// themselves, once a bid standing in the auction is settled.
void Room::Impl::ComputersRunPregao() {
    nextComputerPregao = kNever;
    InputEvent event;
    switch (turns.AfterRound(&event)) {
        case TurnLoop::After::Pregao:
            if (BoardIdle()) Apply(0, event, nullptr, 0);
            return;
        case TurnLoop::After::WaitForBid: nextComputerPregao = clock->Now() + kBidEvery; return;
        default: return;
    }
}

bool Room::Impl::AnyComputerBids() const {
    const GameState& s = session->game.s;
    if (!session->FindOpen("Form1") || !AuctionRunning(s)) return false;
    for (int p = 1; p <= 3; ++p)
        if (SeatPersonality(s, p) && s.IsInGame(p)) return true;
    return false;
}

void Room::Impl::ComputerBids() {
    for (const InputEvent& bid : turns.Bids()) Apply(0, bid, nullptr, 0);
}

}  // namespace korval
