/*
 * Drives one computer seat through its turn, one input event per call to Next, using flags that
 * BeginTurn resets. The first call clicks the seat's selector. The first call that finds the board
 * taking input asks the personality to plan errands. Later calls play those errands' moves in
 * order, then close any stray window before the turn ends.
 */
#include "players/computer_player.h"

namespace korval {

namespace {
// A turn that has not ended after this many events is cut short: a
// personality never needs so many, and the board must not wait forever.
constexpr int kMostEventsPerTurn = 120;
}  // namespace

namespace {
// The memory is reset with `seed` only when it last served another personality kind, so a seat
// that keeps its kind keeps what it learned.
SeatMemory& SatDown(SeatMemory& memory, PersonalityKind kind, std::uint64_t seed) {
    if (memory.kind != PersonalityName(kind)) memory.Reset(PersonalityName(kind), seed);
    return memory;
}
}  // namespace

ComputerPlayer::ComputerPlayer(PersonalityKind kind, Seat seat, SeatMemory& memory, std::uint64_t seed)
    : kind_(kind), seat_(seat), personality_(Personality::Make(kind, seat, SatDown(memory, kind, seed))) {}

void ComputerPlayer::BeginTurn() {
    errands_.clear();
    move_ = 0;
    inTurn_ = true;
    selected_ = false;
    planned_ = false;
    events_ = 0;
}

std::optional<InputEvent> ComputerPlayer::Next(const Screen& screen) {
    // The passive seat does not even take its turn.
    if (kind_ == PersonalityKind::Passivo) inTurn_ = false;
    if (!inTurn_) return std::nullopt;
    // Past the cap, errands are dropped and events 121 to 128 go to closing windows; event 129
    // ends the turn even if a window is still open.
    if (++events_ > kMostEventsPerTurn) {
        errands_.clear();
        if (events_ > kMostEventsPerTurn + 8) {
            inTurn_ = false;
            return std::nullopt;
        }
        return CloseTopWindow(screen);
    }
    // Selection is tried once: if the board is not taking input then, the flag still flips and no
    // click is sent.
    if (!selected_) {
        selected_ = true;
        if (screen.TakesInput("Form1")) return InputEvent::Click("Form1", "CJoG" + std::to_string(seat_.number));
    }
    if (!planned_ && screen.TakesInput("Form1")) {
        planned_ = true;
        personality_->PlanTurn(screen, errands_);
    }
    while (!errands_.empty()) {
        Errand& errand = errands_.front();
        // When the move's window is not taking input, a move returns nothing or all moves are
        // played, the errand is dropped and a window it left open is closed before the next one
        // starts.
        if (move_ < errand.size() && screen.TakesInput(errand[move_].form)) {
            const Move& move = errand[move_++];
            if (auto event = move.event(screen)) return event;
        }
        // Done, refused (its window did not come up) or given up.
        errands_.pop_front();
        move_ = 0;
        if (auto close = CloseTopWindow(screen)) return close;
    }
    if (auto close = CloseTopWindow(screen)) return close;
    inTurn_ = false;
    return std::nullopt;
}

std::optional<InputEvent> CloseTopWindow(const Screen& screen) {
    const std::string top = screen.Top();
    if (top.empty() || top == "Form1") return std::nullopt;
    const std::string button = screen.CloseButton(top);
    if (!button.empty()) return InputEvent::Click(top, button);
    return InputEvent::Key(top, 27);
}

std::optional<InputEvent> ComputerPlayer::Bid(const Screen& screen) {
    if (!screen.TakesInput("Form1") || !personality_->WantsToBid(screen)) return std::nullopt;
    // Seat n bids with Command(9 + n), so seat 2 clicks Command11.
    return InputEvent::Click("Form1", "Command" + std::to_string(9 + seat_.number));
}

void ComputerPlayer::Saw(const ShownBox& box) { personality_->Saw(box); }

Answer ComputerPlayer::AnswerBox(const ShownBox& box) {
    // A box with only OK needs no decision; the personality answers the others.
    if (box.buttons == Buttons::Ok) return Answer::Ok;
    return personality_->AnswerBox(box);
}

}  // namespace korval
