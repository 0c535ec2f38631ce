// What a room and its clients say to each other over the network: one JSON
// object per WebSocket text message, each with the protocol's version and a
// type. One encoder and one parser for every message, here and nowhere else
// (docs/protocol.md describes them for the people who write clients).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/services.h"

namespace korval::protocol {

inline constexpr int kVersion = 1;
// The longest message a client may send, in bytes; a longer one is refused
// and its connection closed.
inline constexpr std::size_t kMaxClientMessage = 4096;
// The longest event line, in bytes.
inline constexpr std::size_t kMaxEventLine = 1024;
// The longest name of a seat, in characters: the start screen's name box.
inline constexpr std::size_t kMaxSeatName = 20;
// The shortest names the start screen seats: the first player's, the others'.
inline constexpr std::size_t kLeastFirstName = 3;
inline constexpr std::size_t kLeastSeatName = 4;
// Room codes and tokens: 1 to 64 characters of A-Z, a-z, 0-9, '_' and '-'.
inline constexpr std::size_t kMaxCode = 64;

// --- from a client ---

// Opens a room's seat (1 to 3) or its spectator place (0) with the token of
// its link; the first message of every connection but one that creates.
struct Join {
    std::string room;   // the room's code
    std::string token;  // the seat's or the spectator's token
    bool operator==(const Join&) const = default;
};

// One player event in its script form (`click Form1.Command4`,
// `type OPCompRa.Text1 "50"`, `answer yes`), numbered by the client.
struct Event {
    std::uint64_t seq = 0;
    std::string line;
    bool operator==(const Event&) const = default;
};

// A new room with its seats, names and level.
struct SeatChoice {
    enum class Kind { Empty, Person, Computer };
    Kind kind = Kind::Empty;
    std::string name;         // a person's name as typed on the start screen
    std::string personality;  // a computer's: "Passivo", "Cauteloso" or "Arrojado"
    bool operator==(const SeatChoice&) const = default;
};
struct Create {
    std::array<SeatChoice, 3> seats;
    int level = 35;  // a level code of the level screen (35 is Médio)
    bool operator==(const Create&) const = default;
};

using ClientMessage = std::variant<Join, Event, Create>;

// A message as the client sent it, or the reason it is refused (Portuguese,
// shown to the player): not JSON, another version, an unknown type, a field
// missing, of the wrong kind or out of range.
struct Malformed {
    std::string reason;
    bool operator==(const Malformed&) const = default;
};
std::variant<ClientMessage, Malformed> ParseClientMessage(std::string_view text);
std::string Encode(const ClientMessage& message);

// --- from the room ---

// What each seat is at: its name as on the board, whether a person or a
// computer plays it, whether its person is connected, whether it has asked
// for the pregão; plus who holds the floor (the board's current player).
struct SeatState {
    std::string name;
    bool computer = false;
    bool connected = false;
    bool asked = false;  // asked for the pregão (network games only)
    bool operator==(const SeatState&) const = default;
};
struct TableState {
    std::array<SeatState, 3> seats;
    int floor = 0;  // the seat of the board's current player, 0 for none
    bool operator==(const TableState&) const = default;
};

// A message box on show, asked of `seat` (0: shown to all, nobody answers:
// an Ok box answered by the room at once is never sent).
struct Box {
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::string title;
    std::string text;
    int seat = 0;
    bool operator==(const Box&) const = default;
};

// The first message after a Join: the seat it opened, the table, the open
// forms (bottom to top, as form-state JSON: form_state.h), the box and the
// popup menu waiting, if any, and the music playing.
struct Welcome {
    int seat = 0;  // 0: a spectator
    TableState table;
    std::string forms;  // a JSON array, form_state.h's FormsJson (embedded as it is)
    std::optional<Box> box;
    std::optional<std::string> menuForm;
    std::vector<std::string> menuItems;
    std::string music;
    bool operator==(const Welcome&) const = default;
};

// After every event applied (by anyone, or by the room's clock): the forms
// that opened, closed or changed, and the table when it changed.
struct Changes {
    std::string forms;  // a JSON array of form changes, form_state.h's ChangesJson
    std::optional<TableState> table;
    bool operator==(const Changes&) const = default;
};

// The answer to one of the client's own events.
struct Reply {
    enum class Status { Applied, Ignored, Refused };
    std::uint64_t seq = 0;
    Status status = Status::Applied;
    std::string reason;  // why it was refused, in Portuguese
    bool operator==(const Reply&) const = default;
};

struct BoxClosed {
    bool operator==(const BoxClosed&) const = default;
};
struct Menu {
    std::string form;
    std::vector<std::string> items;  // the items offered; the form's menu layout greys the others
    bool operator==(const Menu&) const = default;
};
struct MenuClosed {
    bool operator==(const MenuClosed&) const = default;
};
struct Cue {
    std::string name;
    bool operator==(const Cue&) const = default;
};
struct Music {
    std::string track;  // empty: silence
    bool operator==(const Music&) const = default;
};
// A short line for one client: "Ana está jogando."
struct Notice {
    std::string text;
    bool operator==(const Notice&) const = default;
};
// The answer to a Create: the room's code and the token of each person seat
// (empty for a computer or an empty seat) and of the spectators.
struct Created {
    std::string room;
    std::array<std::string, 3> tokens;
    std::string spectator;
    bool operator==(const Created&) const = default;
};
// The connection is refused or closed, with the reason.
struct Error {
    std::string reason;
    bool operator==(const Error&) const = default;
};
// The game is over and the room closes.
struct Ended {
    bool operator==(const Ended&) const = default;
};

using ServerMessage = std::variant<Welcome, Changes, Reply, Box, BoxClosed, Menu, MenuClosed, Cue, Music, Notice,
                                   Created, Error, Ended>;

std::string Encode(const ServerMessage& message);
std::variant<ServerMessage, Malformed> ParseServerMessage(std::string_view text);

}  // namespace korval::protocol
