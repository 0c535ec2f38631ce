#include "server/epoll_dispatcher.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace korval::server {

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr int kReadyAtOnce = 256;

// Which notifier a readiness wakes; a hang-up or an error wakes the reader
// and the writer, who find the socket closed.
constexpr std::uint32_t kWakes[3] = {EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR, EPOLLOUT | EPOLLHUP | EPOLLERR,
                                     EPOLLPRI};
constexpr std::uint32_t kAsks[3] = {EPOLLIN | EPOLLRDHUP, EPOLLOUT, EPOLLPRI};

}  // namespace

EpollDispatcher::EpollDispatcher() {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) qFatal("epoll: %s", std::strerror(errno));
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
}

EpollDispatcher::~EpollDispatcher() {
    close(wake_);
    close(epoll_);
}

void EpollDispatcher::Watch(int fd, Socket& socket) {
    std::uint32_t events = 0;
    for (int t = 0; t < 3; ++t)
        if (socket.notifier[t]) events |= kAsks[t];
    if (events == socket.events) return;
    if (events && socket.events) {
        // A socket that starts or stops waiting to write: told to epoll just
        // before the loop waits, so that a write flushed at once costs nothing.
        if (!socket.queued) changed_.push_back(fd);
        socket.queued = true;
        return;
    }
    // A socket coming or going is told at once: its number may be closed and
    // given to another socket before the loop waits.
    epoll_event e{};
    e.events = events;
    e.data.fd = fd;
    // A socket already closed has left epoll by itself: nothing to undo.
    if (!events) epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, &e);
    else epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
    socket.events = events;
}

void EpollDispatcher::Sync() {
    for (const int fd : changed_) {
        const auto it = sockets_.find(fd);
        if (it == sockets_.end() || !it->second.queued) continue;
        Socket& socket = it->second;
        socket.queued = false;
        std::uint32_t events = 0;
        for (int t = 0; t < 3; ++t)
            if (socket.notifier[t]) events |= kAsks[t];
        if (events == socket.events || !events || !socket.events) continue;
        epoll_event e{};
        e.events = events;
        e.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &e);
        socket.events = events;
    }
    changed_.clear();
}

void EpollDispatcher::registerSocketNotifier(QSocketNotifier* notifier) {
    const int fd = static_cast<int>(notifier->socket());
    Socket& socket = sockets_[fd];
    socket.notifier[notifier->type()] = notifier;
    Watch(fd, socket);
}

void EpollDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier) {
    const int fd = static_cast<int>(notifier->socket());
    const auto it = sockets_.find(fd);
    if (it == sockets_.end() || it->second.notifier[notifier->type()] != notifier) return;
    it->second.notifier[notifier->type()] = nullptr;
    Watch(fd, it->second);
    if (!it->second.events) sockets_.erase(it);  // gone from epoll at once, so never queued
}

void EpollDispatcher::Schedule(int id, Timer& timer, std::int64_t due) {
    timer.due = due;
    timer.serial = ++serial_;
    queue_.emplace(due, Queued{id, timer.serial});
}

void EpollDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) {
    Timer& timer = timers_[timerId];
    timer = Timer{interval, timerType, object};
    Schedule(timerId, timer, NowMs() + interval);
}

bool EpollDispatcher::unregisterTimer(int timerId) { return timers_.erase(timerId) > 0; }

bool EpollDispatcher::unregisterTimers(QObject* object) {
    return std::erase_if(timers_, [object](const auto& t) { return t.second.object == object; }) > 0;
}

QList<QAbstractEventDispatcher::TimerInfo> EpollDispatcher::registeredTimers(QObject* object) const {
    QList<TimerInfo> list;
    for (const auto& [id, t] : timers_)
        if (t.object == object) list.push_back(TimerInfo(id, static_cast<int>(t.interval), t.type));
    return list;
}

int EpollDispatcher::remainingTime(int timerId) {
    const auto it = timers_.find(timerId);
    if (it == timers_.end()) return -1;
    return static_cast<int>(std::clamp<std::int64_t>(it->second.due - NowMs(), 0, INT_MAX));
}

int EpollDispatcher::NextTimeout(std::int64_t now) {
    while (!queue_.empty()) {
        const auto [due, queued] = *queue_.begin();
        const auto it = timers_.find(queued.id);
        if (it != timers_.end() && it->second.serial == queued.serial)
            return static_cast<int>(std::clamp<std::int64_t>(due - now, 0, INT_MAX));
        queue_.erase(queue_.begin());  // stale
    }
    return -1;
}

bool EpollDispatcher::FireTimers(std::int64_t now) {
    // The timers due now; each is moved on before it fires, so that a timer
    // whose handler runs a loop of its own does not fire again inside it.
    std::vector<int> due;
    while (!queue_.empty() && queue_.begin()->first <= now) {
        const Queued queued = queue_.begin()->second;
        queue_.erase(queue_.begin());
        const auto it = timers_.find(queued.id);
        if (it != timers_.end() && it->second.serial == queued.serial) due.push_back(queued.id);
    }
    std::vector<Queued> firing;
    for (const int id : due) {
        Timer& timer = timers_[id];
        // A timer late by a whole interval skips the ticks it missed.
        std::int64_t next = timer.due + timer.interval;
        if (next < now) next = now + timer.interval;
        Schedule(id, timer, next);
        firing.push_back({id, timer.serial});
    }
    for (const Queued& f : firing) {
        // An earlier handler may have stopped it (and its id gone to another).
        const auto it = timers_.find(f.id);
        if (it == timers_.end() || it->second.serial != f.serial) continue;
        QTimerEvent event(f.id);
        QCoreApplication::sendEvent(it->second.object, &event);
    }
    return !due.empty();
}

bool EpollDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags) {
    interrupted_.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();

    const bool mayWait = (flags & QEventLoop::WaitForMoreEvents) && !interrupted_.load();
    const int timeout = mayWait ? NextTimeout(NowMs()) : 0;
    if (timeout != 0) emit aboutToBlock();
    Sync();
    epoll_event ready[kReadyAtOnce];
    int n = epoll_wait(epoll_, ready, kReadyAtOnce, timeout);
    if (n < 0) n = 0;  // a signal
    if (timeout != 0) emit awake();

    bool did = false;
    // Readiness is read first and acted on after: a handler may close or
    // open other sockets, so each notifier is looked up again as its turn comes.
    std::vector<std::pair<int, std::uint32_t>> sockets;
    sockets.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int fd = ready[i].data.fd;
        const std::uint32_t events = ready[i].events;
        if (fd == wake_) {
            std::uint64_t count = 0;
            while (read(wake_, &count, sizeof count) == sizeof count) {
            }
            woken_.store(false);
            did = true;
        } else {
            sockets.emplace_back(fd, events);
        }
    }
    if (!(flags & QEventLoop::ExcludeSocketNotifiers)) {
        for (const auto& [fd, events] : sockets)
            for (int t = 0; t < 3; ++t) {
                if (!(events & kWakes[t])) continue;
                const auto it = sockets_.find(fd);
                if (it == sockets_.end() || !it->second.notifier[t]) continue;
                QEvent event(QEvent::SockAct);
                QCoreApplication::sendEvent(it->second.notifier[t], &event);
                did = true;
            }
    }
    if (!(flags & QEventLoop::X11ExcludeTimers)) did = FireTimers(NowMs()) || did;
    return did;
}

void EpollDispatcher::wakeUp() {
    if (woken_.exchange(true)) return;  // one write wakes the loop for every event posted meanwhile
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
}

void EpollDispatcher::interrupt() {
    interrupted_.store(true);
    wakeUp();
}

}  // namespace korval::server
