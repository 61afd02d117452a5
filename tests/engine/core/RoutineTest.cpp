// Routines: waits, starting and stopping, and clean-up on every way out.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dm {
namespace {

// Steps coroutines through a test engine frame by frame and checks when they resume, what ends
// them and that their locals are destroyed. A routine is started on a host component: its first
// step runs inside the start call and later steps run as frames pass. Routines report through
// pointers to counters, logs and lists held by the test or a component, so that storage must
// outlive them. A Guard at the top of a body turns the end of the coroutine into a count that can
// be checked. Expected frame numbers rest on a count that starts at 0 and on sixty frames to a
// second.
class Host : public Behaviour {
public:
    // Empty until the test stores what StartRoutine returned, which is after the routine's first
    // step has already run.
    RoutineHandle handle;
};

// Counts its own destruction: the routine's RAII clean-up.
struct Guard {
    explicit Guard(int* n) : count(n) {}
    // Copying is off so that one guard in a body adds exactly one to the count; a copy would count
    // the same ending twice.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    // Runs when the body finishes, when an exception leaves it, and when the coroutine is
    // destroyed while suspended, so one counter covers all three ways out.
    ~Guard() { ++*count; }
    int* count;
};

// What a routine saw when it resumed.
struct Resume {
    int frame;
    FramePhase phase;
};

// The phase is recorded with the frame because the number alone can't tell the routine pass from
// the end of the same frame.
Resume Now() { return {Time::frameCount(), Engine::Get().phase()}; }

using MakeWait = std::function<detail::WaitAwaiter()>;

// Takes a function that makes the wait, not a finished one, so the wait begins in the routine's
// own first step. It is taken by value: the coroutine keeps its own copy, while a reference to a
// temporary lambda would dangle after the first suspension.
Routine WaitOnce(MakeWait wait, std::vector<Resume>* out, int* cleanups) {
    Guard g(cleanups);
    co_await wait();
    out->push_back(Now());
}

Routine Forever(int* steps, int* cleanups) {
    Guard g(cleanups);
    // There is no way out from within, so the guard can only fire when something outside ends the
    // routine. The step count is 1 after the start call and grows by one with each frame that
    // resumes it.
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

struct Fixture {
    // Declared first because members are initialised in order: the engine has to be up before the
    // initialiser of host creates an object in it.
    test::TestEngine t;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int cleanups = 0;
    std::vector<Resume> resumes;
};

struct WaitCase {
    const char* name;
    MakeWait wait;
    int frames;  // after the frame in which the wait began
    FramePhase phase;
};

TEST(CoreRoutine, EachWaitResumesOnItsFrame) {
    // At sixty frames a second 0.3 s is 18 frames, while 0.31 s is 18.6 and so resumes on the
    // 19th. Zero, negative and already true waits still cost one frame; none of them goes on
    // within the start call.
    const WaitCase cases[] = {
        {"NextFrame", [] { return NextFrame(); }, 1, FramePhase::Routines},
        {"WaitForSeconds(0)", [] { return WaitForSeconds(0); }, 1, FramePhase::Routines},
        {"WaitForSeconds(-1)", [] { return WaitForSeconds(-1); }, 1, FramePhase::Routines},
        {"WaitForSeconds(1/60)", [] { return WaitForSeconds(1.0f / 60.0f); }, 1, FramePhase::Routines},
        {"WaitForSeconds(0.3)", [] { return WaitForSeconds(0.3f); }, 18, FramePhase::Routines},
        {"WaitForSeconds(0.31)", [] { return WaitForSeconds(0.31f); }, 19, FramePhase::Routines},
        {"WaitForSeconds(1)", [] { return WaitForSeconds(1.0f); }, 60, FramePhase::Routines},
        {"WaitForSecondsRealtime(0.3)", [] { return WaitForSecondsRealtime(0.3f); }, 18, FramePhase::Routines},
        {"WaitForEndOfFrame", [] { return WaitForEndOfFrame(); }, 1, FramePhase::EndOfFrame},
        {"WaitUntil(true)", [] { return WaitUntil([] { return true; }); }, 1, FramePhase::Routines},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.t.Frames(3);
        f.host->StartRoutine(WaitOnce(c.wait, &f.resumes, &f.cleanups));
        EXPECT_TRUE(f.resumes.empty());  // never inside the call
        // Stopping one frame short and then running one more pins the resume from both sides: too
        // early fails here, too late fails after the next frame. For a wait of one frame this runs
        // none.
        f.t.Frames(c.frames - 1);
        EXPECT_TRUE(f.resumes.empty());
        f.t.Frame();
        ASSERT_EQ(f.resumes.size(), 1u);
        // Three frames ran before the start, so a wait of 18 frames has to resume on frame 21. A
        // wait measured from engine start instead of from its own beginning would show up here.
        EXPECT_EQ(f.resumes[0].frame, 3 + c.frames);
        EXPECT_EQ(f.resumes[0].phase, c.phase);
        EXPECT_EQ(f.cleanups, 1);
        EXPECT_EQ(f.t->routines().Count(), 0);
    }
}

// A routine started from Update waits from that frame on, too.
class StartsInUpdate : public Behaviour {
public:
    // Starts the longer wait first and the shorter one two frames later, so the results arrive in
    // the opposite order to the starts: the end-of-frame wait fills resumes[0].
    void Update() override {
        if (Time::frameCount() == 2) StartRoutine(WaitOnce([] { return WaitForSeconds(0.3f); }, &resumes, &cleanups));
        if (Time::frameCount() == 4) StartRoutine(WaitOnce([] { return WaitForEndOfFrame(); }, &resumes, &cleanups));
    }
    std::vector<Resume> resumes;
    int cleanups = 0;
};

TEST(CoreRoutine, WaitsBegunDuringAFrameCountFromThatFrame) {
    test::TestEngine t;
    auto* s = GameObject::Create("s")->AddComponent<StartsInUpdate>();
    t.Frames(20);
    ASSERT_EQ(s->resumes.size(), 2u);
    EXPECT_EQ(s->resumes[0].frame, 4);  // end of the frame it began in
    EXPECT_EQ(s->resumes[0].phase, FramePhase::EndOfFrame);
    EXPECT_EQ(s->resumes[1].frame, 20);  // 0.3 s after frame 2
    EXPECT_EQ(s->cleanups, 2);
}

TEST(CoreRoutine, TimeScaleZeroHoldsGameTimeWaitsButNotRealtimeOnes) {
    Fixture f;
    Time::SetTimeScale(0.0f);
    // The held routine gets its own counter and list, so that a resume in it can't be mistaken for
    // one of the realtime routine.
    int scaledCleanups = 0;
    std::vector<Resume> scaled;
    f.host->StartRoutine(WaitOnce([] { return WaitForSeconds(0.1f); }, &scaled, &scaledCleanups));
    f.host->StartRoutine(WaitOnce([] { return WaitForSecondsRealtime(0.1f); }, &f.resumes, &f.cleanups));
    // Far more than the 6 frames that 0.1 s takes, so a scaled wait that still crept forward would
    // have time to end and be seen.
    f.t.Frames(60);
    ASSERT_EQ(f.resumes.size(), 1u);
    EXPECT_EQ(f.resumes[0].frame, 6);
    EXPECT_TRUE(scaled.empty());

    // No scaled time passed during the 60 frames, so the full 0.1 s is still owed and takes 6 more
    // frames.
    Time::SetTimeScale(1.0f);
    f.t.Frames(6);
    EXPECT_EQ(scaled.size(), 1u);
}

TEST(CoreRoutine, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    Fixture f;
    int checks = 0;
    bool open = false;
    f.host->StartRoutine(WaitOnce(
        [&] {
            // The condition captures the test's locals by reference, so changing open between
            // frames is what the next check sees, and checks counts the calls.
            return WaitUntil([&] {
                ++checks;
                return open;
            });
        },
        &f.resumes, &f.cleanups));
    // The start call reaches the wait without testing the condition. From then on it is one check
    // a frame: 5 after five frames, and a 6th that finds it true and resumes the routine in that
    // same frame.
    EXPECT_EQ(checks, 0);
    f.t.Frames(5);
    EXPECT_EQ(checks, 5);
    open = true;
    f.t.Frame();
    ASSERT_EQ(f.resumes.size(), 1u);
    EXPECT_EQ(f.resumes[0].frame, 6);
    EXPECT_EQ(checks, 6);
}

class FakeOperation : public AsyncOperation {
public:
    bool isDone() const override { return done; }
    bool done = false;
};

// Holds the operation by shared_ptr in the coroutine's own parameters, so it lives as long as the
// wait does, while the test keeps a second reference to flip done.
Routine AwaitOperation(std::shared_ptr<FakeOperation> op, std::vector<Resume>* out) {
    co_await op;
    out->push_back(Now());
}

TEST(CoreRoutine, AwaitingAnOperationResumesOnceItIsDone) {
    Fixture f;
    auto op = std::make_shared<FakeOperation>();
    f.host->StartRoutine(AwaitOperation(op, &f.resumes));
    f.t.Frames(10);
    EXPECT_TRUE(f.resumes.empty());
    // Set between frames 10 and 11, so the routine can notice it on frame 11 at the earliest.
    op->done = true;
    f.t.Frame();
    ASSERT_EQ(f.resumes.size(), 1u);
    EXPECT_EQ(f.resumes[0].frame, 11);
}

// The load is requested in the first step, inside the start call. The log line records two things
// at the moment of resuming: that the operation reports done, and that an object of the new scene
// can already be found.
Routine AwaitSceneLoad(std::vector<std::string>* log) {
    auto op = Engine::Get().scenes().LoadSceneAsync("Loading");
    co_await op;
    log->push_back(std::string(op->isDone() ? "loaded " : "not loaded ") +
                   (GameObject::Find("Main Camera") ? "with its camera" : "without its camera"));
}

TEST(CoreRoutine, ARoutineOnAKeptObjectAwaitsASceneLoad) {
    Fixture f;
    // A routine ends with its host, so the host has to be kept through the scene change for the
    // code after the wait to run.
    DontDestroyOnLoad(f.host->gameObject());
    std::vector<std::string> log;
    f.host->StartRoutine(AwaitSceneLoad(&log));
    f.t.Frame();  // the load is carried out at this frame's scene step
    EXPECT_EQ(log, std::vector<std::string>{"loaded with its camera"});
}

// ---------------------------------------------------------------- nesting

Routine Child(std::vector<std::string>* log, int waitFrames, int* cleanups) {
    Guard g(cleanups);
    log->push_back("child begins");
    // With waitFrames 0 the loop never suspends and the child finishes in its first step. With 3,
    // begun on frame 1, it ends on frame 4.
    for (int i = 0; i < waitFrames; ++i) co_await NextFrame();
    log->push_back("child ends " + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>* log, int childFrames, int* cleanups) {
    Guard g(cleanups);
    log->push_back("parent begins");
    // The child runs as a routine of its own while the parent stays suspended here. Both add to
    // the same cleanups counter, so 1 means only the child has ended and 2 means both have.
    co_await Child(log, childFrames, cleanups);
    log->push_back("parent goes on " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log->push_back("parent ends");
}

TEST(CoreRoutine, AwaitingAnotherRoutineRunsItOnTheSameHostUntilItEnds) {
    Fixture f;
    std::vector<std::string> log;
    f.t.Frame();
    f.host->StartRoutine(Parent(&log, 3, &f.cleanups));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    // Parent and child count separately, though only the parent was started by hand.
    EXPECT_EQ(f.t->routines().CountFor(f.host), 2);
    f.t.Frames(3);
    // The parent goes on in the same pass that its child ends in.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends 4", "parent goes on 4"}));
    EXPECT_EQ(f.cleanups, 1);
    f.t.Frame();
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_EQ(f.cleanups, 2);
    EXPECT_EQ(f.t->routines().Count(), 0);
}

TEST(CoreRoutine, AChildThatEndsInItsFirstStepLetsTheParentGoOnAtOnce) {
    Fixture f;
    std::vector<std::string> log;
    f.t.Frame();
    f.host->StartRoutine(Parent(&log, 0, &f.cleanups));
    // All four lines are there before another frame runs: a child that never suspends must not
    // cost its parent a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends 1", "parent goes on 1"}));
}

struct NestedStop {
    const char* name;
    std::function<void(Host*, RoutineHandle)> stop;
};

TEST(CoreRoutine, StoppingAWaitingParentEndsItsChildToo) {
    const NestedStop ways[] = {
        {"StopRoutine", [](Host* h, RoutineHandle r) { h->StopRoutine(r); }},
        {"StopAllRoutines", [](Host* h, RoutineHandle) { h->StopAllRoutines(); }},
        {"deactivating", [](Host* h, RoutineHandle) { h->gameObject()->SetActive(false); }},
        {"destroying the host", [](Host* h, RoutineHandle) { Destroy(h); }},
    };
    for (const NestedStop& way : ways) {
        SCOPED_TRACE(way.name);
        Fixture f;
        std::vector<std::string> log;
        // A hundred frames of waiting keeps the child suspended throughout the test, so only the
        // stop can end it.
        const RoutineHandle r = f.host->StartRoutine(Parent(&log, 100, &f.cleanups));
        f.t.Frames(2);
        way.stop(f.host, r);
        // Checked before another frame runs: both coroutines must be destroyed within the stopping
        // call itself, not at some later pass.
        EXPECT_EQ(f.cleanups, 2);
        EXPECT_EQ(f.t->routines().Count(), 0);
        f.t.Frames(2);
        // Only the two "begins" lines. Stopping the child must not look to the parent like a child
        // that ended, or it would log that it goes on.
        EXPECT_EQ(log.size(), 2u);
    }
}

// ---------------------------------------------------------------- stopping

struct StopCase {
    const char* name;
    std::function<void(Host*, RoutineHandle)> stop;
    bool ends;
    int steps;  // one inside the start call, one a frame
};

TEST(CoreRoutine, WaysARoutineEndsOrGoesOn) {
    // Before the stop there is one step from the start call and two from the frames, so 3 means an
    // immediate end. A destroyed object gets one more frame, making 4, and a disabled host keeps
    // all three later ones: 1 + 2 + 3 = 6.
    const StopCase cases[] = {
        {"StopRoutine", [](Host* h, RoutineHandle r) { h->StopRoutine(r); }, true, 3},
        {"StopAllRoutines", [](Host* h, RoutineHandle) { h->StopAllRoutines(); }, true, 3},
        {"host destroyed", [](Host* h, RoutineHandle) { Destroy(h); }, true, 3},
        // The object is there, routines and all, until the end of the next frame.
        {"object destroyed", [](Host* h, RoutineHandle) { Destroy(h->gameObject()); }, true, 4},
        {"object deactivated", [](Host* h, RoutineHandle) { h->gameObject()->SetActive(false); }, true, 3},
        {"parent deactivated",
         [](Host* h, RoutineHandle) {
             // The host's object is never switched off itself; it becomes inactive only through
             // its parent, and that has to end the routine just the same.
             GameObject* p = GameObject::Create("p");
             h->transform()->SetParent(p->transform());
             p->SetActive(false);
         },
         true, 3},
        {"host disabled", [](Host* h, RoutineHandle) { h->SetEnabled(false); }, false, 6},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        int steps = 0;
        const RoutineHandle r = f.host->StartRoutine(Forever(&steps, &f.cleanups));
        EXPECT_TRUE(f.t->routines().IsRunning(r));
        f.t.Frames(2);
        c.stop(f.host, r);
        f.t.Frames(3);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(f.cleanups, c.ends ? 1 : 0);
        EXPECT_EQ(f.t->routines().IsRunning(r), !c.ends);
    }
}

TEST(CoreRoutine, StopAllEndsOnlyThatHostsRoutinesAndStopIsSafeToRepeat) {
    Fixture f;
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    int steps = 0, otherSteps = 0;
    const RoutineHandle a = f.host->StartRoutine(Forever(&steps, &f.cleanups));
    f.host->StartRoutine(Forever(&steps, &f.cleanups));
    other->StartRoutine(Forever(&otherSteps, &f.cleanups));
    f.host->StopAllRoutines();
    EXPECT_EQ(f.cleanups, 2);
    f.t.Frame();
    // One step in the start call and one in this frame: the other host's routine was left running.
    EXPECT_EQ(otherSteps, 2);

    f.host->StopRoutine(a);  // already stopped
    f.host->StopRoutine({});
    // The handle belongs to a routine of another host and is already dead. Neither that nor the
    // empty handle before it may touch the one routine still running.
    other->StopRoutine(a);
    EXPECT_EQ(f.cleanups, 2);
    EXPECT_EQ(f.t->routines().Count(), 1);
}

// The routine gets at its host through a Ref, as code that may outlive it must.
Routine StopsItself(Ref<Host> host, std::vector<std::string>* log, int* cleanups) {
    Guard g(cleanups);
    // This wait is needed: the first step runs inside StartRoutine, before the test has stored the
    // returned handle in the host.
    co_await NextFrame();
    host->StopRoutine(host->handle);
    log->push_back("after stop");  // runs on to the next wait
    co_await NextFrame();
    log->push_back("never");
}

Routine DestroysItsHost(Ref<Host> host, std::vector<std::string>* log, int* cleanups) {
    Guard g(cleanups);
    co_await NextFrame();
    // The Ref tests false straight after this call, yet the body runs on to its next wait; a
    // running coroutine can't be destroyed under its own feet.
    Destroy(host.Get());
    log->push_back(host ? "host alive" : "host gone");
    co_await NextFrame();
    log->push_back("never");
}

Routine DestroysItsObject(Ref<Host> host, std::vector<std::string>* log, int* cleanups) {
    Guard g(cleanups);
    co_await NextFrame();
    Destroy(host->gameObject());
    // Destroying the object, unlike the component, takes effect at the end of the frame, so this
    // wait still resumes once and the following one doesn't.
    co_await WaitForEndOfFrame();
    log->push_back("end of frame");  // the object goes after this
    co_await NextFrame();
    log->push_back("never");
}

TEST(CoreRoutine, ARoutineCanEndItselfOrItsHost) {
    using Body = Routine (*)(Ref<Host>, std::vector<std::string>*, int*);
    const struct {
        const char* name;
        Body body;
        std::vector<std::string> log;
    } cases[] = {
        {"stops itself", &StopsItself, {"after stop"}},
        {"destroys its host", &DestroysItsHost, {"host gone"}},
        {"destroys its object", &DestroysItsObject, {"end of frame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<std::string> log;
        f.host->handle = f.host->StartRoutine(c.body(Ref<Host>(f.host), &log, &f.cleanups));
        f.t.Frames(4);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(f.cleanups, 1);
        EXPECT_EQ(f.t->routines().Count(), 0);
    }
}

// With atOnce the exception is raised inside the start call, otherwise during a frame's routine
// pass. The guard is built before either, so unwinding counts one clean-up in both cases.
Routine Throws(bool atOnce, int* cleanups) {
    Guard g(cleanups);
    if (!atOnce) co_await NextFrame();
    throw std::runtime_error("the routine broke");
}

TEST(CoreRoutine, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "in the first step" : "after a wait");
        Fixture f;
        LogCapture log;
        int steps = 0;
        f.host->StartRoutine(Throws(atOnce, &f.cleanups));
        // Reached only if the first start call keeps the exception to itself. This second routine
        // then takes 1 + 3 = 4 steps, which shows that the pass carries on past the one that
        // broke.
        f.host->StartRoutine(Forever(&steps, &f.cleanups));
        f.t.Frames(3);
        EXPECT_TRUE(log.Contains(LogLevel::Exception, "the routine broke"));
        EXPECT_EQ(f.cleanups, 1);
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(f.t->routines().Count(), 1);
    }
}

TEST(CoreRoutine, StartingOnAnInactiveObjectIsRefused) {
    Fixture f;
    int steps = 0;
    // Done before the log capture begins, so the single error counted below comes from the refused
    // start.
    f.host->gameObject()->SetActive(false);
    LogCapture log;
    const RoutineHandle r = f.host->StartRoutine(Forever(&steps, &f.cleanups));
    EXPECT_FALSE(r);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(f.cleanups, 0);  // never began, so nothing to clean up
    EXPECT_EQ(f.t->routines().Count(), 0);
}

TEST(CoreRoutine, ARoutineThatIsNeverStartedDoesNothing) {
    int steps = 0, cleanups = 0;
    {
        // Calling the function only creates the suspended coroutine; no line of its body runs.
        // Dropping it at the end of the block frees it without a guard ever having been built, so
        // cleanups stays 0.
        Routine r = Forever(&steps, &cleanups);
        EXPECT_TRUE(r.valid());
    }
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(cleanups, 0);
}

TEST(CoreRoutine, RoutinesStillWaitingWhenTheEngineGoesAreCleanedUp) {
    // Declared outside the block so that they are still there when the engine's end destroys the
    // coroutines and their guards write to them.
    int cleanups = 0, steps = 0;
    {
        test::TestEngine t;
        GameObject::Create("h")->AddComponent<Host>()->StartRoutine(Forever(&steps, &cleanups));
        Host* kept = GameObject::Create("k")->AddComponent<Host>();
        // A kept object sits outside the ordinary life of a scene, so one host of each kind is
        // left waiting to show that shutdown reaches both.
        DontDestroyOnLoad(kept->gameObject());
        kept->StartRoutine(Forever(&steps, &cleanups));
        t.Frame();
    }
    EXPECT_EQ(cleanups, 2);
}

}  // namespace
}  // namespace dm
