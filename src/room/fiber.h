// A fiber: a function run on a stack of its own, which can stop in the middle
// (Suspend) and be taken up again later (Resume) on the same thread, with no
// switch into the kernel. A server runs its rooms as fibers on its one
// thread: a room waiting for a seat's answer keeps its place in the rules
// while the others run on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace korval {

class Fiber {
public:
    // `body` must not let an exception out.
    explicit Fiber(std::function<void()> body, std::size_t stackBytes = 8u << 20);
    // The fiber must have ended or never started: a stack left in the middle
    // of a function would leak what it holds.
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the fiber until it suspends or ends; false once it has ended.
    bool Resume();
    bool Ended() const;
    // From inside a fiber: back to whoever resumed it.
    static void Suspend();
    // The fiber running now on this thread; null outside fibers.
    static Fiber* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace korval
