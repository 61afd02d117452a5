#pragma once
// Routines: resumable work written as C++20 coroutines and stepped by the
// engine's clock. A Routine does nothing until a behaviour starts it; its
// first step then runs inside the start call, up to its first wait.
#include "engine/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace dm {

class Behaviour;

namespace detail {
struct RoutineEntry;
}

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;  // set when the routine is started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();  // never started
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // `co_await otherRoutine` inside a routine: starts it on the same host and
    // waits until it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_ = nullptr;
};

namespace detail {

enum class WaitKind { Ready, Seconds, Realtime, NextFrame, EndOfFrame, Until, Child };

struct Wait {
    WaitKind kind = WaitKind::Ready;
    double until = 0.0;
    int frame = 0;  // the frame in which the wait began
    std::function<bool()> predicate;
    std::uint64_t child = 0;
    std::uint64_t seq = 0;  // order in which waits began
};

// Stores the wait in the awaiting routine's entry; the scheduler resumes it.
void SetWait(Routine::Handle h, Wait wait);

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SetWait(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Scaled game time; resumes on the first later frame at which the time has
// passed. 0 or less waits one frame.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes once `mark` seconds of game time have passed since `start` (a
// time read from Time::timeAsDouble()): a routine whose steps stand at marks
// from its start keeps them, whatever the frame time, instead of adding up
// the lateness of each wait.
inline detail::WaitAwaiter WaitUntilMark(double start, double mark) {
    return WaitForSeconds(static_cast<float>(start + mark - Time::timeAsDouble()));
}
// Unscaled time: runs on while the time scale is 0.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter NextFrame();
// Resumes after the frame has been drawn, before destroyed objects are removed.
detail::WaitAwaiter WaitForEndOfFrame();
// Checked once a frame from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

// Something that finishes on a later frame (a web request, a scene load).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// `co_await op` for a shared AsyncOperation (or anything derived from it).
template <typename T>
    requires std::is_base_of_v<AsyncOperation, T>
detail::WaitAwaiter operator co_await(const std::shared_ptr<T>& op) {
    std::shared_ptr<const AsyncOperation> held = op;
    detail::WaitAwaiter w = WaitUntil([held] { return !held || held->isDone(); });
    return w;
}

}  // namespace dm
