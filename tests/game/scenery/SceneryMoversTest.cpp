// The scenery movers and the rope: clouds that wrap round the camera and
// hide now and then, spawners on the seeded random numbers, the shader
// refresher's look-up by name, lifetimes, and ropes drawn through their links.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenery/DriftingCloud.h"
#include "game/scenery/Lifetime.h"
#include "game/scenery/RandomSpawner.h"
#include "game/scenery/Rope.h"
#include "game/scenery/ShaderRefresher.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dm {
namespace {

GameObject* MakeCamera(glm::vec3 at) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(at);
    cam->AddComponent<Camera>()->SetOrthographicSize(7.2f);
    return cam;
}

DriftingCloud* MakeCloud(glm::vec3 at) {
    GameObject* go = GameObject::Create("Cloud");
    go->transform()->SetPosition(at);
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Placeholder("cloud", {3, 2}));
    auto* c = go->AddComponent<DriftingCloud>();
    c->minSpeed = c->maxSpeed = 1.0f;
    return c;
}

int Named(const std::string& name) {
    int n = 0;
    for (const auto& go : Engine::Get().objects())
        if (go->name() == name && !go->IsDestroying()) ++n;
    return n;
}

TEST(SceneryCloud, WrapsPastHalfTheBandAtTheCameraHeightPlusItsOffset) {
    test::TestEngine t;  // 1280 x 720: the 4:3 band of 80 is 106.7 wide here
    GameObject* cam = MakeCamera({0, 2, -10});
    DriftingCloud* cloud = MakeCloud({53.0f, 5.0f, 3.0f});
    t.Frame();
    EXPECT_NEAR(cloud->wrapWidth, 80.0f / 1.3333334f * (1280.0f / 720.0f), 1e-3f);
    const float half = cloud->wrapWidth / 2.0f;
    const float offset = cloud->heightOffset;
    EXPECT_GE(offset, -6.0f);
    EXPECT_LE(offset, 11.0f);
    // 53 units right of the camera it just drifts: one unit a second along its x axis.
    t.Seconds(0.2);
    EXPECT_NEAR(cloud->transform()->position().x, 53.2f, 0.03f);
    EXPECT_EQ(cloud->transform()->position().y, 5.0f);

    bool sawShown = false, sawHidden = false;
    for (std::uint32_t seed = 1; seed < 40 && !(sawShown && sawHidden); ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Gone off the right: to the left edge. Left behind: to the right edge.
        const bool fromRight = seed % 2 == 0;
        const float camX = cam->transform()->position().x;
        const float camY = cam->transform()->position().y;
        cloud->transform()->SetPosition({fromRight ? camX + half + 0.01f : camX - half - 0.5f, -1.0f, 3.0f});
        cloud->FixedUpdate();
        const glm::vec3 p = cloud->transform()->position();
        EXPECT_NEAR(p.x, fromRight ? camX - half : camX + half, 1e-3f);
        EXPECT_NEAR(p.y, camY + offset, 1e-4f);
        EXPECT_EQ(p.z, 3.0f);
        const float s = cloud->transform()->localScale().x;
        EXPECT_GE(s, 0.8f);
        EXPECT_LE(s, 1.2f);
        auto* sprite = cloud->GetComponent<SpriteRenderer>();
        if (!cloud->hidden) {
            sawShown = true;
            EXPECT_TRUE(sprite->enabled());
            continue;
        }
        sawHidden = true;
        EXPECT_FALSE(sprite->enabled());
        // Hidden, it stays where it is for 3 s, then shows at the left edge of
        // the band around the camera as it is then, at the same height offset.
        cam->transform()->SetPosition({camX + 4.0f, camY - 1.0f, -10});
        t.Seconds(2.9);
        EXPECT_TRUE(cloud->hidden);
        EXPECT_EQ(cloud->transform()->position(), p);
        t.Seconds(0.2);
        ASSERT_FALSE(cloud->hidden);
        EXPECT_TRUE(sprite->enabled());
        // (and drifting on for the rest of the 0.2 s)
        EXPECT_NEAR(cloud->transform()->position().x, camX + 4.0f - half, 0.15f);
        EXPECT_NEAR(cloud->transform()->position().y, camY - 1.0f + offset, 1e-4f);
    }
    EXPECT_TRUE(sawShown && sawHidden);
}

TEST(SceneryCloud, AHeightRangeKeepsTheWrappedCloudInItsBandOfSky) {
    // A battle's sky is a band a few units above the camera: a cloud that
    // came back under the ground or above the screen would be lost for good.
    test::TestEngine t;
    GameObject* cam = MakeCamera({0, 0, -10});
    std::vector<DriftingCloud*> clouds;
    for (int i = 0; i < 12; ++i) {
        clouds.push_back(MakeCloud({0.0f, 5.0f, 0.0f}));
        clouds.back()->heightRange = {4.5f, 6.0f};
    }
    t.Frame();
    cam->transform()->SetPosition({3.0f, -1.0f, -10.0f});
    for (DriftingCloud* cloud : clouds) {
        EXPECT_GE(cloud->heightOffset, 4.5f);
        EXPECT_LE(cloud->heightOffset, 6.0f);
        cloud->transform()->SetPosition({3.0f + cloud->wrapWidth / 2.0f + 0.1f, 5.0f, 0.0f});
        cloud->FixedUpdate();
        EXPECT_NEAR(cloud->transform()->position().y, -1.0f + cloud->heightOffset, 1e-4f);
    }
    // Different offsets for different clouds, not one value for all.
    EXPECT_NE(clouds.front()->heightOffset, clouds.back()->heightOffset);
}

TEST(SceneryCloud, AReShowAfterTheCloudIsGoneDoesNothing) {
    test::TestEngine t;
    MakeCamera({0, 0, -10});
    DriftingCloud* cloud = MakeCloud({0, 0, 0});
    t.Frame();
    const float half = cloud->wrapWidth / 2.0f;
    // Wrap until a wrap hides it, then take the cloud away.
    for (std::uint32_t seed = 1; !cloud->hidden && seed < 60; ++seed) {
        Random::InitState(seed);
        cloud->transform()->SetPosition({half + 1.0f, 0, 0});
        cloud->FixedUpdate();
    }
    ASSERT_TRUE(cloud->hidden);
    Destroy(cloud->gameObject());
    t.Seconds(3.5);  // the delayed re-show comes and finds nothing
    EXPECT_EQ(Named("Cloud"), 0);
}

TEST(ScenerySpawner, SpawnsInTheFirstFrameThenAfterEachSeededWait) {
    test::TestEngine t;
    auto tmpl = Template::FromJson(nlohmann::json{{"objects", nlohmann::json::array({{{"name", "Ball"}}})}}, "ball");
    ASSERT_TRUE(tmpl);
    // The waits the spawner will draw, 0 to 5 s each.
    Random::InitState(99);
    std::vector<float> waits;
    for (int i = 0; i < 4; ++i) waits.push_back(Random::value() * 5.0f);
    Random::InitState(99);
    GameObject* go = GameObject::Create("Spawner");
    go->transform()->SetPosition({2, 3, 0});
    go->transform()->SetEulerAngles({0, 0, 45});
    auto* spawner = go->AddComponent<RandomSpawner>();
    spawner->spawnTemplate = tmpl;
    t.Frame();
    ASSERT_EQ(Named("Ball(Clone)"), 1);  // in the first frame
    GameObject* ball = nullptr;
    for (const auto& o : Engine::Get().objects())
        if (o->name() == "Ball(Clone)") ball = o.get();
    EXPECT_EQ(ball->transform()->position(), glm::vec3(2, 3, 0));
    EXPECT_EQ(ball->transform()->parent(), nullptr);
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 0.0f, 1e-4f);  // no rotation
    // Each later copy comes in the first frame at which the drawn wait has run out.
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 3; ++i) {
        const int frames = static_cast<int>(std::ceil(waits[i] / dt - 1e-4));
        if (frames > 1) {
            t.Frames(frames - 1);
            EXPECT_EQ(Named("Ball(Clone)"), i + 1) << i;
        }
        t.Frame();
        EXPECT_EQ(Named("Ball(Clone)"), i + 2) << i;
    }
    // A wait that draws 0 spawns again in the very next frame.
    spawner->spawnTimer = 0.0f;
    const int before = Named("Ball(Clone)");
    t.Frame();
    EXPECT_EQ(Named("Ball(Clone)"), before + 1);
}

TEST(ScenerySpawner, WithoutATemplateItSaysSoOnceAndMakesNothing) {
    test::TestEngine t;
    LogCapture log;
    GameObject::Create("Spawner")->AddComponent<RandomSpawner>();
    t.Seconds(12.0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("spawnTemplate"));
}

TEST(SceneryLifetime, RemovesItsObjectAfterItsSeconds) {
    test::TestEngine t;
    GameObject::Create("Drop")->AddComponent<Lifetime>()->seconds = 0.5f;
    GameObject::Create("Keep")->AddComponent<Lifetime>()->seconds = 0.0f;
    t.Seconds(0.45);
    EXPECT_EQ(Named("Drop"), 1);
    t.Seconds(0.1);
    EXPECT_EQ(Named("Drop"), 0);
    EXPECT_EQ(Named("Keep"), 1);
}

TEST(SceneryShaderRefresher, LooksTheRenderersArtUpAgainByName) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("Sea");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto held = Resources::Load<Sprite>("Textures/Scenery/cloud_1");
    ASSERT_TRUE(held);
    // A copy of the art that the resources no longer hold (as from a bundle that is gone).
    auto stale = std::make_shared<Sprite>(*held);
    sprite->SetSprite(stale);
    auto* refresher = go->AddComponent<ShaderRefresher>();
    t.Frame();
    ASSERT_EQ(refresher->shaderNames, std::vector<std::string>{"Textures/Scenery/cloud_1"});
    EXPECT_EQ(sprite->sprite(), held);
}

Rope* MakeRope(int links, bool useLine, float width = 0.0f) {
    GameObject* go = GameObject::Create("Rope");
    go->SetActive(false);
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Placeholder("rope", {1, 1}));
    for (int i = 0; i < links; ++i) {
        GameObject* link = GameObject::Create("Link" + std::to_string(i));
        link->transform()->SetParent(go->transform(), false);
        link->transform()->SetLocalPosition({static_cast<float>(i), static_cast<float>(-i % 2), 0});
        link->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Placeholder("link", {0.2f, 0.2f}));
    }
    auto* rope = go->AddComponent<Rope>();
    rope->useLine = useLine;
    rope->lineWidth = width;
    rope->lineSortingOrder = 7;
    go->SetActive(true);
    return rope;
}

TEST(SceneryRope, DrawsOneLineThroughItsLinksAndFollowsThem) {
    test::TestEngine t;
    Rope* rope = MakeRope(3, true);
    rope->transform()->SetPosition({10, 5, 0});
    t.Frame();
    LineRenderer* line = rope->lineRenderer();
    ASSERT_TRUE(line);
    EXPECT_EQ(rope->lineWidth, 0.5f);  // 0 became 0.5, and the field keeps it
    EXPECT_EQ(line->startWidth(), 0.5f);
    EXPECT_EQ(line->endWidth(), 0.5f);
    EXPECT_EQ(line->sortingOrder(), 7);
    ASSERT_EQ(line->positionCount(), 3);
    const auto& links = rope->transform()->children();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(line->GetPosition(i), links[i]->position()) << i;
    // Every sprite is off: the rope's own and its links'.
    for (SpriteRenderer* s : rope->GetComponentsInChildren<SpriteRenderer>()) EXPECT_FALSE(s->enabled()) << s->name();
    // The line follows the links every frame.
    links[1]->SetPosition({0, -4, 0});
    t.Frame();
    EXPECT_EQ(line->GetPosition(1), glm::vec3(0, -4, 0));

    Rope* negative = MakeRope(2, true, -1.0f);
    t.Frame();
    EXPECT_EQ(negative->lineWidth, 0.5f);
}

TEST(SceneryRope, RemovesItselfOnceNoLinkIsLeftAndDoesNothingWhenOff) {
    test::TestEngine t;
    Rope* rope = MakeRope(3, true);
    Rope* off = MakeRope(2, false);
    t.Frame();
    EXPECT_FALSE(off->lineRenderer());
    for (SpriteRenderer* s : off->GetComponentsInChildren<SpriteRenderer>()) EXPECT_TRUE(s->enabled());
    const auto links = rope->transform()->children();
    for (Transform* link : links) Destroy(link->gameObject());
    t.Frame();  // the links go at the end of this frame
    EXPECT_EQ(Named("Rope"), 2);
    t.Frame();  // the first frame without a child removes the rope
    EXPECT_EQ(Named("Rope"), 1);
    // Off, it keeps its links' sprites and stays, even without links.
    for (Transform* link : off->transform()->children()) Destroy(link->gameObject());
    t.Frames(3);
    EXPECT_EQ(Named("Rope"), 1);

    // With the line on and no child at all: no line is added, and the rope is
    // gone after its first update.
    Ref<GameObject> empty(MakeRope(0, true)->gameObject());
    t.Frame();
    EXPECT_FALSE(empty);
    int lines = 0;
    for (const auto& go : Engine::Get().objects()) lines += go->GetComponent<LineRenderer>() ? 1 : 0;
    EXPECT_EQ(lines, 0);
}

}  // namespace
}  // namespace dm
