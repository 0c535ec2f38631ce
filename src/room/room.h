// A room: the one copy of a game that its players share, with no window.
// It owns the session, the forms' clock (the auction's countdown, the
// ticker), the computer players' turns, the autosave and the recording, and
// runs on a thread of its own or as a fiber of a host (RoomHost): a question
// the rules ask waits there, in the middle of the rules, for the seat that
// must answer it while other rooms run on. Clients join a seat
// (or watch), send events in their script form and receive the protocol's
// messages; who may send what is the floor's table (floor.h).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "players/personality.h"
#include "ui/session.h"
#include "room/protocol.h"

namespace korval {

class AutosavePool;
class RoomClock;
class RoomHost;

// Where a room's messages go: one connected client. Called on the room's
// thread; must return at once (hand the message over, never wait).
class RoomClient {
public:
    virtual ~RoomClient() = default;
    // One protocol message (room/protocol.h), encoded.
    virtual void Deliver(const std::string& message) = 0;
    // The seat was taken over by another connection, or the room closed: the
    // client is dropped after this (the reason is in Portuguese).
    virtual void Close(const std::string& reason) = 0;
};

struct RoomOptions {
    // Where the room keeps its game after each completed action (the saved
    // game format); empty for none.
    std::string autosavePath;
    // The threads that write it, shared by many rooms; null for a thread
    // of the room's own that flushes each write to the disk.
    std::shared_ptr<AutosavePool> autosaves;
    // Where the room's recording goes, a korval-script that replays the game
    // from its start, added to after each completed action (a room brought
    // back goes on adding); empty to keep it in memory only.
    std::string recordingPath;
    // How long each event of a computer player stays on show.
    int computerDelayMs = 700;
    // A question asked of a seat that has been away this long gets the
    // answer Escape would give.
    int awayAnswerMs = 120000;
    // The room's time; null for the real clock.
    std::shared_ptr<RoomClock> clock;
    // Where the room runs; null for a thread of its own.
    std::shared_ptr<RoomHost> host;
};

class Room {
public:
    // A new game, started from the start screen as its people would fill it in.
    Room(const protocol::Create& setup, RoomOptions options, std::uint64_t seed);
    // A game kept by a room's autosave (its text), going on from its last
    // completed action; nothing when the text is refused (the reason in `why`).
    static std::unique_ptr<Room> Resume(const std::string& savedGame, RoomOptions options, std::string* why);
    // Stops the room's thread (or fiber); the game stays as its last autosave keeps it.
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // The seats as the room was made: which are people's (they get tokens).
    bool PersonSeat(int seat) const;

    // --- from any thread ---

    // A client opens `seat` (1 to 3), or watches (0): it receives the
    // Welcome, then every message of the room. A seat's earlier client is
    // closed (a seat opened on another device is taken over).
    void Join(int seat, std::shared_ptr<RoomClient> client);
    // The client is gone (its connection dropped); its seat is away.
    void Leave(const std::shared_ptr<RoomClient>& client);
    // An event of the seat's client; the Reply goes to that client.
    void Post(const std::shared_ptr<RoomClient>& client, const protocol::Event& event);

    // The game is over (the room sent Ended): nothing more will happen.
    bool Finished() const;
    // Waits until the room has handled everything posted and has nothing
    // due before the clock moves on (tests and the benchmark).
    void Settle();
    // Runs `look` on the room's thread, between two events, and returns
    // when it is done (tests read the game this way).
    void Inspect(const std::function<void(Session&)>& look);
    // Every event applied since the game began, as a korval-script that
    // replays it from its start (with recordingPath: the file and what is
    // not yet in it).
    std::string Recording();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    explicit Room(std::unique_ptr<Impl> impl);
};

// Runs many rooms on one thread, each a fiber (room/fiber.h): an event
// reaches its room and the room's messages leave with no switch between
// threads. A room without a host has a thread of its own. Every call but
// Wake comes on the host's thread.
class RoomHost {
public:
    virtual ~RoomHost() = default;
    // Starts `body` as the room's fiber.
    virtual void Start(const void* room, std::function<void()> body) = 0;
    // From the room's fiber: back to the host until Wake, or until `ms`
    // milliseconds have passed (negative: no time limit). It may come back
    // earlier: the room looks again at what it waits for.
    virtual void Park(const void* room, std::int64_t ms) = 0;
    // From any thread: the room has something to do.
    virtual void Wake(const void* room) = 0;
    // Runs the room's fiber until `done` or its end (a room starting, a
    // look at it from the host's thread).
    virtual void RunUntil(const void* room, const std::function<bool()>& done) = 0;
    // The room was told to stop: its fiber runs to its end and is gone.
    virtual void Finish(const void* room) = 0;
    // True on the host's thread (where a test's look at a room runs the
    // room's fiber itself, instead of waiting for it).
    virtual bool OnHostThread() const = 0;
};

// The time a room runs by: the real one, or one that tests move by hand.
class RoomClock {
public:
    virtual ~RoomClock() = default;
    // Milliseconds since some fixed moment.
    virtual std::int64_t Now() const = 0;
    // True for a clock that moves only when told to: a room on it never
    // waits for real time, it sleeps until the clock is moved.
    virtual bool Manual() const { return false; }
    // Rooms on the clock are told when it moves (a manual clock only).
    virtual void Listen(const void* /*room*/, std::function<void()> /*moved*/) {}
    virtual void Forget(const void* /*room*/) {}
};
std::shared_ptr<RoomClock> RealClock();

// A clock moved by hand; every room on it is woken when it moves.
class ManualClock : public RoomClock {
public:
    std::int64_t Now() const override { return now_.load(); }
    bool Manual() const override { return true; }
    void Advance(std::int64_t ms);
    void Listen(const void* room, std::function<void()> moved) override;
    void Forget(const void* room) override;

private:
    std::atomic<std::int64_t> now_{0};
    std::mutex mutex_;
    std::map<const void*, std::function<void()>> rooms_;
};

}  // namespace korval
