// Trigger and collision notices: enter, stay every step, exit, on both sides,
// and changes to the world made from inside the handlers.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

using test::ContactRecorder;

GameObject* MakeBox(const std::string& name, glm::vec2 pos, glm::vec2 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({pos, 0.0f});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
}

Rigidbody2D* MakeBall(GameObject*& go, const std::string& name, glm::vec2 pos, float radius, float gravityScale) {
    go = GameObject::Create(name);
    go->transform()->SetPosition({pos, 0.0f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return rb;
}

TEST(PhysicsContacts, ShellThrownThroughTriggerGivesOneEnterStaysAndOneExitOnBothSides) {
    test::TestEngine t;
    GameObject* zone = MakeBox("Zone", {3, 0}, {1, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* shell;
    Rigidbody2D* rb = MakeBall(shell, "Shell", {0, 0}, 0.2f, 0.0f);
    auto* shellLog = shell->AddComponent<ContactRecorder>();
    rb->SetVelocity({10, 0});
    t.Seconds(1.0);

    for (ContactRecorder* r : {zoneLog, shellLog}) {
        EXPECT_EQ(r->Count("TriggerEnter"), 1);
        EXPECT_EQ(r->Count("TriggerExit"), 1);
        EXPECT_EQ(r->Count("CollisionEnter"), 0);
        ASSERT_FALSE(r->log->empty());
        // Enter, then a stay in every step until the exit.
        const auto& log = *r->log;
        EXPECT_EQ(log.front().what, "TriggerEnter");
        EXPECT_EQ(log.back().what, "TriggerExit");
        for (std::size_t i = 1; i + 1 < log.size(); ++i) {
            EXPECT_EQ(log[i].what, "TriggerStay");
            EXPECT_EQ(log[i].step, log[i - 1].step + 1);
        }
    }
    EXPECT_EQ(zoneLog->log->front().other, "Shell");
    EXPECT_EQ(shellLog->log->front().other, "Zone");
    // A trigger does not stop the shell.
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-4f);
    EXPECT_GT(shell->transform()->position().x, 4.0f);
}

TEST(PhysicsContacts, KinematicBodyMovedByItsTransformTriggersAStaticTrigger) {
    // Box2D makes no contacts without a dynamic body; triggers still report
    // a pair in which one side has a rigidbody (a car driven by tweens under a claw).
    test::TestEngine t;
    GameObject* claw = MakeBox("Claw", {5, 0}, {1, 1}, true);
    auto* clawLog = claw->AddComponent<ContactRecorder>();
    GameObject* car = MakeBox("Car", {0, 0}, {2, 1});
    car->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* carLog = car->AddComponent<ContactRecorder>();
    GameObject* wall = MakeBox("Wall", {-5, 0}, {1, 1}, true);  // no rigidbody on either side: never reported
    auto* wallLog = wall->AddComponent<ContactRecorder>();
    GameObject* post = MakeBox("Post", {-5, 0}, {1, 1});
    (void)post;

    t.Frames(3);
    EXPECT_TRUE(clawLog->log->empty());
    car->transform()->SetPosition({4.5f, 0, 0});
    t.Frames(3);
    EXPECT_EQ(clawLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(carLog->Count("TriggerEnter"), 1);
    EXPECT_GE(clawLog->Count("TriggerStay"), 1);
    car->transform()->SetPosition({0, 0, 0});
    t.Frames(3);
    EXPECT_EQ(clawLog->Count("TriggerExit"), 1);
    EXPECT_EQ(carLog->Count("TriggerExit"), 1);
    EXPECT_TRUE(wallLog->log->empty());
}

TEST(PhysicsContacts, BodyRestingOnBoxGetsStaysEveryStepAndOneExitWhenTheBoxGoes) {
    test::TestEngine t;
    GameObject* ground = MakeBox("Ground", {0, 0}, {10, 1});
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    GameObject* crate = MakeBox("Crate", {0, 1.0f}, {1, 1});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    auto* crateLog = crate->AddComponent<ContactRecorder>();

    t.Seconds(2.0);  // long enough for Box2D to put the crate to sleep
    EXPECT_FALSE(rb->IsAwake());
    EXPECT_EQ(crateLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
    const auto& log = *crateLog->log;
    ASSERT_GT(log.size(), 50u);
    for (std::size_t i = 1; i < log.size(); ++i) {
        EXPECT_EQ(log[i].what, "CollisionStay");
        EXPECT_EQ(log[i].step, log[i - 1].step + 1) << "a step without a stay notice";
    }
    // Seen from the crate, the contact normal points up out of the ground.
    ASSERT_GT(crateLog->lastCollision.contactCount(), 0);
    EXPECT_NEAR(crateLog->lastCollision.contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(crateLog->lastCollision.gameObject(), ground);
    EXPECT_EQ(crateLog->lastCollision.otherRigidbody.Get(), rb);
    EXPECT_NEAR(groundLog->lastCollision.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);

    Destroy(ground);
    t.Seconds(0.5);
    EXPECT_EQ(crateLog->Count("CollisionExit"), 1);
    EXPECT_EQ(crateLog->log->back().what, "CollisionExit");
    EXPECT_EQ(crateLog->log->back().other, "(gone)");
    // The sleeping crate noticed that its support went, and falls.
    EXPECT_LT(crate->transform()->position().y, 0.5f);
}

TEST(PhysicsContacts, DisablingColliderOrDeactivatingObjectSendsExitAndBackSendsEnter) {
    test::TestEngine t;
    GameObject* zone = MakeBox("Zone", {0, 0}, {4, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* ball;
    MakeBall(ball, "Ball", {0, 0}, 0.5f, 0.0f);
    auto* ballCollider = ball->GetComponent<CircleCollider2D>();
    t.Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);

    ballCollider->SetEnabled(false);
    t.Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->log->back().other, "Ball");  // a disabled collider still exists
    ballCollider->SetEnabled(true);
    t.Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);

    ball->SetActive(false);
    t.Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 2);
    const int before = static_cast<int>(zoneLog->log->size());
    t.Frames(3);
    EXPECT_EQ(static_cast<int>(zoneLog->log->size()), before);
    ball->SetActive(true);
    t.Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 3);
}

TEST(PhysicsContacts, TurningATriggerSolidWhileTouchingSwitchesTheKindOfNotices) {
    test::TestEngine t;
    GameObject* zone = MakeBox("Zone", {0, 0}, {10, 1}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* ball;
    MakeBall(ball, "Ball", {0, 0.7f}, 0.5f, 1.0f);
    t.Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    zone->GetComponent<BoxCollider2D>()->SetTrigger(false);
    t.Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 1);
    EXPECT_GE(zoneLog->Count("CollisionStay"), 1);
}

TEST(PhysicsContacts, ChangingTheWorldInsideHandlersIsSafe) {
    test::TestEngine t;
    GameObject* zone = MakeBox("Zone", {0, 0}, {4, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* a;
    GameObject* b;
    Rigidbody2D* aBody = MakeBall(a, "A", {-5, 0}, 0.4f, 0.0f);
    MakeBall(b, "B", {1, 0}, 0.4f, 0.0f);
    auto aNotices = a->AddComponent<ContactRecorder>()->log;
    GameObject* spawned = nullptr;
    t.Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);  // B, resting inside

    // When A comes in: destroy A, destroy B's collider at once, and add a new body.
    zoneLog->onNotice = [&](const std::string& what, Collider2D* other) {
        if (what != "TriggerEnter" || !other || other->gameObject() != a) return;
        Destroy(a);
        Destroy(b->GetComponent<CircleCollider2D>());
        MakeBall(spawned, "Spawned", {0, 0}, 0.4f, 0.0f);
    };
    aBody->SetVelocity({20, 0});
    while (zoneLog->Count("TriggerEnter") < 2 && t.frame() < 60) t.Frame();
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 2);
    // B's collider went inside the handler: its exit came in the same delivery,
    // with no collider left to show.
    ASSERT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->log->back().what, "TriggerExit");
    EXPECT_EQ(zoneLog->log->back().other, "(gone)");
    const int enterStep = zoneLog->log->back().step;

    t.Frames(5);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 2);   // A's too, once it was removed
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 3);  // the spawned ball
    // The destroyed object heard nothing after the step in which it went.
    ASSERT_FALSE(aNotices->empty());
    EXPECT_EQ(aNotices->back().step, enterStep);
    EXPECT_EQ(PhysicsWorld::Ensure().touchingPairCount(), 1);
}

// The world keeps each object's listeners until its components change: one
// added, disabled or destroyed while a contact lasts is heard, or not, from
// the next notice on.
TEST(PhysicsContacts, ListenersJoiningOrLeavingDuringAContactAreHeardFromTheNextNotice) {
    test::TestEngine t;
    GameObject* zone = MakeBox("Zone", {0, 0}, {4, 4}, true);
    auto* first = zone->AddComponent<ContactRecorder>();
    const auto firstLog = first->log;
    GameObject* ball;
    MakeBall(ball, "Ball", {0, 0}, 0.5f, 0.0f);
    t.Frames(3);
    ASSERT_EQ(first->Count("TriggerEnter"), 1);

    const std::size_t before = firstLog->size();
    auto* second = zone->AddComponent<ContactRecorder>();
    t.Seconds(0.1);  // five steps
    EXPECT_EQ(second->Count("TriggerStay"), static_cast<int>(firstLog->size() - before));
    EXPECT_EQ(second->Count("TriggerStay"), 5);
    EXPECT_EQ(second->Count("TriggerEnter"), 0);

    second->SetEnabled(false);
    Destroy(first);
    const std::size_t firstHeard = firstLog->size();
    t.Seconds(0.1);
    EXPECT_EQ(second->Count("TriggerStay"), 5);
    EXPECT_EQ(firstLog->size(), firstHeard);  // nothing once it went
    second->SetEnabled(true);
    t.Seconds(0.1);
    EXPECT_EQ(second->Count("TriggerStay"), 10);

    Destroy(ball);
    t.Seconds(0.1);
    EXPECT_EQ(second->log->back().what, "TriggerExit");
    EXPECT_EQ(firstLog->size(), firstHeard);
}

TEST(PhysicsContacts, IgnoredLayerPairsNeitherCollideNorTrigger) {
    test::TestEngine t;
    GameObject* ground = MakeBox("Ground", {0, 0}, {10, 1});
    ground->SetLayer(9);
    GameObject* zone = MakeBox("Zone", {0, -3}, {10, 1}, true);
    zone->SetLayer(9);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* ball;
    MakeBall(ball, "Ball", {0, 2}, 0.5f, 1.0f);
    ball->SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    t.Seconds(1.5);
    EXPECT_LT(ball->transform()->position().y, -4.0f);  // fell through both
    EXPECT_TRUE(zoneLog->log->empty());

    // Taking the rule back lets the trigger see a body already inside.
    ball->transform()->SetPosition({0, -3, 0});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Physics2D::IgnoreLayerCollision(8, 9, false);
    t.Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
}

}  // namespace
}  // namespace dm
