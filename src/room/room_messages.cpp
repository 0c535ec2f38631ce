/*
 * Turns the room's state into messages for its clients. Send delivers to one client, and SendAll
 * encodes once and delivers to the seated clients, then to the spectators. Broadcast compares a
 * fresh shot of the forms and the table with what was last sent and sends only the differences.
 * WelcomeFor gives a newcomer the whole picture from the same kept shot and table.
 */
#include "room/room_impl.h"

#include "ui/saved_games.h"

namespace korval {

// --- sending ---

void Room::Impl::Send(const std::shared_ptr<RoomClient>& client, const protocol::ServerMessage& m) {
    // A null client, as for the room's own events, gets nothing.
    if (client) client->Deliver(protocol::Encode(m));
}

void Room::Impl::SendAll(const protocol::ServerMessage& m) {
    const std::string text = protocol::Encode(m);
    for (int p = 1; p <= 3; ++p)
        if (seats[static_cast<std::size_t>(p)]) seats[static_cast<std::size_t>(p)]->Deliver(text);
    for (auto& s : spectators) s->Deliver(text);
}

std::string Room::Impl::SeatName(int p) const {
    if (p < 1 || p > 3) return {};
    // Trailing spaces are cut; a seat outside 1 to 3 has an empty name.
    std::string name = session->game.s.PlayerNames[p];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

protocol::TableState Room::Impl::Table() const {
    protocol::TableState t;
    const GameState& s = session->game.s;
    for (int p = 1; p <= 3; ++p) {
        // The protocol's seats count from 0, while the room's arrays are indexed by seat 1 to 3.
        auto& seat = t.seats[static_cast<std::size_t>(p - 1)];
        seat.name = s.IsInGame(p) ? SeatName(p) : std::string();
        seat.computer = SeatPersonality(s, p).has_value();
        seat.connected = seats[static_cast<std::size_t>(p)] != nullptr;
        seat.asked = asked[static_cast<std::size_t>(p)];
    }
    // The floor is 0 while CurrentPlayer is outside 1 to 3.
    t.floor = s.CurrentPlayer >= 1 && s.CurrentPlayer <= 3 ? s.CurrentPlayer : 0;
    return t;
}

// Sends what changed on the forms and at the table since the last time.
void Room::Impl::Broadcast() {
    protocol::Changes changes;
    changes.forms = "[]";
    // "[]" stands for no form changes. A shot is taken only when the session may have moved, and
    // inside an event the flag stays set for the shot that follows.
    if (sessionRan || depth > 0) {
        changes.forms = shot.Update(*session);
        // Inside an event the session goes on after this shot.
        if (depth == 0) sessionRan = false;
    }
    const protocol::TableState t = Table();
    // The table goes out only when it differs from the last one sent.
    if (!(t == table)) changes.table = t;
    table = t;
    if (changes.forms != "[]" || changes.table) SendAll(changes);
    const bool menu = session->MenuForm() != nullptr;
    // Only the menu going away sends a message here, once per change.
    if (menu != menuShown) {
        menuShown = menu;
        if (!menu) SendAll(protocol::MenuClosed{});
    }
}

protocol::Welcome Room::Impl::WelcomeFor(int seat) {
    protocol::Welcome w;
    w.seat = seat;
    w.table = table;
    w.forms = FormsJson(shot.Shot());
    w.box = box;
    if (Form* form = session->MenuForm()) {
        w.menuForm = form->Name();
        w.menuItems = session->MenuItems();
    }
    w.music = session->Music();
    return w;
}

}  // namespace korval
