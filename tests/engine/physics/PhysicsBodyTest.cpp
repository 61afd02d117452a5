// Forces, impulses, torques, drag and the body settings, step by step.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// Pushes free 1 x 1 boxes with forces, impulses and torques and checks their velocities against
// values worked out by hand. A second scenario puts four bodies with different settings into one
// world, runs it for a second and compares where they end up. FreeBox switches off gravity and
// angular drag, so a test sees only the effects it turns on itself.
constexpr float kDt = 0.02f;

// A 1 x 1 box of mass 2 floating free; `t.Frames(2)` runs exactly one step
// when the engine starts from rest (frames of 1/60 s).
Rigidbody2D* FreeBox(const char* name = "Box") {
    GameObject* go = GameObject::Create(name);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetMass(2.0f);
    rb->SetAngularDrag(0.0f);
    go->AddComponent<BoxCollider2D>();
    return rb;
}

TEST(PhysicsBody, ForcesImpulsesAndTorquesChangeVelocityByTheirModes) {
    struct Case {
        const char* name;
        void (*apply)(Rigidbody2D*);
        glm::vec2 velocity;
        float spin;  // degrees per second
    };
    const float inertia = 2.0f * (1.0f + 1.0f) / 12.0f;  // m (w^2 + h^2) / 12
    // A force acts through one step, an impulse at once: 10 / 2 * 0.02 = 0.1 against 10 / 2 = 5.
    // Spins divide by the inertia 2 * 2 / 12 = 1/3 and are turned into degrees: torque 1 gives
    // 0.06 rad/s, about 3.44. Off centre, the arm 0.5 times 10 is an angular impulse of 5, hence
    // 15 rad/s.
    const Case cases[] = {
        {"force", [](Rigidbody2D* rb) { rb->AddForce({10, 0}); }, {10 / 2.0f * kDt, 0}, 0},
        {"impulse", [](Rigidbody2D* rb) { rb->AddForce({10, 0}, ForceMode2D::Impulse); }, {5, 0}, 0},
        {"torque", [](Rigidbody2D* rb) { rb->AddTorque(1); }, {0, 0}, glm::degrees(1 / (2.0f / 6.0f) * kDt)},
        {"angular impulse", [](Rigidbody2D* rb) { rb->AddTorque(1, ForceMode2D::Impulse); }, {0, 0}, glm::degrees(3.0f)},
        {"off centre", [](Rigidbody2D* rb) { rb->AddForceAtPosition({0, 10}, {0.5f, 0}, ForceMode2D::Impulse); },
         {0, 5}, glm::degrees(5.0f / (2.0f / 6.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        Rigidbody2D* rb = FreeBox();
        // One frame of 1/60 s is shorter than a step, so none has run yet and the input below is
        // in place before the first.
        t.Frame();
        EXPECT_NEAR(rb->inertia(), inertia, 1e-4f);
        c.apply(rb);
        t.Frame();  // the first step
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity(), c.spin, 1e-2f);
        // A force lasts one step; velocity stays.
        t.Frames(3);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
    }
}

TEST(PhysicsBody, SettingsShapeTheMotion) {
    test::TestEngine t;
    Rigidbody2D* drag = FreeBox("Drag");
    drag->SetDrag(5.0f);
    drag->SetVelocity({10, 0});
    Rigidbody2D* locked = FreeBox("Locked");
    locked->transform()->SetPosition({0, 5, 0});
    // The push of 3 and the torque below would show up in x and rotation if either freeze failed.
    locked->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    locked->SetGravityScale(1.0f);
    locked->SetVelocity({3, 0});
    locked->AddTorque(100, ForceMode2D::Impulse);
    Rigidbody2D* kinematic = FreeBox("Kinematic");
    kinematic->transform()->SetPosition({0, -5, 0});
    kinematic->SetKinematic(true);
    kinematic->SetGravityScale(1.0f);
    kinematic->SetVelocity({1, 0});
    kinematic->AddForce({1000, 0});  // ignored
    Rigidbody2D* frozen = FreeBox("Frozen");
    frozen->transform()->SetPosition({0, -10, 0});
    frozen->SetGravityScale(1.0f);
    frozen->SetSimulated(false);
    t.Seconds(1.0);

    // Smooth decay would leave about 10 * e^-5 = 0.07, so the bounds don't depend on the exact
    // damping formula.
    EXPECT_LT(drag->velocity().x, 1.0f);
    EXPECT_GT(drag->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(locked->transform()->position().x, 0.0f);
    EXPECT_LT(locked->transform()->position().y, 1.0f);  // still falls
    EXPECT_FLOAT_EQ(locked->rotation(), 0.0f);
    EXPECT_NEAR(kinematic->transform()->position().x, 1.0f, 1e-4f);  // its velocity, no gravity, no force
    EXPECT_FLOAT_EQ(kinematic->transform()->position().y, -5.0f);
    EXPECT_FLOAT_EQ(frozen->transform()->position().y, -10.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -10}), nullptr);  // nor its collider
    frozen->SetSimulated(true);
    // No frame runs in between: the collider is back for queries at once.
    EXPECT_NE(Physics2D::OverlapPoint({0, -10}), nullptr);
    t.Frames(3);
    EXPECT_LT(frozen->transform()->position().y, -10.0f);

    Physics2D::SetGravity({0, 0});
    EXPECT_EQ(Physics2D::gravity(), glm::vec2(0, 0));
    // Taken while the body is already falling, so an unchanged value means no pull rather than a
    // body at rest.
    const float vy = frozen->velocity().y;
    t.Frames(3);
    EXPECT_FLOAT_EQ(frozen->velocity().y, vy);  // no more pull
}

}  // namespace
}  // namespace dm
