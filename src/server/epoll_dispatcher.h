// The socket thread's event loop on Linux's epoll. Qt's own loops keep every
// socket in one list: each turn polls all of them, and each time a socket
// starts or stops waiting to write (after every message sent) the list is
// walked. With thousands of players connected that walking was most of the
// server's processor. Here a socket's interest is one epoll_ctl and a turn
// costs what is ready, not what is open.
#pragma once

#include <QAbstractEventDispatcher>
#include <atomic>
#include <cstdint>
#include <map>
#include <QSocketNotifier>
#include <unordered_map>
#include <vector>

namespace korval::server {

class EpollDispatcher final : public QAbstractEventDispatcher {
public:
    EpollDispatcher();
    ~EpollDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;
    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;
    void wakeUp() override;
    void interrupt() override;

private:
    struct Socket {
        QSocketNotifier* notifier[3] = {};  // by QSocketNotifier::Type
        std::uint32_t events = 0;           // as epoll has them
        bool queued = false;                // in changed_
    };
    struct Timer {
        qint64 interval = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        QObject* object = nullptr;
        std::int64_t due = 0;  // ms on the steady clock
        std::uint64_t serial = 0;  // which entry of the queue is this timer's own
    };
    struct Queued {
        int id = 0;
        std::uint64_t serial = 0;
    };

    void Watch(int fd, Socket& socket);
    // Tells epoll the changes Watch left for the moment before waiting.
    void Sync();
    // Fires the timers due by now; true when any fired.
    bool FireTimers(std::int64_t now);
    // Milliseconds until the next timer, -1 for none (stale entries go).
    int NextTimeout(std::int64_t now);
    void Schedule(int id, Timer& timer, std::int64_t due);

    int epoll_ = -1;
    int wake_ = -1;  // an eventfd: other threads' posted events, interrupt()
    std::atomic<bool> woken_{false};
    std::atomic<bool> interrupted_{false};
    std::unordered_map<int, Socket> sockets_;
    std::vector<int> changed_;
    std::unordered_map<int, Timer> timers_;
    // Due -> timer; an entry whose serial is not its timer's any more is
    // stale (the timer was moved or stopped) and dropped when reached.
    std::multimap<std::int64_t, Queued> queue_;
    std::uint64_t serial_ = 0;
};

}  // namespace korval::server
