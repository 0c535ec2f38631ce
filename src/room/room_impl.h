// The inside of a room, shared by the files that make it up: what it was
// made with, what other threads hand it, and what only its thread touches.
#pragma once

#include <atomic>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <thread>

#include "players/turn_loop.h"
#include "room/form_state.h"
#include "room/room.h"
#include "room/room_autosave.h"
#include "ui/recorder.h"
#include "ui/saved_games.h"

namespace korval {

// Thrown where the room's thread waits, to leave every handler when the room
// stops.
struct RoomStopped {};

inline constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// Computer seats bid once a second while the auction counts down.
inline constexpr std::int64_t kBidEvery = 1000;
// Between two pregões of a table of computers, a moment to see what happened.
inline constexpr std::int64_t kComputerPregaoPause = 1500;

// The answer Escape gives a box.
inline Answer EscapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Ok;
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
    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, CloseFile> recording;  // the recording's file, once written to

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
    ShotKeeper shot;
    // The session may have moved since `shot` was taken: only while the room
    // hands it control (an event, a timer, a computer seat, a look from
    // outside). A seat asking for the pregão, joining or leaving changes the
    // table alone, and the forms need no new shot.
    bool sessionRan = true;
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
    TurnLoop turns{*session};
    std::int64_t nextComputerStep = kNever;
    std::int64_t nextComputerPregao = kNever;
    std::int64_t nextBids = kNever;

    Impl(RoomOptions o, std::uint64_t s)
        : options(std::move(o)),
          clock(options.clock ? options.clock : RealClock()),
          seed(s),
          session(std::make_unique<Session>(*this)),
          recorder("", s) {
        if (!options.autosavePath.empty()) {
            if (options.host)
                autosave = std::make_unique<RoomAutosave>(
                    options.autosavePath,
                    [this](const std::function<bool()>& done) {
                        while (!done()) options.host->Park(this, -1);
                    },
                    [this] { options.host->Wake(this); }, options.autosaves);
            else
                autosave = std::make_unique<RoomAutosave>(options.autosavePath, nullptr, nullptr, options.autosaves);
        }
        for (int p = 1; p <= 3; ++p) awaySince[static_cast<std::size_t>(p)] = clock->Now();
        clock->Listen(this, [this] {
            {
                std::lock_guard lock(mutex);
                moved = true;
            }
            WakeUp();
        });
    }

    ~Impl() override { clock->Forget(this); }

    // --- sending ---
    void Send(const std::shared_ptr<RoomClient>& client, const protocol::ServerMessage& m);
    void SendAll(const protocol::ServerMessage& m);
    std::string SeatName(int p) const;
    protocol::TableState Table() const;
    // Sends what changed on the forms and at the table since the last time.
    void Broadcast();
    protocol::Welcome WelcomeFor(int seat);

    // --- waiting ---
    // When the next thing falls due: a timer's tick, a computer seat's next
    // event or bids, the answer of a question whose seat is away.
    std::int64_t NextDue();
    // Waits for the next thing to do and does it.
    void Step();
    void RunDue();

    // --- input ---
    void Handle(Item& item);
    int SeatOf(const std::shared_ptr<RoomClient>& client) const;
    void Joined(int seat, const std::shared_ptr<RoomClient>& client);
    void Left(const std::shared_ptr<RoomClient>& client);
    void Reply(const std::shared_ptr<RoomClient>& client, std::uint64_t seq, protocol::Reply::Status status,
               std::string reason = {});
    void Refuse(const std::shared_ptr<RoomClient>& client, std::uint64_t seq, const std::string& reason);
    // The board alone, or beside a window the game goes on beside, with no
    // question open and no computer seat playing: anyone may take the floor.
    bool BoardIdle() const { return !box && BoardInPlay(*session) && !session->MenuForm(); }
    std::string PlayingNow() const;
    void Posted(const std::shared_ptr<RoomClient>& client, const protocol::Event& posted);

    // --- the agreed pregão ---
    bool Agreed() const;
    void AskForPregao(int seat, const InputEvent& e, const std::shared_ptr<RoomClient>& client, std::uint64_t seq);
    void RunAgreedPregao(int seat, const InputEvent& e);

    // --- applying ---
    // Applies one event of `seat` (0: the room itself) and answers its client.
    void Apply(int seat, const InputEvent& e, const std::shared_ptr<RoomClient>& client, std::uint64_t seq);
    // Before the room waits inside an event (a modal window, a question):
    // the events running have reached the game, and everyone sees where it
    // stands.
    void BeforeWaiting();
    void Checkpoint();

    // --- computer seats ---
    // After each pregão every computer seat in the game plays its turn, in
    // seat order, one event every moment; the game keeps which have played.
    void StartComputerTurns();
    void ComputerStep();
    void AfterComputerTurns();
    void ComputersRunPregao();
    bool AnyComputerBids() const;
    void ComputerBids();

    // --- Renderer ---
    void RunModal(Form& form) override;
    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override;
    Answer Ask(protocol::Box box, int seat);
    // The events that are over go from memory to the recording's file.
    void KeepRecording();
    std::string RecordedSoFar() const;
    void PopupMenu(Form& form, const std::vector<std::string>& items) override;
    void PlayCue(const std::string& cue) override { SendAll(protocol::Cue{cue}); }
    void StartTrack(const std::string& track) override { SendAll(protocol::Music{track}); }
    void StopTrack(const std::string& /*track*/) override { SendAll(protocol::Music{}); }
    // The help is each client's own.
    bool OpenHelp(const std::string&) override { return true; }

    // --- the thread (or the host's fiber) ---
    // Runs `loop` on the room's own thread, or as a fiber of its host.
    void StartLoop(std::function<void()> loop);
    // The room has something to do: its thread or its fiber looks again.
    void WakeUp();
    void Run(const std::function<void()>& begin);
    // The game is on the board (or the room ended before): what the room
    // was made with is settled.
    void Started();
    void WaitUntilStarted();
    void Push(Item item);
};

}  // namespace korval
