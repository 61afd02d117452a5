// A callback of the frame that throws: it is logged at exception level,
// naming the callback, the type and the object, and the frame goes on for
// every other behaviour; the thrower is called again when its turn comes.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dm {
namespace {

// Counts every callback; throws from the one named in `failIn`.
class Faulty : public Behaviour {
public:
    static void Describe(Reflect<Faulty>& r) { r.Method("Ping", &Faulty::Ping); }

    std::string failIn;
    std::map<std::string, int> calls;

    void Awake() override { Step("Awake"); }
    void OnEnable() override { Step("OnEnable"); }
    void Start() override { Step("Start"); }
    void FixedUpdate() override { Step("FixedUpdate"); }
    void Update() override { Step("Update"); }
    void LateUpdate() override { Step("LateUpdate"); }
    void OnGUI() override { Step("OnGUI"); }
    void OnDisable() override { Step("OnDisable"); }
    void OnDestroy() override { Step("OnDestroy"); }
    void Ping() { Step("the named call Ping"); }

private:
    void Step(const std::string& what) {
        ++calls[what];
        if (what == failIn) throw std::runtime_error("boom in " + what);
    }
};

// Records the frame's steps of a well-behaved neighbour.
class Steady : public Behaviour {
public:
    std::vector<std::string> seen;
    void Start() override { seen.push_back("Start"); }
    void FixedUpdate() override { seen.push_back("FixedUpdate"); }
    void Update() override { seen.push_back("Update"); }
    void LateUpdate() override { seen.push_back("LateUpdate"); }
    void OnGUI() override { seen.push_back("OnGUI"); }
    int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }
};

// Takes touch and contact notices, the first of a kind throwing when asked.
class Listener : public Behaviour, public UIEventReceiver, public ContactListener2D {
public:
    bool fails = false;
    std::vector<std::string> heard;
    void HandleClick() override { Hear("click"); }
    void OnTriggerEnter2D(Collider2D*) override { Hear("enter"); }

private:
    void Hear(const std::string& what) {
        heard.push_back(what);
        if (fails) throw std::runtime_error(what + " failed");
    }
};

class CoreFrameExceptions : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::RegisterComponent<Faulty>("Faulty");
    }
    test::TestEngine t;
};

TEST_F(CoreFrameExceptions, AFailingStepIsLoggedAndTheFrameGoesOn) {
    // Steps that run every frame: the thrower is called again each frame.
    for (const char* step : {"Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI", "the named call Ping"}) {
        SCOPED_TRACE(step);
        LogCapture log;
        // The neighbour comes before and after the thrower in the walk.
        GameObject* before = GameObject::Create("Before");
        Steady* first = before->AddComponent<Steady>();
        GameObject* go = GameObject::Create("Crate");
        Faulty* faulty = go->AddComponent<Faulty>();
        faulty->failIn = step;
        Steady* second = GameObject::Create("After")->AddComponent<Steady>();
        faulty->InvokeRepeating("Ping", 0.0f, 0.0f);

        t.Frames(3);
        for (Steady* s : {first, second}) {
            EXPECT_EQ(s->Count("Update"), 3);
            EXPECT_EQ(s->Count("LateUpdate"), 3);
            EXPECT_EQ(s->Count("OnGUI"), 6);  // two passes a frame
            EXPECT_GE(s->Count("FixedUpdate"), 2);
        }
        // Every failure was logged, at exception level, with its place.
        const int failures = faulty->calls[step];
        EXPECT_GE(failures, 1);
        EXPECT_EQ(log.Count(LogLevel::Exception), failures);
        EXPECT_EQ(log.ErrorCount(), failures);
        EXPECT_TRUE(log.Contains(LogLevel::Exception, std::string(step) + " of Faulty on 'Crate' threw: boom in " + step))
            << (log.Entries().empty() ? "" : log.Entries().front().message);
        // Its other steps still ran: a failure costs only the step itself.
        EXPECT_EQ(faulty->calls["Update"], 3);
        EXPECT_EQ(faulty->calls["OnGUI"], 6);
        Destroy(before);
        Destroy(go);
        Destroy(second->gameObject());
        t.Frame();
    }
}

TEST_F(CoreFrameExceptions, FailingNoticesStillWakeAndDestroyTheWholeTree) {
    for (const char* step : {"Awake", "OnEnable", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(step);
        LogCapture log;
        GameObject* root = GameObject::Create("Root");
        root->SetActive(false);
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(root->transform(), false);
        Faulty* faulty = root->AddComponent<Faulty>();
        faulty->failIn = step;
        Faulty* below = child->AddComponent<Faulty>();
        Steady* after = root->AddComponent<Steady>();

        root->SetActive(true);  // Awake and OnEnable, parents first
        EXPECT_EQ(below->calls["Awake"], 1);
        EXPECT_EQ(below->calls["OnEnable"], 1);
        t.Frame();
        EXPECT_EQ(after->Count("Start"), 1);
        EXPECT_EQ(faulty->calls["Update"], 1);  // woken, started and updated as usual

        const Ref<GameObject> rootRef(root), childRef(child);
        Destroy(root);
        t.Frame();
        EXPECT_FALSE(rootRef);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(log.Count(LogLevel::Exception), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Exception, std::string(step) + " of Faulty on 'Root' threw"));
    }
    // A component added to an active object wakes inside AddComponent: a
    // failing Awake is logged there and the caller gets the component.
    LogCapture log;
    GameObject* go = GameObject::Create("Late");
    struct ThrowsOnAwake : Behaviour {
        void Awake() override { throw std::logic_error("no"); }
    };
    EXPECT_NE(go->AddComponent<ThrowsOnAwake>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains("ThrowsOnAwake on 'Late' threw: no"));
}

TEST_F(CoreFrameExceptions, NoticesThatSystemsDeliverFailOneAtATime) {
    LogCapture log;
    // Two tweens end in the same frame; the first one's callback throws.
    std::vector<std::string> done;
    Tweens::MoveX(GameObject::Create("A")->transform(), 1.0f, 0.1f).OnComplete([&] {
        done.push_back("A");
        throw std::runtime_error("A failed");
    });
    Tweens::MoveX(GameObject::Create("B")->transform(), 1.0f, 0.1f).OnComplete([&] { done.push_back("B"); });

    // A touched widget and a trigger zone with two listeners, the first failing.
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->SetManualWidth(0.0f);  // one unit a pixel, centred on the screen
    GameObject* button = UIRoot::AddChild(root, "Button");
    button->AddComponent<UISprite>();
    button->AddComponent<UIBoxCollider>();
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({5, 0, 0});
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    ball->AddComponent<BoxCollider2D>();
    std::vector<Listener*> listeners;
    for (GameObject* go : {button, zone}) {
        listeners.push_back(go->AddComponent<Listener>());
        listeners.back()->fails = true;
        listeners.push_back(go->AddComponent<Listener>());
    }
    t.Frame();
    Input::QueueMouseButton(0, true, {640, 360});
    t.Frame();
    Input::QueueMouseButton(0, false, {640, 360});
    ball->transform()->SetPosition({0, 0, 0});
    t.Seconds(0.2);

    EXPECT_EQ(done, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(listeners[0]->heard, std::vector<std::string>{"click"});
    EXPECT_EQ(listeners[1]->heard, std::vector<std::string>{"click"});
    EXPECT_EQ(listeners[2]->heard, std::vector<std::string>{"enter"});
    EXPECT_EQ(listeners[3]->heard, std::vector<std::string>{"enter"});
    EXPECT_EQ(log.Count(LogLevel::Exception), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "a tween's callback threw: A failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "on 'Button' threw: click failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "OnTriggerEnter2D of"));
}

}  // namespace
}  // namespace dm
