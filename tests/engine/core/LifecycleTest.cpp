// The frame's order of callbacks, activation, destruction, kept objects and time.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dm {
namespace {

// Every callback of every recorder, in the order they ran.
std::vector<std::string> g_journal;

// Writes a line "id.Callback" to the shared journal for each callback it gets, then runs the
// matching hook if there is one. The note comes first, so whatever a hook causes appears after the
// callback that caused it.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id = "R") : id_(std::move(id)) {}
    // Lets Invoke reach Ping by name, which also needs the registration done in SetUp.
    static void Describe(Reflect<Recorder>& r) { r.Method("Ping", &Recorder::Ping); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        // The hook must be tested first, since calling an empty std::function throws.
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    // Adds the pass number because OnGUI runs twice a frame, giving the lines OnGUI0 and OnGUI1.
    void OnGUI() override { Note("OnGUI" + std::to_string(Engine::Get().guiPass())); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Ping() { Note("Ping"); }

    void Note(const std::string& what) { g_journal.push_back(id_ + "." + what); }

    // Hooks get the recorder as an argument, so a lambda needs no captured pointer to it.
    std::function<void(Recorder&)> onStart, onUpdate, onLateUpdate, onDestroy;

private:
    std::string id_;
};

// Notes only what a test asks about, to keep journals short.
class Quiet : public Behaviour {
public:
    explicit Quiet(std::string id) : id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Note(const std::string& what) { g_journal.push_back(id_ + "." + what); }
    std::function<void(Quiet&)> onEnable, onUpdate, onDisable, onDestroy;

private:
    std::string id_;
};

// Counts fixed steps and keeps the delta time seen inside the latest one, where Time::deltaTime()
// gives the step length and not the frame's.
class Counter : public Behaviour {
public:
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
    }
    int fixed = 0;
    float fixedDelta = 0;
};

// The routine the frame-order recorder runs: one note in the main routine
// pass, one at the end of the frame, each frame.
Routine EveryFrame(Recorder* r) {
    // Has no exit of its own: it stops when the recorder that started it is destroyed, which is
    // also what keeps `r` valid while it runs.
    for (;;) {
        r->Note("Routine");
        co_await WaitForEndOfFrame();
        r->Note("EndOfFrame");
        co_await NextFrame();
    }
}

// Clears the shared journal on both sides of a test. The engine is a local of the test body, so it
// is gone before TearDown, and lines noted while it shut down are cleared too.
class CoreLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::RegisterComponent<Recorder>("CoreLifecycleRecorder");
        g_journal.clear();
    }
    void TearDown() override { g_journal.clear(); }
    // Hands over the lines and leaves the journal empty, so each check sees just what happened
    // since the last Take. A bare call throws away lines a test doesn't care about.
    std::vector<std::string> Take() { return std::exchange(g_journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(CoreLifecycle, FrameOrderOverTwoFrames) {
    test::TestEngine t;
    auto* r = GameObject::Create("obj")->AddComponent<Recorder>("A");
    r->onStart = [](Recorder& self) {
        self.StartRoutine(EveryFrame(&self));
        // Asked for during frame 1, so Ping is first due in frame 2, even with no delay.
        self.Invoke("Ping", 0.0f);
    };
    r->onLateUpdate = [](Recorder& self) {
        // Destroying the object in LateUpdate shows that the rest of the frame, OnGUI and the
        // end-of-frame routine step, still runs before OnDisable and OnDestroy.
        if (Time::frameCount() == 2) Destroy(self.gameObject());
    };
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));  // inside AddComponent

    t.Frame();  // 1/60 s: no fixed step yet
    // The routine's first note comes before Update because StartRoutine runs the body at once,
    // inside Start, up to its first co_await.
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Routine", "A.Update", "A.LateUpdate", "A.OnGUI0", "A.OnGUI1",
                             "A.EndOfFrame"}));
    t.Frame();  // 2/60 s: the first fixed step of 0.02 s
    // From the second frame on, the routine resumes in its own pass, after Update and before
    // invoked calls and LateUpdate.
    EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "A.Update", "A.Routine", "A.Ping", "A.LateUpdate", "A.OnGUI0",
                             "A.OnGUI1", "A.EndOfFrame", "A.OnDisable", "A.OnDestroy"}));
    t.Frame();
    // Nothing more from the routine or the object: destroying the object ended both.
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(CoreLifecycle, EveryStartRunsBeforeAnyUpdate) {
    test::TestEngine t;
    GameObject::Create("a")->AddComponent<Quiet>("A");
    GameObject::Create("b")->AddComponent<Quiet>("B");
    // Drops the Awake and OnEnable lines that AddComponent produced.
    Take();
    t.Frame();
    EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(CoreLifecycle, ComponentAddedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    test::TestEngine t;
    auto* a = GameObject::Create("a")->AddComponent<Quiet>("A");
    t.Frame();
    a->onUpdate = [](Quiet& self) {
        // The hook is set after frame 1, so it adds N in the next frame; without this test it
        // would add another in the third.
        if (Time::frameCount() != 2) return;
        self.Note("adding");
        self.gameObject()->AddComponent<Quiet>("N");
        self.Note("added");
    };
    Take();
    t.Frame();
    // N's two lines sit between "adding" and "added", so they ran inside AddComponent. N gets no
    // Update in this pass, since it has not started.
    EXPECT_EQ(Take(), (Lines{"A.Update", "A.adding", "N.Awake", "N.OnEnable", "A.added"}));
    t.Frame();
    // N.Start comes before A.Update although A is older: the starts of a frame are done before its
    // updates.
    EXPECT_EQ(Take(), (Lines{"N.Start", "A.Update", "N.Update"}));
}

TEST_F(CoreLifecycle, ComponentOnAnInactiveObjectWakesWhenTheObjectIsActivated) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    // Must come before AddComponent, which on an active object would run Awake at once.
    go->SetActive(false);
    go->AddComponent<Quiet>("Q");
    t.Frame();
    EXPECT_EQ(Take(), Lines{});

    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Q.Awake", "Q.OnEnable"}));
    t.Frame();
    EXPECT_EQ(Take(), (Lines{"Q.Start", "Q.Update"}));
}

TEST_F(CoreLifecycle, ActivationTogglesEnableAndDisableButAwakeAndStartRunOnce) {
    test::TestEngine t;
    GameObject* p = GameObject::Create("p");
    p->AddComponent<Quiet>("P");
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(p->transform());
    c->AddComponent<Quiet>("C");
    t.Frame();
    Take();

    p->SetActive(false);
    // The parent's components hear first, then the child's. C is told although its own object's
    // flag did not change.
    EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable"}));
    t.Frame();
    EXPECT_EQ(Take(), Lines{});
    p->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"P.OnEnable", "C.OnEnable"}));
    t.Frame();
    // No second Start: coming back from inactive resumes updates only.
    EXPECT_EQ(Take(), (Lines{"P.Update", "C.Update"}));

    // A child already off on its own gets no second OnDisable from its parent.
    c->SetActive(false);
    p->SetActive(false);
    p->SetActive(true);
    // C is missing from the last step because its own flag is still off, so switching the parent
    // on does not bring it back.
    EXPECT_EQ(Take(), (Lines{"C.OnDisable", "P.OnDisable", "P.OnEnable"}));
}

TEST_F(CoreLifecycle, DisabledComponentSkipsFrameCallbacksAndStartWaitsForItsEnable) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    auto* q = go->AddComponent<Quiet>("Q");
    // The component was added enabled, so Awake and OnEnable have already run and this adds an
    // OnDisable. Start is still owed and is held back until the component is enabled again.
    q->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"Q.Awake", "Q.OnEnable", "Q.OnDisable"}));
    EXPECT_FALSE(q->isActiveAndEnabled());
    t.Frames(2);
    EXPECT_EQ(Take(), Lines{});

    q->SetEnabled(true);
    EXPECT_EQ(Take(), Lines{"Q.OnEnable"});
    t.Frame();
    EXPECT_EQ(Take(), (Lines{"Q.Start", "Q.Update"}));
    q->SetEnabled(false);
    q->SetEnabled(true);
    t.Frame();
    // Start was paid in the frame before, so this round trip gives OnEnable and then just Update.
    EXPECT_EQ(Take(), (Lines{"Q.OnDisable", "Q.OnEnable", "Q.Update"}));
}

TEST_F(CoreLifecycle, ACallbackThatDestroysASiblingDoesNotMakeOthersMissTheirs) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    // Keeps the three components asleep until the hooks are set, so that one SetActive wakes them
    // in a single walk.
    go->SetActive(false);
    auto* a = go->AddComponent<Quiet>("A");
    auto* b = go->AddComponent<Quiet>("B");
    auto* c = go->AddComponent<Quiet>("C");
    Ref<Quiet> ra(a);
    // A sits before B in the component list. Removing it while B is being notified moves C into
    // B's place, so a walk by plain index would step over C.
    b->onEnable = [ra](Quiet&) { Destroy(ra.Get()); };  // once: the Ref is empty after
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.OnDisable", "A.OnDestroy",
                             "C.Awake", "C.OnEnable"}));

    // The object is active now, so D wakes here; the Take below drops its lines.
    go->AddComponent<Quiet>("D");
    Ref<Quiet> rb(b);
    // B has had its OnDisable by the time C's turn comes, so destroying it there must give
    // OnDestroy alone, and D must still be reached.
    c->onDisable = [rb](Quiet&) { Destroy(rb.Get()); };
    Take();
    go->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"B.OnDisable", "C.OnDisable", "B.OnDestroy", "D.OnDisable"}));
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"C.OnEnable", "D.OnEnable"}));
}

// ---------------------------------------------------------------- fixed steps and time

struct FixedCase {
    const char* name;
    double frameTime;
    float timeScale;
    // Expected fixed steps for each frame; the length of the list is also the number of frames
    // run.
    std::vector<int> stepsPerFrame;
};

TEST_F(CoreLifecycle, FixedStepsAreAsManyAsTheFrameTimeHolds) {
    // The total after n frames is the scaled time divided by 0.02, rounded down. At 60 fps that is
    // 0.83 steps a frame: 0, 1, 2, 3, 4, 5, 5, hence the zero in the seventh frame. At 20 fps it
    // is 2.5, giving 2, 5, 7, 10. A frame capped at 1/3 s holds 16.67, giving 16 and then 33. The
    // remainder must therefore carry over from frame to frame.
    const FixedCase cases[] = {
        {"60 fps", 1.0 / 60.0, 1.0f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"20 fps", 1.0 / 20.0, 1.0f, {2, 3, 2, 3}},
        {"60 fps at double speed", 1.0 / 60.0, 2.0f, {1, 2, 2, 1, 2, 2}},
        {"paused", 1.0 / 60.0, 0.0f, {0, 0, 0, 0}},
        {"a long frame is capped at 1/3 s", 1.0, 1.0f, {16, 17}},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngineOptions options;
        options.frameTime = c.frameTime;
        // A new engine for each case, so no left-over fraction of a step carries into the next.
        test::TestEngine t(options);
        Time::SetTimeScale(c.timeScale);
        auto* counter = GameObject::Create("c")->AddComponent<Counter>();
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            const int before = counter->fixed;
            t.Frame();
            steps.push_back(counter->fixed - before);
        }
        EXPECT_EQ(steps, c.stepsPerFrame);
        // The paused case takes no step and so has no delta to check. In the others the step is
        // 0.02 s even at double speed: time scale changes how many steps run, not how long one is.
        if (counter->fixed > 0) {
            EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
        }
    }
    test::TestEngine t;
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    // One second divided by 0.02 is 50, so rounding over 60 frames must neither lose nor add a
    // step.
    t.Seconds(1.0);
    EXPECT_EQ(counter->fixed, 50);
}

TEST_F(CoreLifecycle, TimeScaleSlowsOrFreezesGameTimeButNotUnscaledTime) {
    test::TestEngine t;
    t.Frames(6);
    EXPECT_EQ(Time::frameCount(), 6);
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.5f);
    t.Frames(6);
    // Six frames at half speed add 6/120 = 0.05 s to the 0.1 s so far, while unscaled time gains
    // the full 0.1 s.
    EXPECT_NEAR(Time::time(), 0.15, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.0f);
    t.Frames(6);
    EXPECT_NEAR(Time::time(), 0.15, 1e-6);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.3, 1e-6);
    // 18 frames of 1/60 s. The value follows the simulated frames, not how long the test really
    // takes.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3, 1e-6);
    EXPECT_EQ(Time::frameCount(), 18);

    Time::SetTimeScale(-2.0f);
    // A negative scale becomes 0, so game time can't run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// ---------------------------------------------------------------- destroying

TEST_F(CoreLifecycle, DestroyedObjectIsRemovedWithItsChildrenAtTheEndOfTheFrame) {
    test::TestEngine t;
    GameObject* p = GameObject::Create("p");
    p->AddComponent<Quiet>("P");
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(p->transform());
    c->AddComponent<Quiet>("C");
    GameObject* watcher = GameObject::Create("w");
    auto* w = watcher->AddComponent<Recorder>("W");
    t.Frame();
    // Set after the first frame, so the hook runs in just one frame, the one that destroys p. The
    // captured pointer would be stale in a later one.
    w->onUpdate = [p](Recorder& self) {
        Destroy(p);
        self.Note(GameObject::Find("c") ? "c still there" : "c gone");
    };
    w->onLateUpdate = [](Recorder& self) { self.Note(GameObject::Find("c") ? "c still there" : "c gone"); };
    Ref<GameObject> rc(c);
    Take();
    // This is the second frame, the first to hold a fixed step, which is why W.FixedUpdate leads
    // the journal.
    t.Frame();
    // p's tree runs on to the end of the frame, then goes parent first.
    EXPECT_EQ(Take(), (Lines{"W.FixedUpdate", "P.Update", "C.Update", "W.Update", "W.c still there", "W.LateUpdate",
                             "W.c still there", "W.OnGUI0", "W.OnGUI1", "P.OnDisable", "C.OnDisable",
                             "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(rc);
    // Just the watcher remains; the child went with its parent.
    EXPECT_EQ(t->ObjectCount(), 1);
}

TEST_F(CoreLifecycle, DelayedDestroyCountsGameTime) {
    struct Case {
        float timeScale;
        int frames;  // from the call to the frame that removes the object
    };
    // Half a second is 30 frames of 1/60 s, or 60 frames when each one adds only 1/120 s of game
    // time.
    for (Case c : {Case{1.0f, 30}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.timeScale);
        test::TestEngine t;
        Time::SetTimeScale(c.timeScale);
        Ref<GameObject> r(GameObject::Create("late"));
        Destroy(r.Get(), 0.5f);
        t.Frames(c.frames - 1);
        // An ASSERT because the next check goes through the Ref. One frame early, the object is
        // not even marked as being destroyed.
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->IsDestroying());
        t.Frame();
        EXPECT_FALSE(r);
    }
    test::TestEngine t;
    Time::SetTimeScale(0.0f);
    Ref<GameObject> r(GameObject::Create("frozen"));
    Destroy(r.Get(), 0.1f);
    // A full second of frames passes, but at scale 0 the 0.1 s of game time never does.
    t.Frames(60);
    EXPECT_TRUE(r);
}

TEST_F(CoreLifecycle, DestroyingAComponentTakesEffectAtOnce) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    auto* q = go->AddComponent<Quiet>("Q");
    auto* off = go->AddComponent<Quiet>("Off");
    off->SetEnabled(false);
    t.Frame();
    Take();

    Destroy(q);
    // No frame is run in between: a component goes during the Destroy call, while an object waits
    // for the end of the frame.
    EXPECT_EQ(Take(), (Lines{"Q.OnDisable", "Q.OnDestroy"}));
    Destroy(off);  // already disabled: no second OnDisable
    EXPECT_EQ(Take(), Lines{"Off.OnDestroy"});
    EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);
    t.Frame();
    EXPECT_EQ(Take(), Lines{});

    LogCapture log;
    // An object can't be left without its Transform, so the request is refused with one error and
    // the component stays.
    Destroy(go->transform());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

TEST_F(CoreLifecycle, DestroyingFromInsideCallbacksIsSafe) {
    test::TestEngine t;
    // One object destroys itself and its other component in Update, another
    // destroys a third object from its OnDestroy, a component of a doomed
    // object destroys its (already notified) sibling from its OnDestroy.
    GameObject* a = GameObject::Create("a");
    auto* a1 = a->AddComponent<Quiet>("A1");
    a->AddComponent<Quiet>("A2");
    GameObject* b = GameObject::Create("b");
    auto* b1 = b->AddComponent<Quiet>("B1");
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Quiet>("C");
    GameObject* d = GameObject::Create("d");
    auto* d1 = d->AddComponent<Quiet>("D1");
    auto* d2 = d->AddComponent<Quiet>("D2");
    d->AddComponent<Quiet>("D3");
    // A notice that puts a new child under its dying object, and one that
    // moves a dying child under an object that stays.
    GameObject* e = GameObject::Create("e");
    auto* e1 = e->AddComponent<Quiet>("E");
    GameObject* f = GameObject::Create("f");
    GameObject* f1 = GameObject::Create("f1");
    f1->transform()->SetParent(f->transform());
    auto* f1q = f1->AddComponent<Quiet>("F1");
    GameObject* stays = GameObject::Create("stays");
    t.Frame();

    // Set after a first frame, so the components have started and a hook runs in the middle of a
    // pass.
    a1->onUpdate = [](Quiet& self) {
        Destroy(self.gameObject());
        // Index 1 is A2 because A1 is still in the list. Destroying itself has to come last, since
        // `self` is no longer valid after that.
        Destroy(self.gameObject()->GetComponents<Quiet>()[1]);
        Destroy(&self);
    };
    Ref<GameObject> rc(c);
    // C's destruction is asked for while B's is being carried out, so the removal pass has to cope
    // with new work.
    b1->onDestroy = [rc](Quiet&) { Destroy(rc.Get()); };
    Destroy(b);
    Ref<Quiet> rd1(d1);
    // D1 comes before D2 and has had its OnDestroy already; the check below makes sure this
    // request does not give it a second one.
    d2->onDestroy = [rd1](Quiet&) { Destroy(rd1.Get()); };
    Destroy(d);
    e1->onDestroy = [](Quiet& self) {
        GameObject* fx = GameObject::Create("fx");
        // The new child joins a parent that is already going, so it must go too and not be left
        // behind as a root.
        fx->transform()->SetParent(self.transform());
        fx->AddComponent<Quiet>("FX");
    };
    Destroy(e);
    Ref<GameObject> rStays(stays);
    // Moving out from under F does not rescue the child: its own OnDestroy has begun, so it must
    // still be removed, and `stays` must end up with no children.
    f1q->onDestroy = [rStays](Quiet& self) { self.transform()->SetParent(rStays->transform()); };
    Destroy(f);
    Take();
    t.Frame();
    // A second frame leaves room for destruction that was asked for while the first frame was
    // removing objects.
    t.Frame();
    const Lines journal = Take();
    // Checks how often each line occurs, not the order: the rule here is one OnDestroy and no
    // repeated OnDisable for each component.
    auto count = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line); };
    for (const char* id : {"A1", "A2", "B1", "C", "D1", "D2", "D3", "E", "FX", "F1"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count(std::string(id) + ".OnDestroy"), 1);
        EXPECT_LE(count(std::string(id) + ".OnDisable"), 1);
    }
    // Just `stays` is left.
    EXPECT_EQ(t->ObjectCount(), 1);
    EXPECT_EQ(GameObject::Find("fx"), nullptr);
    ASSERT_TRUE(rStays);
    EXPECT_EQ(stays->transform()->childCount(), 0);
}

TEST_F(CoreLifecycle, KeptObjectsSurviveASceneLoad) {
    test::TestEngine t;
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("keptChild");
    keptChild->transform()->SetParent(kept->transform());
    kept->AddComponent<Quiet>("K");
    // Called on the root, this keeps its child as well.
    DontDestroyOnLoad(kept);
    GameObject* scenery = GameObject::Create("scenery");
    scenery->AddComponent<Quiet>("S");
    Ref<GameObject> rk(kept), rkc(keptChild), rs(scenery);
    t.Frame();
    Take();

    ASSERT_TRUE(t->scenes().LoadScene("Loading"));
    t.Frame();
    EXPECT_TRUE(rk);
    EXPECT_TRUE(rkc);
    EXPECT_FALSE(rs);
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
    EXPECT_EQ(GameObject::Find("kept/keptChild"), keptChild);
    // The scenery is gone before the update pass starts. K gets neither a new Awake nor a new
    // Start, as it is still the same component.
    EXPECT_EQ(Take(), (Lines{"S.OnDisable", "S.OnDestroy", "K.Update"}));
    // Each object has one Transform, so this counts the active objects: the kept pair and those of
    // the scene.
    const std::size_t withScene = FindObjectsOfType<Transform>().size();

    // Kept for the next load as well: the kept pair once, the scene's own
    // objects replaced by the new copy's.
    t->scenes().LoadScene("Loading");
    t.Frame();
    EXPECT_TRUE(rk);
    // An equal count means the second load neither doubled the kept pair nor left old scene
    // objects behind.
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), withScene);
    EXPECT_EQ(GameObject::Find("kept/keptChild"), keptChild);
}

// The scene torn down from inside the update pass (by a kept behaviour): the
// pass goes on over the behaviours that are left, each of them once.
TEST_F(CoreLifecycle, SceneTornDownDuringTheUpdatePassUpdatesEachKeptBehaviourOnce) {
    test::TestEngine t;
    // Makes a kept root object whose name is also the id its component writes to the journal.
    auto kept = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        DontDestroyOnLoad(go);
        return go->AddComponent<Quiet>(name);
    };
    // The order of creation matters: the scenery lies between K0 and the other kept ones, so
    // removing it mid-pass shifts K1 and K2 forward, where a plain index walk could skip them.
    Quiet* tearer = kept("K0");
    GameObject::Create("scenery1")->AddComponent<Quiet>("S1");
    GameObject::Create("scenery2")->AddComponent<Quiet>("S2");
    kept("K1");
    kept("K2");
    t.Frame();
    Take();

    bool torn = false;
    tearer->onUpdate = [&torn](Quiet&) {
        // std::exchange returns the old value, so the scene is torn down on the first call and not
        // again.
        if (!std::exchange(torn, true)) Engine::Get().DestroySceneObjects();
    };
    t.Frame();
    const Lines journal = Take();
    const auto count = [&](const std::string& what) { return std::count(journal.begin(), journal.end(), what); };
    for (const char* id : {"K0", "K1", "K2"}) EXPECT_EQ(count(std::string(id) + ".Update"), 1) << id;
    EXPECT_EQ(count("S1.OnDestroy") + count("S2.OnDestroy"), 2);
    EXPECT_EQ(t->ObjectCount(), 3);
    t.Frame();
    // One more frame shows the behaviour list is intact, with the order of creation kept.
    EXPECT_EQ(Take(), (Lines{"K0.Update", "K1.Update", "K2.Update"}));
}

}  // namespace
}  // namespace dm
