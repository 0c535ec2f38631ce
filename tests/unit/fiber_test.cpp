// Fibers: where they stop and go on, fibers inside fibers, exceptions and a
// deep stack inside one, and many side by side.
#include "room/fiber.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korval {
namespace {

TEST(Fiber, StopsWhereItSuspendsAndGoesOnFromThere) {
    std::string log;
    Fiber* seen = nullptr;
    Fiber fiber([&] {
        log += "a";
        seen = Fiber::Current();
        Fiber::Suspend();
        log += "b";
        Fiber::Suspend();
        log += "c";
    });
    EXPECT_EQ(Fiber::Current(), nullptr);
    EXPECT_TRUE(fiber.Resume());
    EXPECT_EQ(log, "a");
    EXPECT_EQ(seen, &fiber);
    EXPECT_EQ(Fiber::Current(), nullptr);
    EXPECT_TRUE(fiber.Resume());
    EXPECT_EQ(log, "ab");
    EXPECT_FALSE(fiber.Resume());
    EXPECT_EQ(log, "abc");
    EXPECT_TRUE(fiber.Ended());
    EXPECT_FALSE(fiber.Resume());  // an ended fiber stays ended
    EXPECT_EQ(log, "abc");
    Fiber::Suspend();  // outside any fiber: nothing happens
}

TEST(Fiber, NestedFibersKeepWhoResumedWhom) {
    std::string log;
    Fiber* outerSeen = nullptr;
    Fiber* innerSeen = nullptr;
    std::unique_ptr<Fiber> inner = std::make_unique<Fiber>([&] {
        innerSeen = Fiber::Current();
        log += "i1 ";
        Fiber::Suspend();
        log += "i2 ";
    });
    Fiber outer([&] {
        log += "o1 ";
        inner->Resume();
        outerSeen = Fiber::Current();
        log += "o2 ";
        Fiber::Suspend();
        inner->Resume();
        log += "o3 ";
    });
    EXPECT_TRUE(outer.Resume());
    EXPECT_EQ(log, "o1 i1 o2 ");
    EXPECT_EQ(innerSeen, inner.get());
    EXPECT_EQ(outerSeen, &outer);
    EXPECT_EQ(Fiber::Current(), nullptr);
    EXPECT_FALSE(outer.Resume());
    EXPECT_EQ(log, "o1 i1 o2 i2 o3 ");
    EXPECT_TRUE(inner->Ended());
}

int Deep(int n) {
    volatile char pad[512];
    pad[0] = static_cast<char>(n);
    return n == 0 ? pad[0] : Deep(n - 1) + 1;
}

TEST(Fiber, ExceptionsAndDeepCallsStayOnItsOwnStack) {
    std::string caught;
    int depth = 0;
    Fiber fiber([&] {
        try {
            Fiber::Suspend();
            throw std::runtime_error("parou");
        } catch (const std::exception& e) {
            caught = e.what();
        }
        depth = Deep(2000);  // about a megabyte of frames
    });
    EXPECT_TRUE(fiber.Resume());
    EXPECT_FALSE(fiber.Resume());
    EXPECT_EQ(caught, "parou");
    EXPECT_EQ(depth, 2000);
}

// Two fibers wait inside their catch blocks and leave them in the other
// order: each still handles its own exception, and the thread none.
TEST(Fiber, EachFiberHandlesItsOwnExceptionsAcrossSuspends) {
    std::vector<std::string> seen;
    const auto body = [&seen](const std::string& name) {
        return [&seen, name] {
            try {
                throw std::runtime_error(name);
            } catch (const std::exception&) {
                Fiber::Suspend();
                try {
                    throw;  // the exception this handler holds
                } catch (const std::exception& again) {
                    seen.push_back(again.what());
                }
                seen.push_back(std::current_exception() ? name + " held" : name + " lost");
                Fiber::Suspend();
            }
            seen.push_back(std::current_exception() ? name + " leaked" : name + " done");
        };
    };
    Fiber a(body("a")), b(body("b"));
    EXPECT_TRUE(a.Resume());
    EXPECT_TRUE(b.Resume());
    EXPECT_FALSE(std::current_exception());
    EXPECT_TRUE(b.Resume());  // b leaves its handler's first part before a
    EXPECT_TRUE(a.Resume());
    EXPECT_FALSE(a.Resume());  // a ends its handler while b is still inside its own
    EXPECT_FALSE(b.Resume());
    EXPECT_FALSE(std::current_exception());
    EXPECT_EQ(std::uncaught_exceptions(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "b held", "a", "a held", "a done", "b done"}));
}

TEST(Fiber, ManyFibersTakeTurns) {
    constexpr int kFibers = 500, kTurns = 20;
    std::vector<int> turns(kFibers, 0);
    std::vector<std::unique_ptr<Fiber>> fibers;
    for (int i = 0; i < kFibers; ++i)
        fibers.push_back(std::make_unique<Fiber>([&turns, i] {
            for (int t = 0; t < kTurns; ++t) {
                ++turns[static_cast<std::size_t>(i)];
                Fiber::Suspend();
            }
        }));
    for (int t = 0; t < kTurns; ++t)
        for (auto& f : fibers) EXPECT_TRUE(f->Resume());
    for (auto& f : fibers) EXPECT_FALSE(f->Resume());
    for (const int n : turns) EXPECT_EQ(n, kTurns);
}

}  // namespace
}  // namespace korval
