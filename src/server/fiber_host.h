// The rooms of korval-server, run as fibers on the server's own thread (the
// one its sockets are served on): a player's event goes into its room and
// the room's answer out to the sockets with no thread woken and no lock
// waited for. A fiber runs until its room waits (for the next event, a
// seat's answer, a timer, the disk); the host takes it up again when that
// comes.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "room/fiber.h"
#include "room/room.h"

namespace korval::server {

class FiberHost : public QObject, public RoomHost {
public:
    // Lives on the calling thread, which must run an event loop.
    FiberHost();
    ~FiberHost() override;

    void Start(const void* room, std::function<void()> body) override;
    void Park(const void* room, std::int64_t ms) override;
    void Wake(const void* room) override;
    void RunUntil(const void* room, const std::function<bool()>& done) override;
    void Finish(const void* room) override;
    bool OnHostThread() const override;

    // How many rooms are hosted (tests).
    std::size_t Rooms() const;

private:
    struct Entry {
        std::unique_ptr<Fiber> fiber;
        bool parked = true;   // waiting to be taken up (or not started)
        bool woken = false;   // something came since it last looked
        bool queued = false;  // in ready_
        std::int64_t due = -1;  // when its Park runs out, on the steady clock; -1 never
    };
    Entry* Find(const void* room);
    // Takes the room's fiber up where it parked (host's thread only).
    void Resume(const void* room);
    void RunReady();
    void RunTimers();
    void ArmTimer();

    mutable std::mutex mutex_;  // entries_' flags and ready_: Wake comes from any thread
    std::map<const void*, Entry> entries_;
    std::vector<const void*> ready_;
    std::multimap<std::int64_t, const void*> timers_;  // host's thread only
    QTimer timer_;
};

}  // namespace korval::server
