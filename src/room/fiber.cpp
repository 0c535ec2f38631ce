#include "room/fiber.h"

#include <cxxabi.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KORVAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVAL_ASAN 1
#endif
#endif
#ifdef KORVAL_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace korval {

namespace {

thread_local Fiber* current = nullptr;

// The exceptions a thread is handling (the runtime keeps one list for each
// thread) belong to the stack that caught them: each fiber keeps its own, so
// that a room waiting inside a catch block (a game over, its last autosave
// waiting for the disk) and another room doing the same end their handlers
// in either order. The layout is the C++ ABI's.
struct ExceptionsHandled {
    void* caught = nullptr;
    unsigned int uncaught = 0;
};

ExceptionsHandled& ThisThreadsExceptions() {
    return *reinterpret_cast<ExceptionsHandled*>(abi::__cxa_get_globals());
}

}  // namespace

struct Fiber::Impl {
    std::function<void()> body;
    void* memory = nullptr;  // the stack with its guard page below it
    std::size_t mapped = 0;
    char* stack = nullptr;
    std::size_t stackBytes = 0;
    ucontext_t context{};
    ucontext_t caller{};
    Fiber* resumedFrom = nullptr;  // the fiber that resumed this one, if any
    bool started = false;
    bool ended = false;
    ExceptionsHandled exceptions;  // the fiber's while it is not running
    // What the sanitizer needs to follow the switches: the stack the fiber
    // goes back to.
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;

    // Leaves the fiber for its caller; `ending` when it will not come back.
    void SwitchOut(bool ending) {
#ifdef KORVAL_ASAN
        void* fake = nullptr;
        __sanitizer_start_switch_fiber(ending ? nullptr : &fake, callerBottom, callerSize);
        swapcontext(&context, &caller);
        __sanitizer_finish_switch_fiber(fake, &callerBottom, &callerSize);
#else
        (void)ending;
        swapcontext(&context, &caller);
#endif
    }

    static void Entry(unsigned high, unsigned low) {
        auto* self = reinterpret_cast<Impl*>((static_cast<std::uintptr_t>(high) << 32) | low);
#ifdef KORVAL_ASAN
        __sanitizer_finish_switch_fiber(nullptr, &self->callerBottom, &self->callerSize);
#endif
        self->body();
        self->ended = true;
        self->SwitchOut(true);
    }
};

Fiber::Fiber(std::function<void()> body, std::size_t stackBytes) : impl_(std::make_unique<Impl>()) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    impl_->body = std::move(body);
    impl_->stackBytes = (stackBytes + page - 1) / page * page;
    impl_->mapped = impl_->stackBytes + page;
    // Reserved, not taken: only the pages the fiber touches cost memory.
    void* memory = mmap(nullptr, impl_->mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                        -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    mprotect(memory, page, PROT_NONE);  // a stack run over faults at once
    impl_->memory = memory;
    impl_->stack = static_cast<char*>(memory) + page;
}

Fiber::~Fiber() {
    if (impl_->memory) munmap(impl_->memory, impl_->mapped);
}

bool Fiber::Ended() const { return impl_->ended; }

bool Fiber::Resume() {
    Impl& f = *impl_;
    if (f.ended) return false;
    if (!f.started) {
        f.started = true;
        getcontext(&f.context);
        f.context.uc_stack.ss_sp = f.stack;
        f.context.uc_stack.ss_size = f.stackBytes;
        f.context.uc_link = nullptr;
        const auto address = reinterpret_cast<std::uintptr_t>(&f);
        makecontext(&f.context, reinterpret_cast<void (*)()>(&Impl::Entry), 2, static_cast<unsigned>(address >> 32),
                    static_cast<unsigned>(address & 0xffffffffu));
    }
    f.resumedFrom = current;
    current = this;
    ExceptionsHandled& handled = ThisThreadsExceptions();
    const ExceptionsHandled callers = handled;
    handled = f.exceptions;
#ifdef KORVAL_ASAN
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, f.stack, f.stackBytes);
    swapcontext(&f.caller, &f.context);
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#else
    swapcontext(&f.caller, &f.context);
#endif
    f.exceptions = handled;
    handled = callers;
    current = f.resumedFrom;
    return !f.ended;
}

void Fiber::Suspend() {
    if (current) current->impl_->SwitchOut(false);
}

Fiber* Fiber::Current() { return current; }

}  // namespace korval
