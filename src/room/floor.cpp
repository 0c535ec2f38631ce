#include "room/floor.h"

#include "core/board_flags.h"
#include "core/key_codes.h"

namespace korval {

namespace {

using Who = MaySend::Who;

// The board's keys that belong to one seat: its player key always, its bid
// keys while the auction counts down (else they are letters of the codes).
struct SeatKey {
    int code;
    int seat;
    bool auctionOnly;
};
constexpr SeatKey kSeatKeys[] = {
    {key::Digit1, 1, false}, {key::Numpad1, 1, false}, {key::Digit2, 2, false}, {key::Numpad2, 2, false},
    {key::Digit3, 3, false}, {key::Numpad3, 3, false}, {key::A, 1, true},       {key::Z, 1, true},
    {key::G, 2, true},       {key::X, 2, true},        {key::C, 3, true},       {key::L, 3, true},
};
constexpr int kPregaoKeys[] = {key::P, key::Add, key::Equals};

// The board's buttons that belong to one seat: its player button and its bid
// button.
struct SeatButton {
    const char* control;
    int seat;
};
constexpr SeatButton kSeatButtons[] = {
    {"CJoG1", 1}, {"CJoG2", 2}, {"CJoG3", 3}, {"Command10", 1}, {"Command11", 2}, {"Command12", 3},
};
constexpr const char* kPregaoButton = "Command7";

MaySend OnTheBoard(const InputEvent& e, bool auction) {
    // The board's close means "stop for now" at a computer; in a room the
    // game goes on for the others, so only the room stops it.
    if (e.kind == InputKind::CloseWindow) return {Who::Room};
    if (e.kind == InputKind::Click) {
        for (const SeatButton& b : kSeatButtons)
            if (e.control == b.control) return {Who::Seat, b.seat};
        if (e.control == kPregaoButton) return {Who::Pregao};
    }
    if (e.kind == InputKind::Key && e.control.empty()) {
        for (const SeatKey& k : kSeatKeys)
            if (e.number == k.code && (!k.auctionOnly || auction)) return {Who::Seat, k.seat};
        for (int code : kPregaoKeys)
            if (e.number == code) return {Who::Pregao};
    }
    return {Who::Floor};
}

}  // namespace

MaySend WhoMaySend(const InputEvent& e, const GameState& s) { return WhoMaySend(e, AuctionRunning(s)); }

MaySend WhoMaySend(const InputEvent& e, bool auctionRunning) {
    switch (e.kind) {
        case InputKind::Tick:
        case InputKind::Answer: return {Who::Room};
        case InputKind::Hover: return {Who::FloorOnly};
        default: break;
    }
    if (e.form == "Form1") return OnTheBoard(e, auctionRunning);
    return {Who::Floor};
}

}  // namespace korval
