// Visibility notices from the render system, and the relays built on them
// and on the 2D contact notices.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilityListener.h"
#include "game/display/AnimatorCuller.h"
#include "game/display/OffscreenDeactivator.h"
#include "game/display/PhysicsEventRelay.h"
#include "game/display/TransformRegistrar.h"
#include "game/display/VisibilityNotifier.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

// A 1280 x 720 screen seen by an orthographic camera 4.5 units high each way
// (8 units each way across), with a drawing system.
struct Stage {
    test::TestEngine t;
    Stage() {
        // Visibility is worked out by the render system, so without it no notice would ever come.
        RenderSystem::Ensure();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(4.5f);
    }
    // A one-unit square placed in the world. Half a unit on either side of the centre decides when
    // it counts as on screen. The sprite class is written with its namespace because this function
    // hides its name.
    static GameObject* Sprite(const std::string& name, glm::vec3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<SpriteRenderer>()->SetSprite(dm::Sprite::Placeholder(name, {1, 1}));
        return go;
    }
};

// Writes the notices it gets into the test's list. The list must be set before the first frame, as
// the handlers use the pointer unchecked.
struct Recorder : Behaviour, VisibilityListener {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back("visible"); }
    void OnBecameInvisible() override { log->push_back("invisible"); }
};

TEST(DisplayVisibility, RendererBoundsEnteringAndLeavingTheViewAreToldOnce) {
    Stage s;
    std::vector<std::string> log;
    GameObject* go = Stage::Sprite("Cloud", {0, 0, 0});
    go->AddComponent<Recorder>()->log = &log;
    s.t.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"visible"}));
    EXPECT_TRUE(go->GetComponent<SpriteRenderer>()->isVisible());
    // The left edge is at 8.4 - 0.5 = 7.9, just inside the 8 units of half width. At 9.0 it is at
    // 8.5 and outside.
    go->transform()->SetPosition({8.4f, 0, 0});  // centre off screen, left edge still in
    s.t.Frames(2);
    // Still the one entry from the start: staying in view is not told again.
    EXPECT_EQ(log.size(), 1u);
    go->transform()->SetPosition({9.0f, 0, 0});
    s.t.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible"}));
    go->transform()->SetPosition({0, 0, 0});
    s.t.Frame();
    go->GetComponent<SpriteRenderer>()->SetEnabled(false);  // a disabled renderer is seen by no camera
    s.t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST(DisplayVisibility, NotifierGetAddsOneAndHandlersRunInOrder) {
    Stage s;
    // Starts well outside the view, so no notice comes until the test moves it.
    GameObject* go = Stage::Sprite("Car", {20, 0, 0});
    std::vector<std::string> log;
    VisibilityNotifier* a = VisibilityNotifier::Get(go);
    a->onVisible.Add([&] { log.push_back("a"); });
    // The second Get has to find the first notifier. Two of them would split the handlers and
    // double the notices.
    VisibilityNotifier* b = VisibilityNotifier::Get(go);
    b->onVisible.Add([&] { log.push_back("b"); });
    b->onInvisible.Add([&] { log.push_back("gone"); });
    EXPECT_EQ(a, b);
    EXPECT_EQ(go->GetComponents<VisibilityNotifier>().size(), 1u);
    EXPECT_EQ(VisibilityNotifier::Get(nullptr), nullptr);
    s.t.Frame();
    // An object that has never been seen is not reported as having become invisible.
    EXPECT_TRUE(log.empty());
    go->transform()->SetPosition({0, 0, 0});
    s.t.Frame();
    go->transform()->SetPosition({-20, 0, 0});
    s.t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "gone"}));
}

// A listener that counts into its own field: calling it after it is gone
// would write to freed memory.
struct Listener : Behaviour {
    int calls = 0;
};

TEST(DisplayVisibility, HandlersOfDestroyedOwnersAreDroppedNotCalled) {
    Stage s;
    GameObject* go = Stage::Sprite("Car", {20, 0, 0});
    GameObject* other = GameObject::Create("Listener");
    Listener* l = other->AddComponent<Listener>();
    VisibilityNotifier* n = VisibilityNotifier::Get(go);
    // The first argument ties the handler to its owner, so it goes when the owner goes. The
    // handler below has no owner and stays.
    n->onVisible.Add(l, [l] { ++l->calls; });
    int plain = 0;
    n->onVisible.Add([&] { ++plain; });
    EXPECT_EQ(n->onVisible.Count(), 2);
    Destroy(other);
    s.t.Frame();
    // The count is down before any notice is sent, so dropping the handler does not wait for the
    // next call.
    EXPECT_EQ(n->onVisible.Count(), 1);
    go->transform()->SetPosition({0, 0, 0});
    s.t.Frame();
    EXPECT_EQ(plain, 1);
}

TEST(DisplayPhysicsRelay, TriggerNoticesReachHandlersWithTheRelaysObject) {
    test::TestEngine t;
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({3, 0, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({1, 2});
    box->SetTrigger(true);
    GameObject* shell = GameObject::Create("Shell");
    auto* rb = shell->AddComponent<Rigidbody2D>();
    // Without gravity the shell flies straight along x and is sure to meet the zone.
    rb->SetGravityScale(0.0f);
    shell->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    // The zone reaches from 2.5 to 3.5. With its radius of 0.2 the shell touches it from x 2.3 to
    // 3.7, which is 0.14 s at this speed: time for several physics steps, so there are stay
    // notices between enter and exit.
    rb->SetVelocity({10, 0});

    PhysicsEventRelay* relay = PhysicsEventRelay::Get(zone);
    EXPECT_EQ(PhysicsEventRelay::Get(zone), relay);
    std::vector<std::string> log;
    auto record = [&](const char* what) {
        // The returned handler outlives the call to record, so it copies the word and the zone.
        // Only the log, which lives as long as the test, is held by reference.
        return [&log, what, zone](GameObject* self, Collider2D* other) {
            EXPECT_EQ(self, zone);
            EXPECT_NE(other, nullptr);
            log.push_back(what);
        };
    };
    relay->triggerEnter.Add(record("enter"));
    relay->triggerStay.Add(record("stay"));
    relay->triggerExit.Add(record("exit"));
    // No collision handlers: those notices are ignored.
    t.Seconds(1.0);
    // Has to stop the test if it fails, since front() and back() need entries.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "enter");
    EXPECT_EQ(log.back(), "exit");
    // Leaves out the first and last entries, which were checked above.
    for (std::size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "stay");
}

TEST(DisplayOffscreenDeactivator, SwitchesItsTargetAndShowsTheStateInItsName) {
    Stage s;
    GameObject* group = GameObject::Create("Group");
    GameObject* marker = Stage::Sprite("Marker", {20, 0, 0});
    // Keeps the world position, so the marker stays at x 20, off screen, under its new parent.
    marker->transform()->SetParent(group->transform(), true);
    auto* d = marker->AddComponent<OffscreenDeactivator>();
    GameObject* loose = Stage::Sprite("Loose", {0, 0, 0});  // no parent, no target
    loose->AddComponent<OffscreenDeactivator>();
    s.t.Frame();
    // Both moved under one shared root; the off-screen one switched its old parent off.
    const Ref<Transform> root(OffscreenDeactivator::visibleRoot());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->gameObject()->name(), "Visible Root");
    // The marker must not stay below the group it switches. It would go off together with it and
    // could never report coming back into view.
    EXPECT_EQ(marker->transform()->parent(), root.Get());
    EXPECT_EQ(loose->transform()->parent(), root.Get());
    EXPECT_EQ(marker->transform()->position(), glm::vec3(20, 0, 0));
    // No target was set, so the former parent has been taken as the target.
    EXPECT_EQ(d->switchTarget.Get(), group);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(marker->name(), "( -  - )   Marker");
    EXPECT_EQ(loose->name(), "( 0 0 )   Loose");  // visible after the first drawn frame
    marker->transform()->SetPosition({0, 0, 0});
    s.t.Frame();
    EXPECT_TRUE(group->activeSelf());
    // The mark in front is replaced and not added to: the old one is gone and the name is still
    // whole.
    EXPECT_EQ(marker->name(), "( 0 0 )   Marker");
    marker->transform()->SetPosition({-30, 0, 0});
    s.t.Frame();
    EXPECT_FALSE(group->activeSelf());

    // The scene change takes the root with it; the first one to start
    // afterwards makes a new one (a new object, whatever its address).
    s.t->scenes().LoadScene("Loading");
    s.t.Frames(2);
    EXPECT_FALSE(root);
    // Asking does not create a root; only a component that starts does.
    EXPECT_EQ(OffscreenDeactivator::visibleRoot(), nullptr);
    GameObject* again = Stage::Sprite("Again", {0, 0, 0});
    again->AddComponent<OffscreenDeactivator>();
    s.t.Frame();
    ASSERT_NE(OffscreenDeactivator::visibleRoot(), nullptr);
    EXPECT_EQ(again->transform()->parent(), OffscreenDeactivator::visibleRoot());
    EXPECT_EQ(OffscreenDeactivator::visibleRoot()->gameObject()->name(), "Visible Root");
}

TEST(DisplayAnimatorCuller, AnimatorRunsOnlyWhileVisible) {
    Stage s;
    GameObject* go = Stage::Sprite("Dino", {20, 0, 0});
    auto* anim = go->AddComponent<Animator>();
    go->AddComponent<AnimatorCuller>();
    GameObject* bare = Stage::Sprite("Bare", {0, 0, 0});
    bare->AddComponent<AnimatorCuller>();  // no animator: left alone
    s.t.Frame();
    // Off after the first frame although no invisible notice can have come, as the object was
    // never in view. The culler therefore switches the animator off itself to begin with.
    EXPECT_FALSE(anim->enabled());
    go->transform()->SetPosition({0, 0, 0});
    s.t.Frame();
    EXPECT_TRUE(anim->enabled());
    go->transform()->SetPosition({20, 0, 0});
    s.t.Frame();
    EXPECT_FALSE(anim->enabled());
}

TEST(DisplayTransformRegistrar, LastEnabledHoldsTheSlotUntilItIsDisabled) {
    test::TestEngine t;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<TransformRegistrar>();
    auto* rb = b->AddComponent<TransformRegistrar>();
    // No frame has run: a registrar takes the slot as soon as it is enabled, and b came last.
    EXPECT_EQ(TransformRegistrar::Current(), b->transform());
    a->SetActive(false);
    // a does not hold the slot, so switching it off must not clear the entry of b.
    EXPECT_EQ(TransformRegistrar::Current(), b->transform());
    a->SetActive(true);
    EXPECT_EQ(TransformRegistrar::Current(), a->transform());
    rb->SetEnabled(false);
    // The same the other way round: b has lost the slot to a, and disabling it leaves a in place.
    EXPECT_EQ(TransformRegistrar::Current(), a->transform());
    // Takes the slot back, so that the destruction below hits its holder.
    rb->SetEnabled(true);
    Destroy(b);
    t.Frame();
    // The slot is left empty. It does not fall back to a, although a is still enabled.
    EXPECT_EQ(TransformRegistrar::Current(), nullptr);
}

}  // namespace
}  // namespace dm
