#include "server/fiber_host.h"

#include <QThread>
#include <algorithm>
#include <chrono>

namespace korval::server {

namespace {

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FiberHost::FiberHost() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { RunTimers(); });
}

FiberHost::~FiberHost() = default;

std::size_t FiberHost::Rooms() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

FiberHost::Entry* FiberHost::Find(const void* room) {
    const auto it = entries_.find(room);
    return it == entries_.end() ? nullptr : &it->second;
}

void FiberHost::Start(const void* room, std::function<void()> body) {
    {
        std::lock_guard lock(mutex_);
        Entry& e = entries_[room];
        e.fiber = std::make_unique<Fiber>(std::move(body));
    }
    Resume(room);
}

void FiberHost::Park(const void* room, std::int64_t ms) {
    if (!Fiber::Current()) {  // the room is not running as a fiber yet
        QThread::yieldCurrentThread();
        return;
    }
    Entry* e = nullptr;
    {
        std::lock_guard lock(mutex_);
        e = Find(room);
        if (!e) return;
        if (e->woken) {  // it came before the room could park
            e->woken = false;
            return;
        }
        e->parked = true;
        e->due = ms < 0 ? -1 : SteadyMs() + ms;
    }
    if (e->due >= 0) {
        timers_.emplace(e->due, room);
        ArmTimer();
    }
    Fiber::Suspend();
}

void FiberHost::Wake(const void* room) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        Entry* e = Find(room);
        if (!e) return;
        e->woken = true;
        if (e->queued) return;
        e->queued = true;
        first = ready_.empty();
        ready_.push_back(room);
    }
    if (first) QMetaObject::invokeMethod(this, [this] { RunReady(); }, Qt::QueuedConnection);
}

void FiberHost::Resume(const void* room) {
    Fiber* fiber = nullptr;
    {
        std::lock_guard lock(mutex_);
        Entry* e = Find(room);
        if (!e || !e->parked) return;  // gone, or running (a room woken from inside its own turn)
        e->parked = false;
        e->woken = false;
        e->due = -1;
        fiber = e->fiber.get();
    }
    fiber->Resume();
}

void FiberHost::RunReady() {
    std::vector<const void*> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(ready_);
        for (const void* room : ready)
            if (Entry* e = Find(room)) e->queued = false;
    }
    for (const void* room : ready) Resume(room);
}

void FiberHost::RunTimers() {
    const std::int64_t now = SteadyMs();
    std::vector<const void*> due;
    while (!timers_.empty() && timers_.begin()->first <= now) {
        due.push_back(timers_.begin()->second);
        timers_.erase(timers_.begin());
    }
    for (const void* room : due) {
        bool still = false;
        {
            std::lock_guard lock(mutex_);
            const Entry* e = Find(room);
            // A room taken up since, and parked again for another time, is not due.
            still = e && e->parked && e->due >= 0 && e->due <= now;
        }
        if (still) Resume(room);
    }
    ArmTimer();
}

void FiberHost::ArmTimer() {
    // Times of rooms taken up early stay in the queue; they cost one look.
    if (timers_.empty()) {
        timer_.stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(0, timers_.begin()->first - SteadyMs());
    if (!timer_.isActive() || timer_.remainingTime() > wait) timer_.start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

void FiberHost::RunUntil(const void* room, const std::function<bool()>& done) {
    while (!done()) {
        {
            std::lock_guard lock(mutex_);
            const Entry* e = Find(room);
            if (!e || e->fiber->Ended()) return;
        }
        Resume(room);
        // A room waiting for its writer, or for time, while it starts or
        // stops: the writer's thread and the clock go on meanwhile.
        if (!done()) QThread::yieldCurrentThread();
    }
}

bool FiberHost::OnHostThread() const { return QThread::currentThread() == thread(); }

void FiberHost::Finish(const void* room) {
    RunUntil(room, [] { return false; });  // until its fiber has ended
    std::unique_ptr<Fiber> fiber;  // its stack goes after the lock is let go
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(room);
    if (it == entries_.end()) return;
    fiber = std::move(it->second.fiber);
    entries_.erase(it);
}

}  // namespace korval::server
