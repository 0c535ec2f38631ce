#include "room/room.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <limits>
#include <thread>

#include "core/board_flags.h"
#include "core/key_codes.h"
#include "players/computer_player.h"
#include "players/screen.h"
#include "players/start_screen_events.h"
#include "room/floor.h"
#include "room/form_state.h"
#include "room/room_autosave.h"
#include "ui/recorder.h"
#include "ui/saved_games.h"
#include "ui/words.h"

namespace korval {

namespace {

// Thrown where the room's thread waits, to leave every handler when the room stops.
struct RoomStopped {};

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// Computer seats bid once a second while the auction counts down.
constexpr std::int64_t kBidEvery = 1000;

// The answer Escape gives a box.
Answer EscapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Ok;
}

std::optional<PersonalityKind> ComputerKind(const protocol::SeatSpec& spec) {
    if (spec.kind != protocol::SeatSpec::Kind::Computer) return std::nullopt;
    std::string name = spec.personality;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto kind = PersonalityByName(name)) return kind;
    return PersonalityKind::Cauteloso;
}

// The personality the player buttons give seat `p`, none for a person.
std::optional<PersonalityKind> SeatKind(const GameState& s, int p) { return PersonalityByTag(s.ComputerSeat[p].Text()); }

// Each computer seat draws from a generator seeded from the game's.
std::uint64_t SeatSeed(std::uint64_t seed, int seat) { return seed * 31 + static_cast<std::uint64_t>(seat); }

class RealRoomClock final : public RoomClock {
public:
    std::int64_t Now() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

std::shared_ptr<RoomClock> RealClock() {
    static const auto clock = std::make_shared<RealRoomClock>();
    return clock;
}

void ManualClock::Advance(std::int64_t ms) {
    now_ += ms;
    std::vector<std::function<void()>> wake;
    {
        std::lock_guard lock(mutex_);
        for (auto& [room, moved] : rooms_) wake.push_back(moved);
    }
    for (auto& moved : wake) moved();
}

void ManualClock::Listen(const void* room, std::function<void()> moved) {
    std::lock_guard lock(mutex_);
    rooms_[room] = std::move(moved);
}

void ManualClock::Forget(const void* room) {
    std::lock_guard lock(mutex_);
    rooms_.erase(room);
}

struct Room::Impl final : Renderer {
    // --- what the room was made with ---
    RoomOptions options;
    std::shared_ptr<RoomClock> clock;
    std::array<bool, 4> person{};  // by seat: a person plays it
    std::uint64_t seed = 0;
    std::unique_ptr<Session> session;
    Recorder recorder;
    std::unique_ptr<RoomAutosave> autosave;

    // --- shared with other threads, under `mutex` ---
    struct Item {
        enum class Kind { Join, Leave, Post, Task } kind = Kind::Post;
        std::shared_ptr<RoomClient> client;
        int seat = 0;
        protocol::Event event;
        std::function<void()> task;
    };
    std::mutex mutex;
    std::condition_variable wake, settled;
    std::deque<Item> inbox;
    bool stopping = false;
    bool waiting = false;  // the room waits with nothing due now
    bool moved = false;    // a manual clock moved
    bool exited = false;
    bool started = false;
    std::atomic<bool> finished{false};
    std::thread thread;

    // --- the room's thread only ---
    std::array<std::shared_ptr<RoomClient>, 4> seats;  // 1 to 3
    std::vector<std::shared_ptr<RoomClient>> spectators;
    std::array<std::int64_t, 4> awaySince{};
    std::array<bool, 4> asked{};  // asked for the pregão
    std::deque<InputEvent> setupQueue;
    bool starting = false;
    std::string said;  // the last box while starting
    int depth = 0;
    FormsShot shot;
    protocol::TableState table;
    std::optional<protocol::Box> box;
    std::optional<Answer> boxAnswer;
    bool menuShown = false;
    struct InFlight {
        std::shared_ptr<RoomClient> client;
        std::uint64_t seq = 0;
        bool replied = false;
    };
    std::vector<InFlight> inFlight;
    std::map<std::string, std::int64_t> timers;  // "FORM.CONTROL" -> when it ticks next
    std::array<std::unique_ptr<ComputerPlayer>, 4> players;
    std::deque<int> queue;  // computer seats still to play this round
    int turnSeat = 0;
    bool computersRunning = false;
    std::int64_t nextComputerStep = kNever;
    std::int64_t nextBids = kNever;

    Impl(RoomOptions o, std::uint64_t s)
        : options(std::move(o)),
          clock(options.clock ? options.clock : RealClock()),
          seed(s),
          session(std::make_unique<Session>(*this)),
          recorder("", s) {
        if (!options.autosavePath.empty()) autosave = std::make_unique<RoomAutosave>(options.autosavePath);
        for (int p = 1; p <= 3; ++p) awaySince[static_cast<std::size_t>(p)] = clock->Now();
        clock->Listen(this, [this] {
            std::lock_guard lock(mutex);
            moved = true;
            wake.notify_all();
        });
    }

    ~Impl() override { clock->Forget(this); }

    // ---------------------------------------------------------------- sending

    void Send(const std::shared_ptr<RoomClient>& client, const protocol::ServerMessage& m) {
        if (client) client->Deliver(protocol::Encode(m));
    }
    void SendAll(const protocol::ServerMessage& m) {
        const std::string text = protocol::Encode(m);
        for (int p = 1; p <= 3; ++p)
            if (seats[static_cast<std::size_t>(p)]) seats[static_cast<std::size_t>(p)]->Deliver(text);
        for (auto& s : spectators) s->Deliver(text);
    }

    std::string SeatName(int p) const {
        if (p < 1 || p > 3) return {};
        std::string name = session->game.s.PlayerNames[p];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        return name;
    }

    protocol::TableState Table() const {
        protocol::TableState t;
        const GameState& s = session->game.s;
        for (int p = 1; p <= 3; ++p) {
            auto& seat = t.seats[static_cast<std::size_t>(p - 1)];
            seat.name = s.IsInGame(p) ? SeatName(p) : std::string();
            seat.computer = players[static_cast<std::size_t>(p)] != nullptr;
            seat.connected = seats[static_cast<std::size_t>(p)] != nullptr;
            seat.asked = asked[static_cast<std::size_t>(p)];
        }
        t.floor = s.CurrentPlayer >= 1 && s.CurrentPlayer <= 3 ? s.CurrentPlayer : 0;
        return t;
    }

    // Sends what changed on the forms and at the table since the last time.
    void Broadcast() {
        FormsShot now = ShootOpenForms(*session, &shot);
        protocol::Changes changes;
        changes.forms = ChangesJson(shot, now);
        const protocol::TableState t = Table();
        if (!(t == table)) changes.table = t;
        shot = std::move(now);
        table = t;
        if (changes.forms != "[]" || changes.table) SendAll(changes);
        const bool menu = session->MenuForm() != nullptr;
        if (menu != menuShown) {
            menuShown = menu;
            if (!menu) SendAll(protocol::MenuClosed{});
        }
    }

    protocol::Welcome WelcomeFor(int seat) {
        protocol::Welcome w;
        w.seat = seat;
        w.table = table;
        w.forms = FormsJson(shot);
        w.box = box;
        if (Form* form = session->MenuForm()) {
            w.menuForm = form->Name();
            w.menuItems = session->MenuItems();
        }
        w.music = session->Music();
        return w;
    }

    // ---------------------------------------------------------------- waiting

    // When the next thing falls due: a timer's tick, a computer seat's next
    // event or bids, the answer of a question whose seat is away.
    std::int64_t NextDue() {
        std::int64_t due = kNever;
        if (box) {
            // The game's clock stands still while a question waits.
            const int p = box->seat;
            if (p >= 1 && p <= 3 && !seats[static_cast<std::size_t>(p)])
                due = std::min(due, awaySince[static_cast<std::size_t>(p)] + options.awayAnswerMs);
            return due;
        }
        std::map<std::string, std::int64_t> running;
        for (Form* form : session->OpenForms()) {
            if (!form->visible) continue;
            for (const auto& c : form->Controls()) {
                if (c->kind != ControlKind::Timer || !c->f->enabled || c->interval <= 0) continue;
                const std::string key = form->Name() + "." + c->name;
                auto at = timers.find(key);
                running[key] = at != timers.end() ? at->second : clock->Now() + c->interval;
            }
        }
        timers = std::move(running);
        for (const auto& [key, at] : timers) due = std::min(due, at);
        if (computersRunning) due = std::min(due, nextComputerStep);
        if (AnyComputerBids()) {
            if (nextBids == kNever) nextBids = clock->Now() + kBidEvery;
            due = std::min(due, nextBids);
        } else {
            nextBids = kNever;
        }
        return due;
    }

    // Waits for the next thing to do and does it.
    void Step() {
        if (!setupQueue.empty()) {
            const InputEvent e = setupQueue.front();
            setupQueue.pop_front();
            Apply(0, e, nullptr, 0);
            return;
        }
        const std::int64_t due = NextDue();
        std::optional<Item> item;
        {
            std::unique_lock lock(mutex);
            for (;;) {
                if (stopping) throw RoomStopped{};
                if (!inbox.empty()) {
                    item = std::move(inbox.front());
                    inbox.pop_front();
                    break;
                }
                const std::int64_t now = clock->Now();
                if (now >= due) break;
                waiting = true;
                settled.notify_all();
                if (clock->Manual()) {
                    wake.wait(lock, [this] { return stopping || moved || !inbox.empty(); });
                    moved = false;
                } else {
                    wake.wait_for(lock, std::chrono::milliseconds(std::min<std::int64_t>(due - now, 60000)));
                }
                waiting = false;
            }
        }
        if (item) Handle(*item);
        else RunDue();
    }

    void RunDue() {
        const std::int64_t now = clock->Now();
        if (box) {
            const int p = box->seat;
            if (p >= 1 && p <= 3 && !seats[static_cast<std::size_t>(p)] &&
                now >= awaySince[static_cast<std::size_t>(p)] + options.awayAnswerMs)
                boxAnswer = EscapeAnswer(box->buttons);
            return;
        }
        for (auto& [key, at] : timers) {
            if (at > now) continue;
            const auto dot = key.find('.');
            const std::string form = key.substr(0, dot), control = key.substr(dot + 1);
            at = now + std::max(1, session->FindOpen(form) ? (*session->FindOpen(form))[control].interval : 1000);
            Apply(0, InputEvent::Tick(form, control), nullptr, 0);
            return;
        }
        if (computersRunning && now >= nextComputerStep) {
            ComputerStep();
            return;
        }
        if (nextBids != kNever && now >= nextBids) {
            nextBids = now + kBidEvery;
            ComputerBids();
        }
    }

    // ---------------------------------------------------------------- input

    void Handle(Item& item) {
        switch (item.kind) {
            case Item::Kind::Join: return Joined(item.seat, item.client);
            case Item::Kind::Leave: return Left(item.client);
            case Item::Kind::Task: return item.task();
            case Item::Kind::Post: return Posted(item.client, item.event);
        }
    }

    int SeatOf(const std::shared_ptr<RoomClient>& client) const {
        for (int p = 1; p <= 3; ++p)
            if (seats[static_cast<std::size_t>(p)] == client) return p;
        return 0;
    }

    void Joined(int seat, const std::shared_ptr<RoomClient>& client) {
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

    void Left(const std::shared_ptr<RoomClient>& client) {
        if (const int p = SeatOf(client)) {
            seats[static_cast<std::size_t>(p)].reset();
            awaySince[static_cast<std::size_t>(p)] = clock->Now();
        }
        spectators.erase(std::remove(spectators.begin(), spectators.end(), client), spectators.end());
        Broadcast();
        // A seat gone does not hold the pregão up.
        if (BoardIdle() && !computersRunning && Agreed()) RunAgreedPregao(0, InputEvent::Click("Form1", "Command7"));
    }

    void Reply(const std::shared_ptr<RoomClient>& client, std::uint64_t seq, protocol::Reply::Status status,
               std::string reason = {}) {
        protocol::Reply r;
        r.seq = seq;
        r.status = status;
        r.reason = std::move(reason);
        Send(client, r);
    }
    void Refuse(const std::shared_ptr<RoomClient>& client, std::uint64_t seq, const std::string& reason) {
        Reply(client, seq, protocol::Reply::Status::Refused, reason);
    }

    // The board alone, or beside a window the game goes on beside, with no
    // question open and no computer seat playing: anyone may take the floor.
    bool BoardIdle() const { return !box && BoardInPlay(*session) && !session->MenuForm(); }

    std::string PlayingNow() const {
        int p = session->game.s.CurrentPlayer;
        if (computersRunning) p = turnSeat ? turnSeat : !queue.empty() ? queue.front() : p;
        const std::string name = SeatName(p);
        return (name.empty() ? std::string("Outro jogador") : name) + " está jogando.";
    }

    void Posted(const std::shared_ptr<RoomClient>& client, const protocol::Event& posted) {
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
        if (e.kind == InputKind::Answer) {
            if (!box || box->seat != seat) return Refuse(client, seq, "Nenhuma pergunta espera sua resposta.");
            boxAnswer = box->buttons == Buttons::Ok ? Answer::Ok
                        : box->buttons == Buttons::YesNo && e.answer == Answer::Cancel ? Answer::No
                                                                                      : e.answer;
            return Reply(client, seq, protocol::Reply::Status::Applied);
        }
        if (box) return Refuse(client, seq, SeatName(box->seat) + " está respondendo uma pergunta.");
        if (computersRunning) return Refuse(client, seq, PlayingNow());
        const MaySend may = WhoMaySend(e, session->game.s);
        const int floor = session->game.s.CurrentPlayer;
        switch (may.who) {
            case MaySend::Who::Room: return Refuse(client, seq, "Esse evento é da sala.");
            case MaySend::Who::Seat:
                if (may.seat != seat) return Refuse(client, seq, "Esse comando é de " + SeatName(may.seat) + ".");
                return Apply(seat, e, client, seq);
            case MaySend::Who::FloorOnly:
                if (seat != floor) return Reply(client, seq, protocol::Reply::Status::Ignored);
                return Apply(seat, e, client, seq);
            case MaySend::Who::Pregao:
                if (!BoardIdle()) return Apply(seat, e, client, seq);
                return AskForPregao(seat, e, client, seq);
            case MaySend::Who::Floor: break;
        }
        if (seat != floor) {
            if (!BoardIdle()) return Refuse(client, seq, PlayingNow());
            // The seat takes the floor first, as its player button would.
            Apply(seat, InputEvent::Click("Form1", "CJoG" + std::to_string(seat)), nullptr, 0);
            if (session->game.s.CurrentPlayer != seat) return Refuse(client, seq, "Seu jogador não pode jogar agora.");
        }
        Apply(seat, e, client, seq);
    }

    // ---------------------------------------------------------------- the agreed pregão

    bool Agreed() const {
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

    void AskForPregao(int seat, const InputEvent& e, const std::shared_ptr<RoomClient>& client, std::uint64_t seq) {
        auto& mine = asked[static_cast<std::size_t>(seat)];
        mine = !mine;  // asking again withdraws
        Reply(client, seq, protocol::Reply::Status::Applied);
        Broadcast();
        if (Agreed()) RunAgreedPregao(seat, e);
    }

    void RunAgreedPregao(int seat, const InputEvent& e) {
        asked = {};
        Apply(seat, e, nullptr, 0);
    }

    // ---------------------------------------------------------------- applying

    // Applies one event of `seat` (0: the room itself) and answers its client.
    void Apply(int seat, const InputEvent& e, const std::shared_ptr<RoomClient>& client, std::uint64_t seq) {
        (void)seat;
        struct Open {
            Recorder& recorder;
            bool reached = true;
            ~Open() { recorder.End(reached); }
        } open{recorder};
        recorder.Begin(e);
        inFlight.push_back({client, seq, false});
        ++depth;
        InputOutcome outcome;
        try {
            outcome = session->Apply(e);
        } catch (...) {
            --depth;
            inFlight.pop_back();
            throw;
        }
        --depth;
        open.reached = outcome.applied();
        const InFlight done = inFlight.back();
        inFlight.pop_back();
        if (depth == 0) session->Idle();
        // The action is kept before anyone hears of it: a room brought back
        // after a crash goes on from the last action its players saw.
        if (depth == 0 && !starting) Checkpoint();
        if (done.client && !done.replied)
            Reply(done.client, done.seq,
                  outcome.applied()   ? protocol::Reply::Status::Applied
                  : outcome.refused() ? protocol::Reply::Status::Refused
                                      : protocol::Reply::Status::Ignored,
                  outcome.message);
        Broadcast();
        if (depth == 0 && !starting && !computersRunning) StartComputerTurns();
    }

    // Before the room waits inside an event (a modal window, a question):
    // the events running have reached the game, and everyone sees where it stands.
    void BeforeWaiting() {
        for (InFlight& f : inFlight)
            if (f.client && !f.replied) {
                Reply(f.client, f.seq, protocol::Reply::Status::Applied);
                f.replied = true;
            }
        Broadcast();
    }

    void Checkpoint() {
        if (autosave && !(computersRunning && turnSeat) && !box) autosave->Checkpoint(*session);
    }

    // ---------------------------------------------------------------- computer seats

    void TakeSeats() {
        const GameState& s = session->game.s;
        for (int p = 1; p <= 3; ++p) {
            const auto kind = s.IsInGame(p) ? SeatKind(s, p) : std::nullopt;
            auto& player = players[static_cast<std::size_t>(p)];
            if (!kind) {
                player.reset();
                continue;
            }
            if (player && player->Kind() == *kind) continue;
            player = std::make_unique<ComputerPlayer>(*kind, Seat{p, s.DifficultyLevel},
                                                      session->game.computers.seats[p], SeatSeed(seed, p));
        }
    }

    bool WaitsForAPerson() const {
        const auto& open = session->OpenForms();
        return std::any_of(open.begin(), open.end(),
                           [](const Form* f) { return f->Name() == "FViToRia" || f->Name() == "frmAbout"; });
    }

    // After each pregão every computer seat in the game plays its turn, in
    // seat order, one event every moment; the game keeps which have played.
    void StartComputerTurns() {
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

    void ComputerStep() {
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

    void FinishComputerTurns() {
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

    bool AnyComputerBids() const {
        const GameState& s = session->game.s;
        if (!session->FindOpen("Form1") || !AuctionRunning(s)) return false;
        for (int p = 1; p <= 3; ++p)
            if (players[static_cast<std::size_t>(p)] && s.IsInGame(p)) return true;
        return false;
    }

    void ComputerBids() {
        const GameState& s = session->game.s;
        for (int p = 1; p <= 3 && AuctionRunning(s); ++p) {
            auto& player = players[static_cast<std::size_t>(p)];
            if (!player || !s.IsInGame(p)) continue;
            if (auto bid = player->Bid(Screen(*session))) Apply(p, *bid, nullptr, 0);
        }
    }

    // ---------------------------------------------------------------- Renderer

    void RunModal(Form& form) override {
        BeforeWaiting();
        while (form.visible) Step();
    }

    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override {
        const ShownBox shown{icon, buttons, title, text};
        for (auto& p : players)
            if (p) p->Saw(shown);
        if (starting) {
            said = text;
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
        }
        const GameState& s = session->game.s;
        int asked_of = s.CurrentPlayer >= 1 && s.CurrentPlayer <= 3 ? s.CurrentPlayer : 0;
        if (computersRunning && turnSeat) asked_of = turnSeat;
        if (!asked_of || (!person[static_cast<std::size_t>(asked_of)] && !players[static_cast<std::size_t>(asked_of)]))
            for (int p = 1; p <= 3 && !asked_of; ++p)
                if (person[static_cast<std::size_t>(p)]) asked_of = p;
        protocol::Box b{icon, buttons, title, text, asked_of};
        Answer answer = EscapeAnswer(buttons);
        if (auto& player = players[static_cast<std::size_t>(asked_of)]) {
            // A computer seat's own question, answered at once; the others see it go by.
            answer = buttons == Buttons::Ok ? Answer::Ok : player->AnswerBox(shown);
            if (answer == Answer::Cancel && buttons == Buttons::YesNo) answer = Answer::No;
            BeforeWaiting();
            SendAll(b);
            SendAll(protocol::BoxClosed{});
        } else if (asked_of) {
            BeforeWaiting();
            box = b;
            boxAnswer.reset();
            SendAll(b);
            try {
                while (!boxAnswer) Step();
            } catch (...) {
                box.reset();
                throw;
            }
            answer = *boxAnswer;
            box.reset();
            SendAll(protocol::BoxClosed{});
        }
        recorder.Answered(answer);
        return answer;
    }

    void PopupMenu(Form& form, const std::vector<std::string>& items) override {
        menuShown = true;
        SendAll(protocol::Menu{form.Name(), items});
    }
    void PlayCue(const std::string& cue) override { SendAll(protocol::Cue{cue}); }
    void StartTrack(const std::string& track) override { SendAll(protocol::Music{track}); }
    void StopTrack(const std::string& /*track*/) override { SendAll(protocol::Music{}); }
    // The help is each client's own.
    bool OpenHelp(const std::string&) override { return true; }

    // ---------------------------------------------------------------- the thread

    void Run(const std::function<void()>& begin) {
        try {
            begin();
            Started();
            for (;;) Step();
        } catch (const ProgramEnded&) {
            Broadcast();
            Checkpoint();
            if (autosave) autosave->Finish(*session);
            SendAll(protocol::Ended{});
            finished = true;
        } catch (const RoomStopped&) {
        }
        Started();
        std::deque<Item> left;
        {
            std::lock_guard lock(mutex);
            exited = true;
            left.swap(inbox);
            settled.notify_all();
        }
        // Whoever waits for a look at the game gets it; nothing else runs now.
        for (Item& item : left)
            if (item.kind == Item::Kind::Task) item.task();
    }

    // The game is on the board (or the room ended before): what the room
    // was made with is settled.
    void Started() {
        std::lock_guard lock(mutex);
        started = true;
        settled.notify_all();
    }
    void WaitUntilStarted() {
        std::unique_lock lock(mutex);
        settled.wait(lock, [this] { return started; });
    }

    void Push(Item item) {
        {
            std::lock_guard lock(mutex);
            if (exited) return;
            inbox.push_back(std::move(item));
        }
        wake.notify_all();
    }
};

Room::Room(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Room::Room(const protocol::Create& setup, RoomOptions options, std::uint64_t seed)
    : impl_(std::make_unique<Impl>(std::move(options), seed)) {
    Impl& r = *impl_;
    std::vector<SeatAtStart> seats;
    for (int p = 1; p <= 3; ++p) {
        const protocol::SeatSpec& spec = setup.seats[static_cast<std::size_t>(p - 1)];
        SeatAtStart seat;
        seat.computer = ComputerKind(spec);
        seat.name = spec.name;
        if (seat.computer && seat.name.empty()) seat.name = ProposedName(*seat.computer) + " " + std::to_string(p);
        if (spec.kind == protocol::SeatSpec::Kind::Empty) seat.name.clear();
        r.person[static_cast<std::size_t>(p)] = spec.kind == protocol::SeatSpec::Kind::Person && !seat.name.empty();
        seats.push_back(seat);
    }
    const int level = setup.level;
    r.thread = std::thread([&r, seats, level] {
        r.Run([&r, seats, level] {
            r.session->game.random.Seed(r.seed);
            r.starting = true;
            r.session->Start();
            for (const InputEvent& e : StartScreenEvents(seats, level)) r.setupQueue.push_back(e);
            while (!r.setupQueue.empty()) r.Step();
            r.starting = false;
            // A seat whose name the start screen did not take plays no part.
            for (int p = 1; p <= 3; ++p) r.person[static_cast<std::size_t>(p)] &= r.session->game.s.IsInGame(p);
            r.TakeSeats();
            r.Broadcast();
            r.Checkpoint();
            r.StartComputerTurns();
        });
    });
    r.WaitUntilStarted();
}

std::unique_ptr<Room> Room::Resume(const std::string& savedGame, RoomOptions options, std::string* why) {
    auto impl = std::make_unique<Impl>(std::move(options), 0);
    Impl& r = *impl;
    // The saved game is opened here, before the room's thread starts; a
    // refused one says why in the box it raises.
    r.starting = true;
    r.session->Start();
    if (!OpenSavedGameText(*r.session, savedGame, "sala")) {
        if (why) *why = r.said.empty() ? std::string("jogo salvo recusado") : r.said;
        return nullptr;
    }
    r.seed = r.session->game.random.SeedValue();
    r.starting = false;
    const GameState& s = r.session->game.s;
    for (int p = 1; p <= 3; ++p)
        r.person[static_cast<std::size_t>(p)] = s.IsInGame(p) && !SeatKind(s, p);
    r.recorder = Recorder("", r.seed);
    r.TakeSeats();
    auto room = std::unique_ptr<Room>(new Room(std::move(impl)));
    room->impl_->thread = std::thread([&r] {
        r.Run([&r] {
            r.Broadcast();
            r.StartComputerTurns();
        });
    });
    return room;
}

Room::~Room() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool Room::PersonSeat(int seat) const { return seat >= 1 && seat <= 3 && impl_->person[static_cast<std::size_t>(seat)]; }

void Room::Join(int seat, std::shared_ptr<RoomClient> client) {
    Impl::Item item;
    item.kind = Impl::Item::Kind::Join;
    item.seat = seat >= 1 && seat <= 3 ? seat : 0;
    item.client = std::move(client);
    impl_->Push(std::move(item));
}

void Room::Leave(const std::shared_ptr<RoomClient>& client) {
    Impl::Item item;
    item.kind = Impl::Item::Kind::Leave;
    item.client = client;
    impl_->Push(std::move(item));
}

void Room::Post(const std::shared_ptr<RoomClient>& client, const protocol::Event& event) {
    Impl::Item item;
    item.kind = Impl::Item::Kind::Post;
    item.client = client;
    item.event = event;
    impl_->Push(std::move(item));
}

bool Room::Finished() const { return impl_->finished; }

void Room::Settle() {
    std::unique_lock lock(impl_->mutex);
    impl_->settled.wait(lock, [this] { return impl_->exited || (impl_->waiting && !impl_->moved && impl_->inbox.empty()); });
}

void Room::Inspect(const std::function<void(Session&)>& look) {
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    Impl::Item item;
    item.kind = Impl::Item::Kind::Task;
    item.task = [this, &look, done] {
        look(*impl_->session);
        done->set_value();
    };
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->exited) {
            look(*impl_->session);  // the thread is over: nothing else touches the session
            return;
        }
        impl_->inbox.push_back(std::move(item));
    }
    impl_->wake.notify_all();
    future.wait();
}

std::string Room::Recording() {
    std::string script;
    Inspect([&](Session&) { script = impl_->recorder.Script(); });
    return script;
}

}  // namespace korval
