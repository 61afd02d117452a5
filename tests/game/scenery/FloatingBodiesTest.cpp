// Floating bodies and splashes: the buoyancy forces and torques, the
// tracking of floaters that enter and leave the water, the kicks and
// splashes of crossing bodies, and Animation mode, which does none of it.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/scenery/Floater.h"
#include "game/scenery/WaterBody.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dm {
namespace {

// Water 10 x 4 at the origin (its top edge at y 2), and floating boxes.
struct Pond {
    test::TestEngine t;
    WaterBody* water = nullptr;

    explicit Pond(WaterMode mode = WaterMode::Interaction) {
        GameObject* go = GameObject::Create("Water");
        go->SetActive(false);
        water = go->AddComponent<WaterBody>();
        water->size = {10, 4};
        water->segments = 10;
        water->mode = mode;
        go->SetActive(true);
        t.Frame();
    }

    static Rigidbody2D* Box(const std::string& name, glm::vec2 at, glm::vec2 size = {1, 1}, float mass = 1.0f,
                            bool withFloater = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        if (withFloater) {
            auto* f = go->AddComponent<Floater>();
            f->boxSize = size;
        }
        return rb;
    }
    int Children(const std::string& name) const {
        int n = 0;
        for (Transform* c : water->transform()->children())
            if (c->gameObject()->name() == name && !c->gameObject()->IsDestroying()) ++n;
        return n;
    }
};

TEST(WaterBuoyancy, LiftDragAndTorquesFollowTheDepthSpeedAndTurn) {
    Pond p;
    const float g = std::fabs(Physics2D::gravity().y);
    Rigidbody2D* rb = Pond::Box("Box", {0, 0}, {1, 1}, 2.0f);
    auto* f = rb->GetComponent<Floater>();
    f->density = 1.0f;
    p.t.Frame();  // the body joins the world
    struct Case {
        float y, sinkOffset, share;
    };
    // The top edge is at 2; the box is 1 high.
    for (const Case& c : {Case{0.0f, 0.0f, 1.0f}, Case{2.0f, 0.0f, 0.5f}, Case{2.6f, 0.0f, 0.0f},
                          Case{2.4f, 0.2f, 0.0f}, Case{2.2f, 0.2f, 0.1f}}) {
        SCOPED_TRACE(c.y);
        rb->SetPosition({0, c.y});
        f->sinkOffset = c.sinkOffset;
        const auto force = p.water->BuoyancyFor(*rb, *f, 0.0f);
        EXPECT_NEAR(force.lift.y, c.share * 2.0f * g, 1e-4f);
        EXPECT_EQ(force.lift.x, 0.0f);
    }
    f->sinkOffset = 0.0f;
    f->density = 0.5f;  // twice the weight at full depth
    rb->SetPosition({0, 0});
    EXPECT_NEAR(p.water->BuoyancyFor(*rb, *f, 0.0f).lift.y, 4.0f * g, 1e-3f);
    // A bob lowers the depth by up to its amplitude, in a sine of the physics time.
    f->density = 1.0f;
    f->bob = true;
    f->bobAmplitude = 0.2f;
    f->bobFrequency = 0.25f;
    rb->SetPosition({0, 2.0f});
    EXPECT_NEAR(p.water->BuoyancyFor(*rb, *f, 0.0f).lift.y, 0.4f * 2.0f * g, 1e-3f);
    EXPECT_NEAR(p.water->BuoyancyFor(*rb, *f, 1.0f).lift.y, 0.3f * 2.0f * g, 1e-3f);
    f->bob = false;

    rb->SetVelocity({3, -2});
    EXPECT_EQ(p.water->BuoyancyFor(*rb, *f, 0.0f).drag, glm::vec2(-3, 2) * 0.4f * 2.0f);

    f->keepUpright = true;
    rb->SetAngularVelocity(0.0f);
    rb->SetRotation(200.0f);
    EXPECT_NEAR(p.water->BuoyancyFor(*rb, *f, 0.0f).uprightTorque, 160.0f * 2.0f, 1e-2f);
    rb->SetRotation(90.0f);
    EXPECT_NEAR(p.water->BuoyancyFor(*rb, *f, 0.0f).uprightTorque, -90.0f * 2.0f, 1e-2f);
    f->keepUpright = false;
    EXPECT_EQ(p.water->BuoyancyFor(*rb, *f, 0.0f).uprightTorque, 0.0f);
    rb->SetAngularVelocity(90.0f);
    EXPECT_NEAR(p.water->BuoyancyFor(*rb, *f, 0.0f).dampingTorque, -9.0f, 1e-3f);
}

TEST(WaterBuoyancy, AFloaterDroppedInIsTrackedFloatsAndIsForgottenWhenItLeaves) {
    Pond p;
    p.water->waterDrag = 2.0f;  // settles within the test's seconds
    Rigidbody2D* rb = Pond::Box("Crate", {1, 4});
    rb->GetComponent<Floater>()->density = 0.5f;  // at rest half under
    p.t.Seconds(6.0);
    ASSERT_EQ(p.water->bodies.size(), 1u);
    ASSERT_EQ(p.water->floaters.size(), 1u);
    EXPECT_EQ(p.water->bodies[0].Get(), rb);
    EXPECT_NEAR(rb->position().y, 2.0f, 0.15f);
    EXPECT_LT(glm::length(rb->velocity()), 0.3f);

    // Lifted out, it is let go; dropped back, it is taken again.
    rb->SetPosition({1, 5});
    rb->SetVelocity({0, 0});
    p.t.Frames(3);
    EXPECT_TRUE(p.water->bodies.empty());
    EXPECT_TRUE(p.water->floaters.empty());
    p.t.Seconds(2.0);
    EXPECT_EQ(p.water->bodies.size(), 1u);

    // A body destroyed while it floats leaves the lists.
    Destroy(rb->gameObject());
    p.t.Frames(3);
    EXPECT_TRUE(p.water->bodies.empty());
    EXPECT_TRUE(p.water->floaters.empty());
}

TEST(WaterBuoyancy, LightFloatersSettleInsteadOfSpinningUp) {
    // Both torques count the turn in degrees: on a body this light the raw
    // torque reverses (or overshoots) its turn within one step, ever harder.
    Pond p;
    Rigidbody2D* rb = Pond::Box("Leaf", {0, 2.0f}, {0.2f, 0.2f}, 0.05f);
    auto* f = rb->GetComponent<Floater>();
    f->density = 0.5f;
    f->keepUpright = true;
    p.t.Frame();
    rb->SetRotation(50.0f);
    rb->SetAngularVelocity(360.0f);
    p.t.Seconds(2.0);
    ASSERT_EQ(p.water->bodies.size(), 1u);
    EXPECT_TRUE(std::isfinite(rb->angularVelocity()));
    EXPECT_LT(std::fabs(rb->angularVelocity()), 30.0f);
    float a = std::fmod(rb->rotation(), 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    EXPECT_LT(std::fabs(a), 5.0f);
}

TEST(WaterBuoyancy, UnusableFloatersAndBodiesElsewhereGetNothing) {
    Pond p;
    LogCapture log;
    Rigidbody2D* flat = Pond::Box("Flat", {-3, 1});
    flat->GetComponent<Floater>()->boxSize = {1, 0};  // would divide the depth by 0
    Rigidbody2D* weightless = Pond::Box("Weightless", {3, 1});
    weightless->GetComponent<Floater>()->density = 0.0f;  // would divide the lift by 0
    // A floater whose body sits on its parent, not on its own object.
    GameObject* raft = GameObject::Create("Raft");
    raft->transform()->SetPosition({0, 1, 0});
    raft->AddComponent<Rigidbody2D>();
    GameObject* deck = GameObject::Create("Deck");
    deck->transform()->SetParent(raft->transform(), false);
    deck->AddComponent<BoxCollider2D>();
    deck->AddComponent<Floater>()->boxSize = {1, 1};
    p.t.Seconds(0.5);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Flat"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Weightless"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Deck"));
    // Tracked, but given no force: they fall as they would in the air.
    EXPECT_EQ(p.water->bodies.size(), 2u);
    for (Rigidbody2D* rb : {flat, weightless}) {
        EXPECT_TRUE(std::isfinite(rb->position().y));
        EXPECT_LT(rb->velocity().y, -4.0f);
    }
}

TEST(WaterSplash, ACrossingKicksItsColumnAndSometimesSplashes) {
    Pond p;
    p.water->splashTemplate = Resources::Load<Template>("Prefabs/Scenery/Splash");
    ASSERT_TRUE(p.water->splashTemplate);
    p.water->splashColor = {0.2f, 0.4f, 0.6f, 0.8f};
    p.water->splashChance = 2.0f;  // every time
    // Dropped at 20 a second straight down: hy -2 is held to -1.5, a kick of
    // -1.2 into the column under x 0 (column 5), strength 6.5.
    const float before = p.water->velocities[5];
    p.water->Splash(0.0f, {0, -20});
    EXPECT_NEAR(p.water->velocities[5] - before, -1.2f, 1e-5f);
    ASSERT_EQ(p.Children("Splash(Clone)"), 1);
    GameObject* splash = nullptr;
    for (Transform* c : p.water->transform()->children())
        if (c->gameObject()->name() == "Splash(Clone)") splash = c->gameObject();
    auto* ps = splash->GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_NEAR(ps->startSpeed(), 4.75f * 4.75f + 5.0f, 1e-4f);
    EXPECT_NEAR(ps->startLifetime(), 6.5f, 1e-5f);
    EXPECT_EQ(ps->startColor(), p.water->splashColor);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(splash->transform()->position().y, p.water->surfaceY[5] - 0.5f, 1e-5f);
    // Sideways speed always lifts a little: 10 to the right is hx 1, a kick of +0.2.
    const float side = p.water->velocities[5];
    p.water->Splash(0.2f, {10, 0});
    EXPECT_NEAR(p.water->velocities[5] - side, 0.2f, 1e-5f);
    p.t.Seconds(6.6);
    EXPECT_EQ(p.Children("Splash(Clone)"), 0);  // gone after its strength in seconds

    // Outside the strip's x range nothing happens.
    const auto v = p.water->velocities;
    p.water->Splash(5.5f, {0, -20});
    EXPECT_EQ(p.water->velocities, v);
    EXPECT_EQ(p.Children("Splash(Clone)"), 0);

    // About one crossing in ten splashes with the default chance; every one kicks.
    p.water->splashChance = 0.1f;
    Random::InitState(7);
    const float start = p.water->velocities[2];
    for (int i = 0; i < 1000; ++i) p.water->Splash(-3.0f, {0, -1});
    EXPECT_NEAR(p.water->velocities[2] - start, 1000 * -0.08f, 1e-2f);
    const int splashes = p.Children("Splash(Clone)");
    EXPECT_GT(splashes, 70);
    EXPECT_LT(splashes, 130);
}

TEST(WaterSplash, SoundsKeepAGapAndOnlyPlayWhereTheWaterIsSeen) {
    Pond p;
    RenderSystem::Ensure();  // the frames are drawn, so the water can be seen
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(6.0f);
    auto clip = std::make_shared<AudioClip>(std::vector<float>(22050, 0.0f), 1, 22050);  // 1 s
    clip->SetPath("Audios/water_splash_1");
    p.water->splashSounds = {clip};
    p.water->splashTemplate = Resources::Load<Template>("Prefabs/Scenery/Splash");
    p.water->splashChance = 2.0f;
    p.t.Seconds(0.5);
    ASSERT_TRUE(p.water->GetComponent<MeshRenderer>()->isVisible());
    const std::string sound = "Audio:water_splash_1";
    p.water->Splash(0.0f, {0, -10});
    EXPECT_EQ(p.Children(sound), 1);
    p.t.Seconds(0.1);
    p.water->Splash(0.0f, {0, -10});  // within 0.15 s: no second sound
    EXPECT_EQ(p.Children(sound), 1);
    p.t.Seconds(0.35);
    p.water->Splash(0.0f, {0, -10});  // over 0.3 s later: it plays
    EXPECT_EQ(p.Children(sound), 2);
    for (Transform* c : p.water->transform()->children()) {
        if (c->gameObject()->name() == sound) {
            EXPECT_TRUE(c->gameObject()->GetComponent<AudioSource>()->isPlaying());
        }
    }
    p.t.Seconds(1.1);
    EXPECT_EQ(p.Children(sound), 0);  // each goes after its clip's length

    // Out of every camera's view the water splashes in silence.
    cam->transform()->SetPosition({100, 0, -10});
    p.t.Seconds(0.5);
    p.water->Splash(0.0f, {0, -10});
    EXPECT_EQ(p.Children(sound), 0);
}

TEST(WaterSplash, AnimationWaterIgnoresCrossingsAndFloatsNothing) {
    Pond p(WaterMode::Animation);
    p.water->splashTemplate = Resources::Load<Template>("Prefabs/Scenery/Splash");
    p.water->splashChance = 2.0f;
    const auto v = p.water->velocities;
    p.water->Splash(0.0f, {0, -20});
    EXPECT_EQ(p.water->velocities, v);
    EXPECT_EQ(p.Children("Splash(Clone)"), 0);
    // Its triggers went with the warm-up, so a body falls straight through;
    // a floater is tracked but not lifted.
    Rigidbody2D* rb = Pond::Box("Duck", {0, 3});
    p.t.Seconds(0.8);
    EXPECT_EQ(p.water->bodies.size(), 1u);
    EXPECT_LT(rb->velocity().y, -5.0f);
}

TEST(WaterSplash, ABodyCrossingTheSurfaceKicksItThroughTheTriggerRelays) {
    Pond p;
    Rigidbody2D* stone = Pond::Box("Stone", {0.5f, 3.5f}, {0.5f, 0.5f}, 1.0f, false);
    float lowest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        p.t.Frame();
        for (float v : p.water->velocities) lowest = std::min(lowest, v);
    }
    EXPECT_LT(stone->position().y, 1.5f);  // in, and not floating: it has no Floater
    EXPECT_LT(lowest, -0.1f);
    EXPECT_TRUE(p.water->bodies.empty());
}

}  // namespace
}  // namespace dm
