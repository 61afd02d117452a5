// Multicast events, the log and the random source.
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace dm {
namespace {

// ---------------------------------------------------------------- events

TEST(CoreEvent, HandlersRunInTheOrderAddedWithTheArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> calls;
    e.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    // Only this id is kept, as it is the only handler removed later.
    const auto b = e.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    e.Add([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
    // A null handler is refused with id 0 and does not count, so 0 never stands for a handler that
    // was added.
    EXPECT_EQ(e.Add(nullptr), 0);
    EXPECT_EQ(e.Count(), 3);

    e.Invoke(1, "x");
    EXPECT_TRUE(e.Remove(b));
    // An id works once; removing it again, or removing an unknown one, returns false and leaves
    // the others alone.
    EXPECT_FALSE(e.Remove(b));
    EXPECT_FALSE(e.Remove(12345));
    e(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1x", "a2y", "c2y"}));
    e.Clear();
    EXPECT_TRUE(e.Empty());
    e(3, "z");
    // Still the five calls from before: three from the first round and two after b was removed.
    EXPECT_EQ(calls.size(), 5u);
}

// A removal counts at once, even for a handler whose turn is still to come in the running call. An
// addition waits for the next call.
TEST(CoreEvent, HandlersMayChangeTheListWhileItIsBeingCalled) {
    Event<> e;
    std::vector<std::string> calls;
    // The handler captures these by reference and reads them only when it runs, by which time both
    // Add calls have filled them in.
    Event<>::Id self = 0, later = 0;
    e.Add([&] { calls.push_back("first"); });
    self = e.Add([&] {
        calls.push_back("removes itself and a later one");
        // The handler goes on using its captures after this, so the event has to keep it alive
        // until it returns.
        e.Remove(self);
        e.Remove(later);
        e.Add([&] { calls.push_back("added during the call"); });
    });
    later = e.Add([&] { calls.push_back("removed before its turn"); });
    e.Add([&] { calls.push_back("last"); });

    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removes itself and a later one", "last"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "added during the call"}));
    // Four were added, two removed and one added during the call.
    EXPECT_EQ(e.Count(), 3);
}

TEST(CoreEvent, ClearingFromAHandlerStopsTheRestOfThatCall) {
    Event<> e;
    int after = 0;
    e.Add([&] { e.Clear(); });
    e.Add([&] { ++after; });
    e.Invoke();
    // Calling an event that has been emptied does nothing.
    e.Invoke();
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(e.Empty());
}

// ---------------------------------------------------------------- log

TEST(CoreLog, EveryLevelReachesSubscribersInOrder) {
    LogCapture capture;
    std::vector<std::string> seen;
    // One subscriber notes the level and the other the message, so the merged list shows that each
    // entry reaches both, in the order they subscribed, before the next entry is written.
    const int first = Log::Subscribe([&](const LogEntry& e) { seen.push_back(std::string("1:") + LogLevelName(e.level)); });
    const int second = Log::Subscribe([&](const LogEntry& e) { seen.push_back("2:" + e.message); });

    Log::Info("hello");
    Log::Warningf("{} apples", 3);
    Log::Errorf("file {} missing", "x.json");
    // Assert hands back its condition and writes an entry only when that is false.
    EXPECT_FALSE(Log::Assert(false, "must hold"));
    EXPECT_TRUE(Log::Assert(true, "holds"));
    Log::Exception(std::runtime_error("thrown"));
    Log::Unsubscribe(first);
    Log::Unsubscribe(second);
    // Both subscribers are gone but the capture is not, so this entry makes its count six against
    // the five they saw.
    Log::Info("after");

    EXPECT_EQ(seen, (std::vector<std::string>{"1:info", "2:hello", "1:warning", "2:3 apples", "1:error",
                                              "2:file x.json missing", "1:assert", "2:must hold", "1:exception",
                                              "2:thrown"}));
    ASSERT_EQ(capture.Entries().size(), 6u);
    EXPECT_EQ(capture.Count(LogLevel::Info), 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.ErrorCount(), 3);  // error, assert and exception
    EXPECT_TRUE(capture.Contains("apples"));
    EXPECT_TRUE(capture.Contains(LogLevel::Assert, "must hold"));
    // With a level given, the text has to be found in an entry of that level; this one was written
    // as an assert.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "must hold"));
    EXPECT_FALSE(capture.Contains("holds."));
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(CoreLog, CapturesSeeOnlyWhatIsWrittenWhileTheyLive) {
    LogCapture outer;
    Log::Info("one");
    {
        LogCapture inner;
        Log::Info("two");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    Log::Info("three");
    // The inner capture does not take entries away from the outer one, which holds all three.
    EXPECT_EQ(outer.Entries().size(), 3u);
}

TEST(CoreLog, ASubscriberMayUnsubscribeItselfOrLogWithoutLooping) {
    LogCapture capture;
    int calls = 0;
    int id = 0;
    // The id is known only once Subscribe returns, so the handler captures the variable by
    // reference and reads it when called.
    id = Log::Subscribe([&](const LogEntry&) {
        ++calls;
        // Written while still subscribed. If the entry came back to this same handler it would
        // call itself without end, or at least raise the count above 1.
        Log::Warning("logged from a subscriber");
        Log::Unsubscribe(id);
    });
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(calls, 1);
    // Removing one subscriber from inside its own call leaves the others receiving later entries.
    EXPECT_TRUE(capture.Contains("b"));
}

// ---------------------------------------------------------------- random

TEST(CoreRandom, TheSameSeedGivesTheSameSequence) {
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        // Takes an int draw on even turns and a float draw on odd ones, so both overloads are held
        // to the seed. Ints below 1000 convert to float exactly, which keeps the comparison exact.
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::Range(0.0f, 10.0f) : static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(CoreRandom, FloatRangesStayWithinBothBounds) {
    // Wide and uneven ranges are where rounding could step past the top.
    const float ranges[][2] = {{0.0f, 1.0f}, {-82.2836533f, 67.8674927f}, {0.1f, 0.7f}, {-5.5f, -5.25f}, {3.0f, 3.0f}};
    Random::InitState(7);
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << r[0] << ".." << r[1]);
        // Each starts at the opposite end, so the draws themselves have to pull them outwards.
        float lo = r[1], hi = r[0];
        for (int i = 0; i < 200'000; ++i) {
            const float v = Random::Range(r[0], r[1]);
            ASSERT_GE(v, r[0]);
            ASSERT_LE(v, r[1]);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Both ends are reached, or nearly (a draw of exactly an end is rare).
        EXPECT_LT(lo - r[0], (r[1] - r[0]) * 1e-3f + 1e-6f);
        // The slack is a thousandth of the width plus 1e-6. The constant is needed for the range
        // 3..3, where the width is 0 and the strict comparison would otherwise fail.
        EXPECT_LT(r[1] - hi, (r[1] - r[0]) * 1e-3f + 1e-6f);
    }
}

TEST(CoreRandom, TheLargestDrawGivesExactlyTheUpperBound) {
    // The first draw after this seed is the largest the source gives, where
    // min + (max - min) alone rounds past or short of max.
    constexpr std::uint32_t kTopSeed = 14784396;
    Random::InitState(kTopSeed);
    // The top value is 1 itself, so code using value() must not count on a result below 1.
    EXPECT_EQ(Random::value(), 1.0f);
    const float ranges[][2] = {{0.0f, 1.0f}, {-99.9f, -15.7f}, {-82.2836533f, 67.8674927f}, {0.1f, 0.7f}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << r[0] << ".." << r[1]);
        // Each Range call uses up a draw, so the seed is set again to give every range the largest
        // one.
        Random::InitState(kTopSeed);
        // Compared exactly, since a result one rounding step off the bound is what this has to
        // catch.
        EXPECT_EQ(Random::Range(r[0], r[1]), r[1]);
    }
}

TEST(CoreRandom, IntRangesLeaveOutTheUpperBound) {
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // With 2000 draws over seven values each one should turn up, and the fixed seed makes every
    // run the same.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 6), 5);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
        // The width, 4294967295, does not fit either, so Range cannot work it out in plain int
        // arithmetic.
        const int v = Random::Range(-2147483647 - 1, 2147483647);
        ASSERT_LT(v, 2147483647);
    }
}

}  // namespace
}  // namespace dm
