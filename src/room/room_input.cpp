/*
 * Runs on the room's thread and handles what other threads push into the inbox. Joins and leaves
 * change the seats, tasks run with the session marked as moved, and posted lines are parsed and
 * checked against who may send them before they reach the game through Apply. Apply wraps the
 * session's own Apply with the recorder, a pending-reply record and a depth count. An event can
 * run more events while it waits inside a modal window, so the outermost level alone goes idle,
 * checkpoints, keeps the recording and starts the computer seats' turns. The agreed pregão
 * collects toggles from the connected person seats in the game and runs the event once every one
 * of them has asked.
 */
#include "room/room_impl.h"

#include "room/floor.h"
#include "ui/saved_games.h"
#include "ui/words.h"

namespace korval {

// --- input ---

void Room::Impl::Handle(Item& item) {
    // Joins and leaves change the table alone; a task may touch the session, so it sets sessionRan
    // and the next Broadcast takes a fresh shot of the forms.
    switch (item.kind) {
        case Item::Kind::Join: return Joined(item.seat, item.client);
        case Item::Kind::Leave: return Left(item.client);
        case Item::Kind::Task:
            sessionRan = true;
            return item.task();
        case Item::Kind::Post: return Posted(item.client, item.event);
    }
}

// Searches seats 1 to 3 only; 0 means a spectator or a client holding no seat.
int Room::Impl::SeatOf(const std::shared_ptr<RoomClient>& client) const {
    for (int p = 1; p <= 3; ++p)
        if (seats[static_cast<std::size_t>(p)] == client) return p;
    return 0;
}

// A seat outside 1 to 3 makes the client a spectator. A different client on a taken seat closes
// the older one, while the same client joining again just keeps its place. The welcome carries the
// table as last broadcast, and the Broadcast after it sends the new client's arrival to everyone,
// this client included.
void Room::Impl::Joined(int seat, const std::shared_ptr<RoomClient>& client) {
    if (seat >= 1 && seat <= 3) {
        auto& place = seats[static_cast<std::size_t>(seat)];
        if (place && place != client) place->Close("Este lugar foi aberto em outro aparelho.");
        place = client;
    } else {
        spectators.push_back(client);
    }
    Send(client, WelcomeFor(seat));
    Broadcast();
}

// awaySince starts counting for the seat now left empty. The spectator list is cleaned too, which
// does nothing when the client held a seat.
void Room::Impl::Left(const std::shared_ptr<RoomClient>& client) {
    if (const int p = SeatOf(client)) {
        seats[static_cast<std::size_t>(p)].reset();
        awaySince[static_cast<std::size_t>(p)] = clock->Now();
    }
    spectators.erase(std::remove(spectators.begin(), spectators.end(), client), spectators.end());
    Broadcast();
    // A seat gone does not hold the pregão up.
    if (BoardIdle() && !turns.Running() && Agreed()) RunAgreedPregao(0, InputEvent::Click("Form1", "Command7"));
}

void Room::Impl::Reply(const std::shared_ptr<RoomClient>& client, std::uint64_t seq, protocol::Reply::Status status,
                       std::string reason) {
    protocol::Reply r;
    r.seq = seq;
    r.status = status;
    r.reason = std::move(reason);
    Send(client, r);
}

void Room::Impl::Refuse(const std::shared_ptr<RoomClient>& client, std::uint64_t seq, const std::string& reason) {
    Reply(client, seq, protocol::Reply::Status::Refused, reason);
}

// During the computer seats' round the seat named is the one the turn loop is playing, not
// CurrentPlayer; a seat with no name reads "Outro jogador".
std::string Room::Impl::PlayingNow() const {
    int p = session->game.s.CurrentPlayer;
    if (turns.Running() && turns.Playing()) p = turns.Playing();
    const std::string name = SeatName(p);
    return (name.empty() ? std::string("Outro jogador") : name) + " está jogando.";
}

// The checks run in this order: spectator, syntax, clock ticks, answers, an open question, the
// computer round, then who owns the event.
void Room::Impl::Posted(const std::shared_ptr<RoomClient>& client, const protocol::Event& posted) {
    const int seat = SeatOf(client);
    const std::uint64_t seq = posted.seq;
    if (!seat) return Refuse(client, seq, "Quem assiste não joga.");
    InputEvent e;
    try {
        e = ParseInput(posted.line);
    } catch (const ScriptSyntaxError& x) {
        return Refuse(client, seq, x.what());
    }
    if (e.kind == InputKind::Tick) return Refuse(client, seq, "O relógio é da sala.");
    // An answer goes through only from the seat the open box waits on. An Ok box always gets Ok,
    // Cancel on a YesNo box becomes No (for example, a client sending Cancel to a yes/no question
    // answers No), and any other answer passes as sent.
    if (e.kind == InputKind::Answer) {
        if (!box || box->seat != seat) return Refuse(client, seq, "Nenhuma pergunta espera sua resposta.");
        boxAnswer = box->buttons == Buttons::Ok                                    ? Answer::Ok
                    : box->buttons == Buttons::YesNo && e.answer == Answer::Cancel ? Answer::No
                                                                                   : e.answer;
        return Reply(client, seq, protocol::Reply::Status::Applied);
    }
    // While a question is open only its answer goes through.
    if (box) return Refuse(client, seq, SeatName(box->seat) + " está respondendo uma pergunta.");
    if (turns.Running()) return Refuse(client, seq, PlayingNow());
    const MaySend may = WhoMaySend(e, session->game.s);
    const int floor = session->game.s.CurrentPlayer;
    switch (may.who) {
        case MaySend::Who::Room: return Refuse(client, seq, "Esse evento é da sala.");
        case MaySend::Who::Seat:
            if (may.seat != seat) {
                const std::string owner = SeatName(may.seat);
                return Refuse(client, seq,
                              owner.empty() ? "Esse comando é do lugar " + std::to_string(may.seat) + "."
                                            : "Esse comando é de " + owner + ".");
            }
            return Apply(seat, e, client, seq);
        case MaySend::Who::FloorOnly:
            // An event for the floor alone, sent from another seat, is ignored rather than
            // refused.
            if (seat != floor) return Reply(client, seq, protocol::Reply::Status::Ignored);
            return Apply(seat, e, client, seq);
        case MaySend::Who::Pregao:
            // Outside the idle board the pregão event is applied at once; on the idle board it
            // counts as this seat's vote.
            if (!BoardIdle()) return Apply(seat, e, client, seq);
            return AskForPregao(seat, e, client, seq);
        case MaySend::Who::Floor: break;
    }
    // A seat without the floor may take it only on the idle board. It clicks its own player button
    // first (seat 2 clicks "CJoG2"), and it is refused if the floor still is not its own
    // afterwards.
    if (seat != floor) {
        if (!BoardIdle()) return Refuse(client, seq, PlayingNow());
        // The seat takes the floor first, as its player button would.
        Apply(seat, InputEvent::Click("Form1", "CJoG" + std::to_string(seat)), nullptr, 0);
        if (session->game.s.CurrentPlayer != seat) return Refuse(client, seq, "Seu jogador não pode jogar agora.");
    }
    Apply(seat, e, client, seq);
}

// --- the agreed pregão ---

bool Room::Impl::Agreed() const {
    // True only when at least one person seat is in the game and connected and every such seat has
    // asked. Computer, absent and empty seats are skipped: with persons connected at seats 1 and
    // 3, where 1 asked and 3 did not, the answer is false.
    const GameState& s = session->game.s;
    bool anyone = false;
    for (int p = 1; p <= 3; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (!person[i] || !s.IsInGame(p) || !seats[i]) continue;
        if (!asked[i]) return false;
        anyone = true;
    }
    return anyone;
}

void Room::Impl::AskForPregao(int seat, const InputEvent& e, const std::shared_ptr<RoomClient>& client,
                              std::uint64_t seq) {
    auto& mine = asked[static_cast<std::size_t>(seat)];
    mine = !mine;  // asking again withdraws
    Reply(client, seq, protocol::Reply::Status::Applied);
    Broadcast();
    if (Agreed()) RunAgreedPregao(seat, e);
}

// The requests are cleared before the event runs, so the next pregão needs a fresh agreement.
void Room::Impl::RunAgreedPregao(int seat, const InputEvent& e) {
    asked = {};
    Apply(seat, e, nullptr, 0);
}

// --- applying ---

// Applies one event of `seat` (0: the room itself) and answers its client.
void Room::Impl::Apply(int seat, const InputEvent& event, const std::shared_ptr<RoomClient>& client,
                       std::uint64_t seq) {
    InputEvent e = event;
    e.seat = seat;
    recorder.Begin(e);
    // The pending entry lets BeforeWaiting answer this client early if the event waits inside a
    // modal window; its replied flag keeps the client from getting a second answer.
    inFlight.push_back({client, seq, false});
    // depth counts the Apply calls nested inside one another, which happens when a modal window
    // opened by an event runs further events.
    ++depth;
    sessionRan = true;
    InputOutcome outcome;
    try {
        outcome = session->Apply(e);
    } catch (...) {
        --depth;
        inFlight.pop_back();
        recorder.End();
        throw;
    }
    --depth;
    // The line stays in the recording only when the event reached the game.
    recorder.End(outcome.applied());
    const InFlight done = inFlight.back();
    inFlight.pop_back();
    if (depth == 0) session->Idle();
    // The action is kept before anyone hears of it: a room brought back
    // after a crash goes on from the last action its players saw.
    if (depth == 0 && !starting) {
        Checkpoint();
        KeepRecording();
    }
    // The outcome chooses the status in this order: applied, refused, then ignored; its message
    // goes along.
    if (done.client && !done.replied)
        Reply(done.client, done.seq,
              outcome.applied()   ? protocol::Reply::Status::Applied
              : outcome.refused() ? protocol::Reply::Status::Refused
                                  : protocol::Reply::Status::Ignored,
              outcome.message);
    Broadcast();
    // After each outermost event outside startup the computer seats may begin their round, unless
    // one is already running.
    if (depth == 0 && !starting && !turns.Running()) StartComputerTurns();
}

// Before the room waits inside an event (a modal window, a question):
// the events running have reached the game, and everyone sees where it stands.
void Room::Impl::BeforeWaiting() {
    // Every event still running has reached the game, so each client that is still waiting is told
    // Applied now rather than only when the window closes.
    for (InFlight& f : inFlight)
        if (f.client && !f.replied) {
            Reply(f.client, f.seq, protocol::Reply::Status::Applied);
            f.replied = true;
        }
    Broadcast();
}

void Room::Impl::Checkpoint() {
    // A computer seat's turn is kept whole: a room brought back plays it
    // again from its start, exactly as it went.
    if (autosave && !turns.Seat() && !box) autosave->Checkpoint(*session);
}

}  // namespace korval
