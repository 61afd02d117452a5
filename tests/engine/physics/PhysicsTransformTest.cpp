// Transforms and bodies agree: shapes follow moved objects, bodies write
// their objects back, scale and turns about y are baked into the shapes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// A car-like outline that only reaches out to the right: its nose is at x = 2.
const std::vector<glm::vec2> kNose = {{0, 0}, {2, 0.5f}, {0, 1}};

struct MirrorCase {
    const char* name;
    glm::vec3 scale;
    glm::vec3 euler;
    bool onChild;  // the collider sits on a child of the turned object
};

TEST(PhysicsTransform, MirroredCarsColliderMirrors) {
    const MirrorCase cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, false},
        {"scale x -1", {-1, 1, 1}, {0, 0, 0}, false},
        {"turned about y", {1, 1, 1}, {0, 180, 0}, false},
        {"child of turned parent", {1, 1, 1}, {0, 180, 0}, true},
        {"both (mirror twice)", {-1, 1, 1}, {0, 180, 0}, false},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({10, 0, 0});
        car->transform()->SetLocalScale(c.scale);
        car->transform()->SetEulerAngles(c.euler);
        GameObject* holder = car;
        if (c.onChild) {
            holder = GameObject::Create("Body");
            holder->transform()->SetParent(car->transform(), false);
        }
        holder->AddComponent<PolygonCollider2D>()->SetPoints(kNose);
        const bool mirrored = (c.scale.x < 0) != (c.euler.y == 180);
        const float nose = mirrored ? 8.5f : 11.5f;
        const float tail = mirrored ? 11.5f : 8.5f;
        EXPECT_NE(Physics2D::OverlapPoint({nose, 0.5f}), nullptr);
        EXPECT_EQ(Physics2D::OverlapPoint({tail, 0.5f}), nullptr);
        t.Frames(3);
        EXPECT_NE(Physics2D::OverlapPoint({nose, 0.5f}), nullptr);
    }
}

TEST(PhysicsTransform, MirroredDynamicBodyKeepsItsMirrorAndLandsOnItsShape) {
    test::TestEngine t;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 3, 5});
    car->transform()->SetEulerAngles({0, 180, 0});
    // An L: a long flat base to the right and a post, so a wrong mirror tips it over.
    auto* base = car->AddComponent<BoxCollider2D>();
    base->SetSize({4, 0.5f});
    base->SetOffset({1.5f, 0});
    auto* rb = car->AddComponent<Rigidbody2D>();
    t.Seconds(2.0);
    EXPECT_NEAR(rb->rotation(), 0.0f, 0.5f);
    const glm::vec3 p = car->transform()->position();
    EXPECT_NEAR(p.y, 0.5f + 0.25f, 0.05f);  // resting on the ground
    EXPECT_FLOAT_EQ(p.z, 5.0f);             // z is kept
    EXPECT_NEAR(car->transform()->eulerAngles().y, 180.0f, 0.01f);
    EXPECT_NE(Physics2D::OverlapPoint({p.x - 3.0f, p.y}), nullptr);  // the base reaches left
    EXPECT_EQ(Physics2D::OverlapPoint({p.x + 1.0f, p.y}), nullptr);
}

TEST(PhysicsTransform, CollidersFollowTheirMovedTransformsAndScale) {
    test::TestEngine t;
    GameObject* plain = GameObject::Create("Plain");  // no rigidbody: a moving static shape
    auto* box = plain->AddComponent<BoxCollider2D>();
    GameObject* kinematic = GameObject::Create("Kinematic");
    kinematic->transform()->SetPosition({0, 10, 0});
    kinematic->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->AddComponent<CircleCollider2D>();
    t.Frames(2);

    plain->transform()->SetPosition({5, 0, 0});
    kinematic->transform()->SetPosition({-5, 10, 0});
    t.Frames(2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({-5, 10}), nullptr);
    EXPECT_EQ(kinematic->transform()->position().x, -5.0f);  // the body did not pull it back

    // Queries see a move made in this very frame.
    plain->transform()->SetPosition({7, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({7, 0}), box);

    // Scale (of the object or of a parent) reshapes the collider.
    EXPECT_EQ(Physics2D::OverlapPoint({7.9f, 0}), nullptr);
    plain->transform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({7.9f, 0}), box);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({1, 3, 1});
    plain->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(Physics2D::OverlapPoint({7.9f, 1.4f}), box);

    // Rotation about z turns the shape.
    plain->transform()->SetParent(nullptr, false);
    plain->transform()->SetLocalScale({4, 0.2f, 1});
    plain->transform()->SetPosition({0, -20, 0});
    plain->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({0, -18.5f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, -20}), nullptr);
}

TEST(PhysicsTransform, ASleepingBodyFollowsItsMovedSupportDown) {
    test::TestEngine t;
    GameObject* lift = GameObject::Create("Lift");  // moved by code, as a tween would
    lift->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 1, 0});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    t.Seconds(2.0);
    ASSERT_FALSE(rb->IsAwake());
    lift->transform()->SetPosition({0, -3, 0});
    t.Seconds(1.0);
    EXPECT_NEAR(crate->transform()->position().y, -2.0f, 0.05f);  // back on the lift
}

TEST(PhysicsTransform, DynamicBodyWritesPositionAndZRotationBack) {
    test::TestEngine t;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({1, 0, -3});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetAngularDrag(0.0f);
    ball->AddComponent<CircleCollider2D>();
    rb->SetAngularVelocity(90.0f);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 90.0f);
    t.Seconds(1.0);  // 50 steps of 0.02 s
    const glm::vec3 p = ball->transform()->position();
    // Box2D integrates velocity first: y = -g dt^2 n(n+1)/2.
    EXPECT_NEAR(p.y, -9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);

    // Moving the object teleports the body; the velocity stays.
    ball->transform()->SetPosition({0, 100, -3});
    t.Frames(2);
    EXPECT_GT(ball->transform()->position().y, 99.0f);
    EXPECT_LT(rb->velocity().y, -9.81f);
}

TEST(PhysicsTransform, ChildCollidersMakeOneCompoundBody) {
    test::TestEngine t;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 3, 0});
    auto* rb = cart->AddComponent<Rigidbody2D>();
    rb->SetMass(2.0f);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(cart->transform(), false);
        wheel->transform()->SetLocalPosition({x, 0, 0});
        wheel->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    }
    auto* log = cart->AddComponent<test::ContactRecorder>();
    t.Seconds(2.0);
    auto wheels = cart->GetComponentsInChildren<CircleCollider2D>();
    ASSERT_EQ(wheels.size(), 2u);
    for (auto* w : wheels) EXPECT_EQ(w->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-3f);
    // The two wheels rest on the ground level, and the body's object hears of them.
    EXPECT_NEAR(cart->transform()->position().y, 0.5f + 0.5f, 0.05f);
    EXPECT_NEAR(rb->rotation(), 0.0f, 0.5f);
    EXPECT_EQ(log->Count("CollisionEnter"), 2);
    for (const auto* w : wheels) EXPECT_NEAR(w->transform()->position().y, 1.0f, 0.05f);

    // Removing the body leaves the wheels as static shapes where they are.
    Destroy(rb);
    t.Frames(2);
    for (auto* w : wheels) EXPECT_EQ(w->attachedRigidbody(), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1, 1}), nullptr);
}

TEST(PhysicsTransform, KinematicMovePositionMovesOverOneStepAndPushes) {
    test::TestEngine t;
    GameObject* pusher = GameObject::Create("Pusher");
    auto* rb = pusher->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    pusher->AddComponent<BoxCollider2D>();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({1.2f, 0, 0});
    crate->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    crate->AddComponent<BoxCollider2D>();
    t.Frames(2);
    for (int i = 0; i < 10; ++i) {
        rb->MovePosition(rb->position() + glm::vec2(0.1f, 0));
        t.Frame();
        t.Frame();
    }
    EXPECT_GT(pusher->transform()->position().x, 0.5f);
    EXPECT_GT(crate->transform()->position().x, 1.4f);  // pushed along
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);           // the move is not a lasting velocity
}

}  // namespace
}  // namespace dm
