/*
 * Gives rooms their time and decides when a room sleeps and what it does on waking. A room reads
 * either a steady real clock shared by all rooms or a manual clock that tests advance, waking
 * every room listening to it. Step applies queued start-screen events first, then inbox items, and
 * otherwise sleeps until the time NextDue computes. RunDue then performs at most one due thing: an
 * away seat's answer, one timer tick, the computers' pregão, a computer step or a round of bids.
 */
#include "room/room_impl.h"

#include <chrono>

namespace korval {

namespace {

class RealRoomClock final : public RoomClock {
public:
    std::int64_t Now() const override {
        using namespace std::chrono;
        // Monotonic milliseconds, so wall-clock changes never move a room's deadlines.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

std::shared_ptr<RoomClock> RealClock() {
    // One instance shared by every caller.
    static const auto clock = std::make_shared<RealRoomClock>();
    return clock;
}

void ManualClock::Advance(std::int64_t ms) {
    // The callbacks are copied under the lock and called outside it, so a callback may Listen or
    // Forget without deadlocking.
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

// --- waiting ---

// When the next thing falls due: a timer's tick, a computer seat's next
// event or bids, the answer of a question whose seat is away.
std::int64_t Room::Impl::NextDue() {
    // kNever is the "nothing due" value; with it the room sleeps until woken.
    std::int64_t due = kNever;
    if (box) {
        // The game's clock stands still while a question waits.
        const int p = box->seat;
        // A null seat means its person is away; only then is the answer due, awayAnswerMs after
        // they left.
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
            // A timer keeps the time already set for it; a newly seen one of interval 1000 found
            // at now 5000 falls due at 6000.
            running[key] = at != timers.end() ? at->second : clock->Now() + c->interval;
        }
    }
    // Rebuilt each time, so timers on forms that closed, hid or were disabled drop out.
    timers = std::move(running);
    for (const auto& [key, at] : timers) due = std::min(due, at);
    if (turns.Running()) due = std::min(due, nextComputerStep);
    due = std::min(due, nextComputerPregao);
    if (AnyComputerBids()) {
        // The first bids come kBidEvery after the computers start bidding, and the clock restarts
        // when they stop.
        if (nextBids == kNever) nextBids = clock->Now() + kBidEvery;
        due = std::min(due, nextBids);
    } else {
        nextBids = kNever;
    }
    return due;
}

// Waits for the next thing to do and does it.
void Room::Impl::Step() {
    // Start-screen events are applied without waiting or looking at the inbox.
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
            // Nothing queued and the due time reached: RunDue handles it once the mutex is
            // released.
            if (now >= due) break;
            // Marked as waiting, and Settle's waiters are told.
            waiting = true;
            settled.notify_all();
            if (options.host) {
                // The host takes the fiber up again when something comes,
                // and the loop looks again at what it waits for.
                const std::int64_t ms = clock->Manual() || due == kNever ? -1 : due - now;
                lock.unlock();
                options.host->Park(this, ms);
                lock.lock();
                moved = false;
            } else if (clock->Manual()) {
                wake.wait(lock, [this] { return stopping || moved || !inbox.empty(); });
                moved = false;
            } else {
                // Sleeps at most 60 seconds at a time; each wake-up looks again at stopping, the
                // inbox and the clock.
                wake.wait_for(lock, std::chrono::milliseconds(std::min<std::int64_t>(due - now, 60000)));
            }
            waiting = false;
        }
    }
    if (item)
        Handle(*item);
    else
        RunDue();
}

void Room::Impl::RunDue() {
    sessionRan = true;  // a timer's tick, a computer seat's turn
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
        // The tick is rescheduled from now, at least 1 ms ahead, and 1000 ms when its form is no
        // longer open. Only one timer ticks per call, the first due one in key order.
        at = now + std::max(1, session->FindOpen(form) ? (*session->FindOpen(form))[control].interval : 1000);
        Apply(0, InputEvent::Tick(form, control), nullptr, 0);
        return;
    }
    if (nextComputerPregao != kNever && now >= nextComputerPregao) return ComputersRunPregao();
    if (turns.Running() && now >= nextComputerStep) {
        ComputerStep();
        return;
    }
    // Bids come last, after timers, the pregão and computer steps, and are rescheduled from now.
    if (nextBids != kNever && now >= nextBids) {
        nextBids = now + kBidEvery;
        ComputerBids();
    }
}

}  // namespace korval
