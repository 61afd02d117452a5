// The event system: press, release, click, drag, drop and hover delivered to
// behaviours by name and to event listeners, with the mouse standing for the
// first finger.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

// Records every message it gets, as "name:arg".
class Recorder : public Behaviour, public UIEventReceiver {
public:
    // Nothing is registered by name here: the messages arrive through the UIEventReceiver
    // overrides below.
    static void Describe(Reflect<Recorder>&) {}
    std::vector<std::string> log;
    void HandlePress(bool p) override { log.push_back(p ? "press:1" : "press:0"); }
    void HandleClick() override { log.push_back("click"); }
    // Only x is logged, cut toward zero, so a delta of (5, 3) reads "drag:5" and vertical movement
    // does not show.
    void HandleDrag(glm::vec2 d) override { log.push_back("drag:" + std::to_string(static_cast<int>(d.x))); }
    void HandleDrop(GameObject* g) override { log.push_back("drop:" + (g ? g->name() : std::string("-"))); }
    void HandleHover(bool o) override { log.push_back(o ? "hover:1" : "hover:0"); }
};

// Takes the messages as reflected methods by name.
class ByName : public Behaviour {
public:
    // The string is what a message is matched against, so the C++ method names are free to differ.
    // Drag, drop and hover are not registered, which keeps them out of this log.
    static void Describe(Reflect<ByName>& r) {
        r.Method("HandlePress", &ByName::OnPressed);
        r.Method("HandleClick", &ByName::OnClicked);
    }
    void OnPressed(bool p) { log.push_back(p ? "press:1" : "press:0"); }
    void OnClicked() { log.push_back("click"); }
    std::vector<std::string> log;
};

class UIEvents : public ::testing::Test {
protected:
    UIEvents() {
        TypeRegistry::RegisterComponent<ByName>("UIEventsTest.ByName");
        // A root without a camera: one UI unit a pixel, origin at the screen's centre (640, 360).
        rootGo = GameObject::Create("UI Root");
        rootGo->AddComponent<UIRoot>()->SetManualWidth(0.0f);
    }
    // A touchable sprite widget of 100 x 100 at a UI position.
    GameObject* Button(const std::string& name, glm::vec2 at, int depth = 0) {
        GameObject* go = UIRoot::AddChild(rootGo, name);
        go->transform()->SetLocalPosition({at, 0});
        go->AddComponent<UISprite>()->SetDepth(depth);
        go->AddComponent<UIBoxCollider>();
        return go;
    }
    // The frame runs straight after the event is queued, so the messages are already in the logs
    // when the helper returns.
    void Down(glm::vec2 p) { Input::QueueMouseButton(0, true, p), t.Frame(); }
    void Move(glm::vec2 p) { Input::QueueMouseMove(p), t.Frame(); }
    void Up(glm::vec2 p) { Input::QueueMouseButton(0, false, p), t.Frame(); }

    // As a member it is built before the constructor body runs, so the engine is up when the type
    // is registered and the root is created.
    test::TestEngine t;
    GameObject* rootGo = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(UIEvents, PressReleaseAndClickReachBehavioursAndListeners) {
    GameObject* b = Button("B", {0, 0});
    auto* rec = b->AddComponent<Recorder>();
    auto* named = b->AddComponent<ByName>();
    std::vector<std::string> heard;
    UIEventListener* l = UIEventListener::Get(b);
    EXPECT_EQ(UIEventListener::Get(b), l);  // fetched, not added twice
    l->onPress.Add([&](GameObject* g, bool p) { heard.push_back(g->name() + (p ? " down" : " up")); });
    l->onClick.Add([&](GameObject* g) { heard.push_back(g->name() + " click"); });

    // 10 px off the centre on both axes, well inside the widget's half size of 50.
    Down({650, 370});
    EXPECT_EQ(rec->log, (Log{"press:1"}));
    EXPECT_EQ(UIEventSystem::Get()->currentTouchId(), 0);
    Up({650, 370});
    // The release comes before the click. The reflected methods and the listener see the same
    // order as the overrides.
    EXPECT_EQ(rec->log, (Log{"press:1", "press:0", "click"}));
    EXPECT_EQ(named->log, (Log{"press:1", "press:0", "click"}));
    EXPECT_EQ(heard, (Log{"B down", "B up", "B click"}));

    // Outside the widget nothing is pressed.
    Down({100, 100});
    // This point is 540 px left of the centre, so the three entries from the first click stay the
    // only ones.
    Up({100, 100});
    EXPECT_EQ(rec->log.size(), 3u);
}

TEST_F(UIEvents, MovingBeyondTheThresholdCancelsTheClickAndDragsCarryDeltas) {
    GameObject* b = Button("B", {0, 0});
    auto* rec = b->AddComponent<Recorder>();
    Down({640, 360});
    Move({645, 360});
    Move({660, 360});  // 20 px in all: beyond the 10 px threshold
    Up({660, 360});
    // Each drag carries the step since the last position, not the distance from the press: 645 -
    // 640 = 5, then 660 - 645 = 15. The first one arrives although the threshold has not been
    // passed yet.
    EXPECT_EQ(rec->log, (Log{"press:1", "drag:5", "drag:15", "press:0"}));

    // Within the threshold it still clicks.
    rec->log.clear();
    Down({640, 360});
    Move({646, 360});
    Up({646, 360});
    // A drag does not rule out a click. Only the distance does, and 6 px is below the threshold.
    EXPECT_EQ(rec->log, (Log{"press:1", "drag:6", "press:0", "click"}));
}

TEST_F(UIEvents, ClickModesSetDuringDeliveryDecideTheClick) {
    GameObject* b = Button("B", {0, 0});
    auto* rec = b->AddComponent<Recorder>();
    UIEventListener::Get(b)->onPress.Add([](GameObject*, bool down) {
        // The mode belongs to the touch being delivered, so it has to be set from inside a
        // handler. It then holds until the release of that touch, where the click is decided.
        if (down) UIEventSystem::Get()->currentTouch()->clickMode = UIEventSystem::ClickMode::Always;
    });
    Down({640, 360});
    Move({700, 360});
    Up({1000, 100});  // far away, moved far: Always still clicks
    EXPECT_EQ(rec->log.back(), "click");

    auto* sys = UIEventSystem::Get();
    // Set before C is pressed, so the new touch starts out with it. C has no handler that changes
    // the mode, and a press and release on the same spot then give no click.
    sys->defaultClickMode = UIEventSystem::ClickMode::None;
    GameObject* c = Button("C", {300, 0});
    auto* recC = c->AddComponent<Recorder>();
    Down({940, 360});
    Up({940, 360});
    EXPECT_EQ(recC->log, (Log{"press:1", "press:0"}));
}

TEST_F(UIEvents, TheReleaseGoesToThePressedObjectAndTheDropToTheOneUnderneath) {
    GameObject* a = Button("A", {0, 0});
    GameObject* target = Button("Target", {300, 0});
    auto* ra = a->AddComponent<Recorder>();
    auto* rt = target->AddComponent<Recorder>();
    Down({640, 360});
    // A covers UI x -50 to 50 and Target 250 to 350, so this stop at 160 lies over neither. The
    // drags still go to A, which holds the press.
    Move({800, 360});
    Move({940, 360});
    Up({940, 360});
    EXPECT_EQ(ra->log, (Log{"press:1", "drag:160", "drag:140", "press:0"}));
    // The drop names the object that was dragged. Target gets no press, release or hover, since
    // the mouse was held by A all the way.
    EXPECT_EQ(rt->log, (Log{"drop:A"}));
}

TEST_F(UIEvents, HoverFollowsTheMouseWhileNothingIsHeld) {
    GameObject* a = Button("A", {0, 0});
    auto* ra = a->AddComponent<Recorder>();
    Move({640, 360});
    EXPECT_EQ(UIEventSystem::Get()->hoveredObject(), a);
    Move({645, 360});
    Move({100, 100});
    // The step from 640 to 645 stays on A and logs nothing: hover is sent when the object under
    // the mouse changes, not on each move.
    EXPECT_EQ(ra->log, (Log{"hover:1", "hover:0"}));
    EXPECT_EQ(UIEventSystem::Get()->hoveredObject(), nullptr);
}

TEST_F(UIEvents, HandlersCanBeRemovedEvenWhileTheyRun) {
    GameObject* b = Button("B", {0, 0});
    UIEventListener* l = UIEventListener::Get(b);
    int first = 0, second = 0;
    // Declared ahead of the handler and captured by reference, because Add returns the id only
    // after the lambda has been built.
    Event<GameObject*>::Id id = 0;
    id = l->onClick.Add([&](GameObject*) {
        ++first;
        l->onClick.Remove(id);
    });
    l->onClick.Add([&](GameObject*) { ++second; });
    for (int i = 0; i < 2; ++i) {
        Down({640, 360});
        Up({640, 360});
    }
    EXPECT_EQ(first, 1);
    // The second handler must run on the first click too. If removing its neighbour in
    // mid-delivery made the loop skip it, this would be 1.
    EXPECT_EQ(second, 2);
}

TEST_F(UIEvents, SwitchedOffNothingArrivesAndTheTouchInProgressIsForgotten) {
    GameObject* b = Button("B", {0, 0});
    auto* rec = b->AddComponent<Recorder>();
    Down({640, 360});
    // Switched off while the button is still held down on B.
    UIEventSystem::Get()->SetEnabled(false);
    Up({640, 360});
    Down({640, 360});
    Up({640, 360});
    // Missing are the release of the held press and the whole press and release that followed it.
    EXPECT_EQ(rec->log, (Log{"press:1"}));
    UIEventSystem::Get()->SetEnabled(true);
    Down({640, 360});
    Up({640, 360});
    // Two presses stand in a row, as the forgotten touch never gets its release. A receiver cannot
    // count on a "press:0" for each "press:1".
    EXPECT_EQ(rec->log, (Log{"press:1", "press:1", "press:0", "click"}));
}

TEST_F(UIEvents, EachFingerPressesAndReleasesItsOwnObject) {
    auto* ra = Button("A", {0, 0})->AddComponent<Recorder>();
    auto* rb = Button("B", {300, 0})->AddComponent<Recorder>();
    std::vector<int> releasedBy;
    UIEventListener::Get(rb->gameObject())->onPress.Add([&](GameObject*, bool down) {
        // Read inside the handler, where the current touch is the one being delivered.
        if (!down) releasedBy.push_back(UIEventSystem::Get()->currentTouchId());
    });
    // Both fingers land in the same frame. Their ids, 0 and 3, need not follow one another.
    Input::QueueTouch(0, TouchPhase::Began, {640, 360});
    Input::QueueTouch(3, TouchPhase::Began, {940, 360});
    t.Frame();
    Input::QueueTouch(3, TouchPhase::Ended, {640, 360});  // ends over A: still B's release
    t.Frame();
    EXPECT_EQ(ra->log, (Log{"press:1"}));
    // B gets no click, as its finger ended 300 px away over A. The jump in the ending event brings
    // no drag for B and no drop for A.
    EXPECT_EQ(rb->log, (Log{"press:1", "press:0"}));
    EXPECT_EQ(releasedBy, (std::vector<int>{3}));
    Input::QueueTouch(0, TouchPhase::Ended, {640, 360});
    t.Frame();
    EXPECT_EQ(ra->log, (Log{"press:1", "press:0", "click"}));
}

TEST_F(UIEvents, PressesArriveWhileTheTimeScaleIsZero) {
    GameObject* b = Button("B", {0, 0});
    auto* rec = b->AddComponent<Recorder>();
    // The frames still run, but scaled time stands still, so delivery must not wait on it.
    t->time().timeScale = 0.0f;
    Down({640, 360});
    Up({640, 360});
    EXPECT_EQ(rec->log, (Log{"press:1", "press:0", "click"}));
}

TEST_F(UIEvents, TheTopmostWidgetTakesTheTouchAndClippedPartsAreNotTouchable) {
    GameObject* low = Button("Low", {0, 0}, 1);
    GameObject* high = Button("High", {20, 0}, 5);
    auto* rl = low->AddComponent<Recorder>();
    auto* rh = high->AddComponent<Recorder>();
    // UI x 10 lies in both widgets: Low spans -50 to 50 and High -30 to 70. Depth 5 beats depth 1.
    Down({650, 360});
    Up({650, 360});
    EXPECT_TRUE(rl->log.empty());
    EXPECT_EQ(rh->log.back(), "click");

    // A panel of higher depth wins over widget depth; its clip hides the rest.
    GameObject* panelGo = UIRoot::AddChild(rootGo, "Panel");
    auto* panel = panelGo->AddComponent<UIPanel>();
    panel->SetDepth(2);
    panel->SetRect(-50, 0, 100, 100);  // UI x from -100 to 0
    // Low now belongs to the panel, while High stays directly under the root.
    low->transform()->SetParent(panelGo->transform(), true);
    rh->log.clear();
    // UI x -10 is inside Low, High and the clip, so the panel's depth decides, although Low's own
    // depth is the smaller one.
    Down({630, 360});  // inside the clip: Low, under the deeper panel
    Up({630, 360});
    EXPECT_EQ(rl->log.back(), "click");
    // UI x 5 is still over Low, but past the clip's right edge at 0.
    Down({645, 360});  // outside the clip: High
    Up({645, 360});
    EXPECT_EQ(rh->log.back(), "click");
}

TEST_F(UIEvents, WidgetsComeBeforeTwoDCollidersSeenByEventCameras) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>();  // size 5: 72 px a unit
    UIEventCamera* ec = camGo->AddComponent<UIEventCamera>();

    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider2D>();  // 1 x 1 at the origin
    auto* rb = box->AddComponent<Recorder>();
    t.Frame();  // let the physics world take the collider

    // The box reaches 0.5 units from the origin, which is 36 px. This point is 46 px out, and 46 /
    // 72 = 0.64.
    Down({640 + 36 + 10, 360});  // world x 0.64: outside the box
    Up({640 + 36 + 10, 360});
    EXPECT_TRUE(rb->log.empty());
    Down({650, 370});
    // The hit point is in world units: 10 px from the centre at 72 px a unit is about 0.139.
    EXPECT_NEAR(UIEventSystem::Get()->lastHitPoint().x, 10.0f / 72.0f, 1e-3f);
    EXPECT_EQ(UIEventSystem::Get()->eventCamera(), camGo->GetComponent<Camera>());
    Up({650, 370});
    EXPECT_EQ(rb->log, (Log{"press:1", "press:0", "click"}));

    // A widget over the collider takes the touch first.
    GameObject* w = Button("Cover", {0, 0});
    auto* rw = w->AddComponent<Recorder>();
    // The same point as the press that reached the box before, now 10 px inside a widget that
    // spans 50 px each way.
    Down({650, 370});
    Up({650, 370});
    EXPECT_EQ(rw->log.back(), "click");
    EXPECT_EQ(rb->log.size(), 3u);

    // The event camera switched off: the collider gets no touch through it.
    Destroy(w);
    ec->SetEnabled(false);
    Down({650, 370});
    Up({650, 370});
    EXPECT_EQ(rb->log.size(), 3u);
}

}  // namespace
}  // namespace dm
