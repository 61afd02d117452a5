// Named calls: Invoke, InvokeRepeating, cancelling, and messages by name.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

// Stores frame numbers instead of a plain count, so a test can check when a call ran as well as
// how often.
class Caller : public Behaviour {
public:
    // Invoke and SendMessage find a method by the string given here, so a method left out of this
    // list can't be called by name.
    static void Describe(Reflect<Caller>& r) {
        r.Method("Ping", &Caller::Ping);
        r.Method("Pong", &Caller::Pong);
        r.Method("Say", &Caller::Say);
        r.Method("Quit", &Caller::Quit);
    }
    void Ping() { Note(pings); }
    void Pong() { Note(pongs); }
    // Writes the frame to the caller's own list and, if one is set, to an outside list that can
    // still be read after the component has been destroyed.
    void Note(std::vector<int>& mine) {
        mine.push_back(Time::frameCount());
        if (sink) sink->push_back(Time::frameCount());
    }
    void Say(std::string s) { said.push_back(s); }
    // Destroying a component takes effect at once, so no member may be touched after this call.
    void Quit() { Destroy(this); }

    std::vector<int> pings, pongs;
    std::vector<std::string> said;
    std::vector<int>* sink = nullptr;
};

class Listener : public Behaviour {
public:
    // Declared as "Say" although the method is Hear: the declared string is what a message
    // matches, not the C++ name.
    static void Describe(Reflect<Listener>& r) { r.Method("Say", &Listener::Hear); }
    void Hear(std::string s) { heard.push_back(s); }
    std::vector<std::string> heard;
};

// Has no Describe, so it offers no names to call.
class Unregistered : public Behaviour {};

// An engine three frames in (game time 0.05 s) with a registered caller.
struct World {
    World() {
        TypeRegistry::RegisterComponent<Caller>("CoreInvokeCaller");
        TypeRegistry::RegisterComponent<Listener>("CoreInvokeListener");
        t.Frames(3);
        caller = GameObject::Create("caller")->AddComponent<Caller>();
        caller->sink = &calls;
    }
    test::TestEngine t;
    // Plain pointer: it dangles once a test destroys the component, so such tests read `calls` or
    // a Ref instead.
    Caller* caller = nullptr;
    std::vector<int> calls;  // frames of every Ping and Pong of `caller`, even once it is gone
};

TEST(CoreInvoke, InvokeRunsOnTheFirstLaterFrameAtWhichItsDelayHasPassed) {
    struct Case {
        float delay;
        int frame;  // asked for at frame 3
    };
    // Frames last 1/60 s and the call is made at 0.05 s. A delay of 0.1 is due at 0.15, exactly
    // frame 9; 0.51 is due at 0.56, which is frame 33.6 and so runs on 34. Zero and negative
    // delays still wait for the next frame.
    for (Case c : {Case{0.0f, 4}, Case{-1.0f, 4}, Case{0.1f, 9}, Case{0.5f, 33}, Case{0.51f, 34}}) {
        SCOPED_TRACE(c.delay);
        World w;
        w.caller->Invoke("Ping", c.delay);
        EXPECT_TRUE(w.caller->IsInvoking("Ping"));
        EXPECT_TRUE(w.caller->pings.empty());
        w.t.Frames(c.frame - 3);
        EXPECT_EQ(w.caller->pings, std::vector<int>{c.frame});
        EXPECT_FALSE(w.caller->IsInvoking("Ping"));
        // Running on well past the due time shows that a plain Invoke fires once.
        w.t.Frames(40);
        EXPECT_EQ(w.caller->pings.size(), 1u);
    }
}

TEST(CoreInvoke, InvokeRepeatingRunsAtTheDelayThenEveryRate) {
    World w;
    w.caller->InvokeRepeating("Ping", 0.1f, 0.25f);
    // Ends at frame 63, before the fifth call, due at 1.15 s or frame 69.
    w.t.Frames(60);
    // Game time 0.15, 0.4, 0.65, 0.9 from frame 3 (0.05 s).
    EXPECT_EQ(w.caller->pings, (std::vector<int>{9, 24, 39, 54}));
    EXPECT_TRUE(w.caller->IsInvoking("Ping"));
    w.caller->CancelInvoke("Ping");
    EXPECT_FALSE(w.caller->IsInvoking("Ping"));
    w.t.Frames(30);
    EXPECT_EQ(w.caller->pings.size(), 4u);
}

TEST(CoreInvoke, ARepeatFasterThanTheFrameRunsOncePerFrame) {
    World w;
    // About sixteen periods of 0.001 s fit in one frame, yet missed periods are not made up for.
    w.caller->InvokeRepeating("Ping", 0.0f, 0.001f);
    w.t.Frames(5);
    EXPECT_EQ(w.caller->pings, (std::vector<int>{4, 5, 6, 7, 8}));
}

TEST(CoreInvoke, CancellingByNameLeavesOtherNamesRunning) {
    World w;
    w.caller->InvokeRepeating("Ping", 0.0f, 0.1f);
    w.caller->Invoke("Pong", 0.2f);
    // Adds a second pending Ping beside the repeating one, so that cancelling the name has two
    // entries to remove.
    w.caller->Invoke("Ping", 0.05f);
    EXPECT_TRUE(w.caller->IsInvoking());
    w.caller->CancelInvoke("Ping");  // every pending call of that name
    EXPECT_FALSE(w.caller->IsInvoking("Ping"));
    EXPECT_TRUE(w.caller->IsInvoking("Pong"));
    // Half a second, well past the 0.2 s at which Pong is due.
    w.t.Frames(30);
    EXPECT_TRUE(w.caller->pings.empty());
    EXPECT_EQ(w.caller->pongs.size(), 1u);

    w.caller->InvokeRepeating("Ping", 0.0f, 0.1f);
    w.caller->Invoke("Pong", 0.2f);
    // Without a name, the calls of both names are dropped.
    w.caller->CancelInvoke();
    EXPECT_FALSE(w.caller->IsInvoking());
    w.t.Frames(30);
    EXPECT_TRUE(w.caller->pings.empty());
    EXPECT_EQ(w.caller->pongs.size(), 1u);
}

TEST(CoreInvoke, TimeScaleZeroHoldsInvokes) {
    World w;
    // Delays count game time, which stands still at scale 0. The 30 held frames add nothing, so
    // the full 0.1 s, six frames, is still to come afterwards.
    Time::SetTimeScale(0.0f);
    w.caller->Invoke("Ping", 0.1f);
    w.t.Frames(30);
    EXPECT_TRUE(w.caller->pings.empty());
    Time::SetTimeScale(1.0f);
    w.t.Frames(6);
    EXPECT_EQ(w.caller->pings.size(), 1u);
}

TEST(CoreInvoke, NothingRunsOnceTheTargetIsGone) {
    World w;
    Caller* onObject = GameObject::Create("doomed")->AddComponent<Caller>();
    std::vector<int> objectCalls;
    onObject->sink = &objectCalls;
    onObject->InvokeRepeating("Ping", 0.0f, 0.0f);
    w.caller->Invoke("Ping", 0.1f);
    w.caller->InvokeRepeating("Pong", 0.0f, 0.0f);
    // A component goes at once, before its first call is due, while a whole object lasts until the
    // end of frame 4 and so gets one call in.
    Destroy(w.caller);
    Destroy(onObject->gameObject());
    w.t.Frames(10);
    EXPECT_TRUE(w.calls.empty());
    // The object is there until the end of the frame it was destroyed in.
    EXPECT_EQ(objectCalls, std::vector<int>{4});
}

TEST(CoreInvoke, ACallThatDestroysItsTargetEndsItsOtherCalls) {
    World w;
    // Scheduled before Ping and due on the same frame, so it runs first and the Ping already due
    // must be dropped.
    w.caller->InvokeRepeating("Quit", 0.0f, 0.0f);
    w.caller->InvokeRepeating("Ping", 0.0f, 0.0f);
    Ref<Caller> r(w.caller);
    w.t.Frames(3);
    EXPECT_FALSE(r);
    EXPECT_TRUE(w.calls.empty());
}

TEST(CoreInvoke, AnUndeclaredMethodIsAnErrorAndNothingIsScheduled) {
    World w;
    LogCapture log;
    w.caller->Invoke("Nope", 0.0f);
    w.caller->InvokeRepeating("Nope", 0.0f, 1.0f);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_FALSE(w.caller->IsInvoking());

    // Names belong to a type: Ping is declared by Caller, which does not help Unregistered.
    log.Clear();
    GameObject::Create("u")->AddComponent<Unregistered>()->Invoke("Ping", 0.0f);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(CoreInvoke, SendMessageCallsEveryBehaviourThatDeclaresTheName) {
    World w;
    GameObject* go = w.caller->gameObject();
    Listener* listener = go->AddComponent<Listener>();
    go->AddComponent<Unregistered>();
    EXPECT_TRUE(go->SendMessage("Say", "hi"));
    EXPECT_EQ(w.caller->said, std::vector<std::string>{"hi"});
    EXPECT_EQ(listener->heard, std::vector<std::string>{"hi"});
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_EQ(w.caller->pings.size(), 1u);  // at once, not on a later frame
    // False means that no component on the object took the message.
    EXPECT_FALSE(go->SendMessage("Nobody"));

    // A method that destroys its own component mid-message is safe.
    EXPECT_TRUE(go->SendMessage("Quit"));
    EXPECT_EQ(go->GetComponent<Caller>(), nullptr);
}

}  // namespace
}  // namespace dm
