/*
 * Runs one shared game without a window, on a thread of its own or as a fiber of a RoomHost. Join,
 * Leave, Post and Inspect only queue an Item in the inbox and wake the room. Run's loop takes each
 * item, timer tick or computer turn in turn through Step. The Renderer calls (MsgBox, Ask,
 * RunModal) call Step themselves until their answer or form is done, so a question waits inside
 * the rules while other items are still handled. Each completed action's recording is appended to
 * a file kept open.
 */
#include "room/room_impl.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "players/start_screen_events.h"
#include "ui/saved_games.h"

namespace korval {

namespace {

// The personality a computer seat is made with.
std::optional<PersonalityKind> ComputerKind(const protocol::SeatChoice& choice) {
    // Non-computer seats get nothing. The name is lowercased before the lookup, so "Arrojado"
    // matches as "arrojado"; an unknown or empty personality falls back to Cauteloso.
    if (choice.kind != protocol::SeatChoice::Kind::Computer) return std::nullopt;
    std::string name = choice.personality;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto kind = PersonalityByName(name)) return kind;
    return PersonalityKind::Cauteloso;
}

}  // namespace

// --- the recording ---

void Room::Impl::KeepRecording() {
    if (options.recordingPath.empty()) return;
    // Only text for completed actions is handed over; when there is none, no file is opened or
    // written.
    const std::string finished = recorder.TakeFinished();
    if (finished.empty()) return;
    // Kept open: one write for each action, not a file opened and closed.
    if (!recording) recording.reset(std::fopen(options.recordingPath.c_str(), "ab"));
    if (!recording) return;
    // Flushed after each write, so the file has every completed action even if the room later
    // stops or fails.
    std::fwrite(finished.data(), 1, finished.size(), recording.get());
    std::fflush(recording.get());
}

// The file's whole content, read at each call; Recording adds recorder.Script(), which has not
// reached the file yet.
std::string Room::Impl::RecordedSoFar() const {
    if (options.recordingPath.empty()) return {};
    std::ifstream file(options.recordingPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// --- Renderer ---

void Room::Impl::RunModal(Form& form) {
    // Steps the room (posted events, ticks, computer turns) until the form hides itself.
    sessionRan = true;
    BeforeWaiting();
    while (form.visible) Step();
    sessionRan = true;
}

// Computer seats always see the box first. When one of them answers it, the box is only shown and
// closed for everyone. Otherwise a person seat is asked, or the Escape answer stands when no seat
// is a person's.
Answer Room::Impl::MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) {
    const ShownBox shown{icon, buttons, title, text};
    // Every computer seat sees the box; one that is the current player answers it.
    const std::optional<Answer> computers = turns.AnswerFor(shown, !starting);
    // While the start screen runs or a saved game opens, nobody is asked. The text is kept in
    // `said` (Resume gives it as the refusal reason), and Ok or Yes comes back at once.
    if (starting) {
        said = text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    const GameState& s = session->game.s;
    // The board's current player, if it is a seat (1 to 3); 0 otherwise.
    int askedOf = s.CurrentPlayer >= 1 && s.CurrentPlayer <= 3 ? s.CurrentPlayer : 0;
    protocol::Box b{icon, buttons, title, text, askedOf};
    Answer answer = EscapeAnswer(buttons);
    if (computers) {
        // The others see it go by.
        answer = *computers;
        BeforeWaiting();
        SendAll(b);
        SendAll(protocol::BoxClosed{});
    } else {
        // A question nobody's turn asked (a timer's) goes to the first person.
        if (!askedOf || !person[static_cast<std::size_t>(askedOf)]) askedOf = 0;
        // The lowest-numbered person seat: with people on seats 2 and 3 only, seat 2 is asked.
        for (int p = 1; p <= 3 && !askedOf; ++p)
            if (person[static_cast<std::size_t>(p)]) askedOf = p;
        if (askedOf) answer = Ask(b, askedOf);
    }
    // Every answer, whoever gave it, is passed to the recorder alongside the events.
    recorder.Answered(answer);
    return answer;
}

// Waits for the seat's answer; the game's clock stands still meanwhile.
Answer Room::Impl::Ask(protocol::Box b, int seat) {
    // While `box` is set, NextDue and RunDue freeze the forms' timers and watch only the seat's
    // away deadline. boxAnswer comes from the seat's answer, or from RunDue's Escape answer once
    // the seat has been away for awayAnswerMs.
    b.seat = seat;
    BeforeWaiting();
    box = b;
    boxAnswer.reset();
    SendAll(b);
    try {
        while (!boxAnswer) Step();
    } catch (...) {
        // Cleared on any throw (a faulty step, RoomStopped), so no question stays marked as open
        // after the wait is left.
        box.reset();
        throw;
    }
    const Answer answer = *boxAnswer;
    box.reset();
    sessionRan = true;
    SendAll(protocol::BoxClosed{});
    return answer;
}

// Does not wait: the menu is flagged and sent to all, and the call returns to the rules at once.
void Room::Impl::PopupMenu(Form& form, const std::vector<std::string>& items) {
    sessionRan = true;
    menuShown = true;
    SendAll(protocol::Menu{form.Name(), items});
}

// --- the thread ---

void Room::Impl::Run(const std::function<void()>& begin) {
    try {
        begin();
        Started();
        for (;;) {
            // A fault in one event must not take the room (or the server)
            // down: the players see the game as it stands and go on.
            try {
                Step();
            } catch (const std::exception& fault) {
                // After a fault, the nesting depth is reset. Every event still in flight without a
                // reply is refused, so its client is not left waiting, and the game as it stands
                // is broadcast.
                sessionRan = true;
                if (session->onSkip) session->onSkip("Room.Step", fault.what());
                depth = 0;
                for (const InFlight& f : inFlight)
                    if (f.client && !f.replied) Refuse(f.client, f.seq, "O evento falhou.");
                inFlight.clear();
                Broadcast();
            }
        }
    } catch (const ProgramEnded&) {
        // The rules ended the game: a last broadcast, a checkpoint and a final autosave marked
        // finished, then Ended to every client.
        sessionRan = true;
        Broadcast();
        Checkpoint();
        if (autosave) autosave->Finish(*session);
        SendAll(protocol::Ended{});
        finished = true;
    } catch (const RoomStopped&) {
    }
    // Called again for the case where begin threw before reaching Started; WaitUntilStarted would
    // otherwise never return.
    Started();
    std::deque<Item> left;
    {
        std::lock_guard lock(mutex);
        // From here Push drops every item and Inspect runs its look directly. Queued Join, Leave
        // and Post items are dropped, but queued tasks still run, so each Inspect waiting on its
        // promise returns.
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
void Room::Impl::Started() {
    std::lock_guard lock(mutex);
    started = true;
    settled.notify_all();
}

void Room::Impl::WaitUntilStarted() {
    // With a host, the fiber only runs when the host runs it, so a blocking wait here would never
    // see `started`; RunUntil runs the fiber until then.
    if (options.host) {
        options.host->RunUntil(this, [this] {
            std::lock_guard lock(mutex);
            return started;
        });
        return;
    }
    std::unique_lock lock(mutex);
    settled.wait(lock, [this] { return started; });
}

void Room::Impl::StartLoop(std::function<void()> loop) {
    if (options.host) options.host->Start(this, std::move(loop));
    else thread = std::thread(std::move(loop));
}

void Room::Impl::WakeUp() {
    if (options.host) options.host->Wake(this);
    else wake.notify_all();
}

void Room::Impl::Push(Item item) {
    {
        std::lock_guard lock(mutex);
        // A room whose loop has exited ignores new items.
        if (exited) return;
        inbox.push_back(std::move(item));
    }
    WakeUp();
}

Room::Room(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Room::Room(const protocol::Create& setup, RoomOptions options, std::uint64_t seed)
    : impl_(std::make_unique<Impl>(std::move(options), seed)) {
    Impl& r = *impl_;
    std::vector<SeatAtStart> seats;
    // Seat p is setup.seats[p - 1]; Impl's person array is indexed by seat number, 1 to 3.
    for (int p = 1; p <= 3; ++p) {
        const protocol::SeatChoice& choice = setup.seats[static_cast<std::size_t>(p - 1)];
        SeatAtStart seat;
        seat.computer = ComputerKind(choice);
        seat.name = choice.name;
        // A computer seat left unnamed gets its personality's proposed name and its seat number,
        // e.g. seat 2 becomes ProposedName(kind) followed by " 2".
        if (seat.computer && seat.name.empty()) seat.name = ProposedName(*seat.computer) + " " + std::to_string(p);
        if (choice.kind == protocol::SeatChoice::Kind::Empty) seat.name.clear();
        // A person seat counts only with a name: a Person choice with an empty name is not a
        // person seat.
        r.person[static_cast<std::size_t>(p)] = choice.kind == protocol::SeatChoice::Kind::Person && !seat.name.empty();
        seats.push_back(seat);
    }
    const int level = setup.level;
    // seats and level are copied into the loop; r lives as long as impl_, which the destructor
    // keeps until the loop is over.
    r.StartLoop([&r, seats, level] {
        r.Run([&r, seats, level] {
            r.session->game.random.Seed(r.seed);
            // With `starting` set, MsgBox answers boxes itself, so the start screen's events need
            // nobody.
            r.starting = true;
            r.session->Start();
            for (const InputEvent& e : StartScreenEvents(seats, level)) r.setupQueue.push_back(e);
            while (!r.setupQueue.empty()) r.Step();
            r.starting = false;
            // A seat whose name the start screen did not take plays no part.
            for (int p = 1; p <= 3; ++p) r.person[static_cast<std::size_t>(p)] &= r.session->game.s.IsInGame(p);
            r.turns.TakeSeats();
            r.Broadcast();
            r.Checkpoint();
            r.StartComputerTurns();
        });
    });
    // The constructor returns only once the game is on the board, or the room ended before that.
    r.WaitUntilStarted();
}

std::unique_ptr<Room> Room::Resume(const std::string& savedGame, RoomOptions options, std::string* why) {
    // The seed passed here is replaced at once by the saved game's own, read after it opens.
    auto impl = std::make_unique<Impl>(std::move(options), 0);
    Impl& r = *impl;
    // The saved game is opened here, before the room's thread starts; a
    // refused one says why in the box it raises.
    r.starting = true;
    // Set so that any box raised while opening is answered at once, with its text kept as the
    // reason.
    r.session->Start();
    if (!OpenSavedGameText(*r.session, savedGame, "sala")) {
        if (why) *why = r.said.empty() ? std::string("jogo salvo recusado") : r.said;
        return nullptr;
    }
    r.seed = r.session->game.random.SeedValue();
    r.starting = false;
    const GameState& s = r.session->game.s;
    // People play every seat still in the game that has no computer personality.
    for (int p = 1; p <= 3; ++p) r.person[static_cast<std::size_t>(p)] = s.IsInGame(p) && !SeatPersonality(s, p);
    r.recorder = Recorder("", r.seed);
    // The game's recording goes on where it stood: its seed line is there already.
    if (!r.options.recordingPath.empty() && std::filesystem::exists(r.options.recordingPath)) r.recorder.TakeFinished();
    r.turns.TakeSeats();
    // Unlike the constructor, Resume does not wait for Started before returning the room.
    auto room = std::unique_ptr<Room>(new Room(std::move(impl)));
    r.StartLoop([&r] {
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
        // Set under the mutex, so Step's check under the same mutex sees it; Step then throws
        // RoomStopped and Run unwinds.
        impl_->stopping = true;
    }
    if (impl_->options.host) {
        // The host runs the fiber to its end.
        impl_->options.host->Finish(impl_.get());
        return;
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool Room::PersonSeat(int seat) const {
    return seat >= 1 && seat <= 3 && impl_->person[static_cast<std::size_t>(seat)];
}

void Room::Join(int seat, std::shared_ptr<RoomClient> client) {
    Impl::Item item;
    item.kind = Impl::Item::Kind::Join;
    // Any seat outside 1 to 3 opens the spectator place: 5 becomes 0.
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
    if (impl_->options.host && impl_->options.host->OnHostThread()) {
        impl_->options.host->RunUntil(impl_.get(), [this] {
            std::lock_guard lock(impl_->mutex);
            // Settled means the loop has exited, or it sleeps with an empty inbox and the manual
            // clock's move has been taken up.
            return impl_->exited || (impl_->waiting && !impl_->moved && impl_->inbox.empty());
        });
        return;
    }
    std::unique_lock lock(impl_->mutex);
    impl_->settled.wait(lock,
                        [this] { return impl_->exited || (impl_->waiting && !impl_->moved && impl_->inbox.empty()); });
}

void Room::Inspect(const std::function<void(Session&)>& look) {
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    Impl::Item item;
    item.kind = Impl::Item::Kind::Task;
    // look is captured by reference; this holds because Inspect returns only after the future is
    // ready.
    item.task = [this, &look, done] {
        look(*impl_->session);
        done->set_value();
    };
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->exited) {
            // The mutex stays held while look runs, so a concurrent Push or Inspect waits for it.
            look(*impl_->session);  // the thread is over: nothing else touches the
                                    // session
            return;
        }
        impl_->inbox.push_back(std::move(item));
    }
    impl_->WakeUp();
    // On the host's thread a plain wait would block the only thread that can run the fiber, so the
    // host runs the fiber until the task is done.
    if (impl_->options.host && impl_->options.host->OnHostThread())
        impl_->options.host->RunUntil(impl_.get(), [&future] {
            return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    future.wait();
}

std::string Room::Recording() {
    std::string script;
    // Run as a task, so the recorder is read on the room's thread between two events.
    Inspect([&](Session&) { script = impl_->RecordedSoFar() + impl_->recorder.Script(); });
    return script;
}

}  // namespace korval
