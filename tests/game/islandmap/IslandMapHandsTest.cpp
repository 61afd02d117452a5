// The island map under a child's hands: the first-level hint points where a
// tap opens level 1 and keeps out of the dinosaur's way, a swipe goes on to
// the next island on every screen shape and at every frame rate, and a
// swipe given up halfway leaves no hint behind it broken.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/display/FingerGuide.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/islandmap/IslandMapKit.h"
#include "tests/support/Hands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dm {
namespace {

using test::MapKit;

test::TestEngineOptions Screen(const test::ScreenSize& s, double frameTime = 1.0 / 60.0) {
    test::TestEngineOptions o;
    o.width = s.width;
    o.height = s.height;
    o.frameTime = frameTime;
    return o;
}

GameObject* Child(GameObject* parent, const std::string& name) {
    for (Transform* c : parent->transform()->children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

// The glove's fingertip: the bottom middle of its picture, the finger a
// little left of centre (1.4 x 1.7 units).
glm::vec3 Fingertip(GameObject* hint) {
    return Child(hint, "Hand")->transform()->TransformPoint({-0.08f, -0.8f, 0.0f});
}

// A point of island `theme`'s ground clear of its nodes, on the screen.
glm::vec2 Ground(MapKit& map, int theme) {
    return MapKit::Screen(map.island(theme)->transform()->position() + glm::vec3(0.0f, -1.6f, 0.0f));
}

TEST(IslandMapHint, ATapWhereTheHandPointsOrOnItsRingsOpensLevelOne) {
    for (const test::ScreenSize& size : test::ChildScreens()) {
        for (const bool onRing : {false, true}) {
            SCOPED_TRACE(size.name() + (onRing ? " on the rings" : " at the fingertip"));
            test::TestEngine t(Screen(size));
            RenderSystem::Ensure();
            MapKit map(t);
            map.Load();
            t.Seconds(2.0);  // the hint has grown in and pulses
            GameObject* hint = map.island(1)->firstLevelHint.Get();
            ASSERT_TRUE(hint && hint->activeInHierarchy());
            const glm::vec3 at = onRing ? Child(hint, "Ring1")->transform()->position() : Fingertip(hint);
            const Collider2D* node = map.button(1, 1)->GetComponent<Collider2D>();
            EXPECT_TRUE(node->OverlapPoint({at.x, at.y}));
            std::string requested;
            App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested = name; });
            map.Tap(at);
            EXPECT_EQ(requested, "boxlevel_1");
            EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
        }
    }
}

TEST(IslandMapHint, ItDrawsUnderTheDinosaurAndGoesWhenLevelTwoOpens) {
    test::TestEngine t;
    RenderSystem::Ensure();
    MapKit map(t);
    map.Load();
    GameObject* hint = map.island(1)->firstLevelHint.Get();
    ASSERT_TRUE(hint->activeSelf());
    const auto* dinosaur = FindObjectOfType<MapDinosaur>();
    ASSERT_NE(dinosaur, nullptr);
    int lowestDinosaur = 1 << 30;
    for (const Renderer* r : dinosaur->marker->gameObject()->GetComponentsInChildren<Renderer>(true))
        lowestDinosaur = std::min(lowestDinosaur, r->sortingOrder());
    ASSERT_LT(lowestDinosaur, 1 << 30);
    for (const SpriteRenderer* r : hint->GetComponentsInChildren<SpriteRenderer>(true))
        EXPECT_LT(r->sortingOrder(), lowestDinosaur) << r->gameObject()->name();

    // Level 1 finished: back on the map the dinosaur walks to level 2, and
    // the hand no longer points at level 1.
    SaveData::EnterGameNum(2);
    SaveData::BoxSceneTheme(1);
    SaveData::BoxThemeLevel(1);
    SaveData::SetAddMaxThemeLevel(1, true);
    map.Load();
    for (double s = 0.0; s < 2.5; s += 0.25) {
        EXPECT_FALSE(map.island(1)->firstLevelHint->activeInHierarchy()) << "at " << s << " s";
        t.Seconds(0.25);
    }
    EXPECT_TRUE(map.button(1, 2)->clickable);
    // The other islands still point at their first level.
    EXPECT_TRUE(map.island(2)->firstLevelHint->activeSelf());
}

// A drag towards the next island wakes its hint; let go short, the strip
// springs back and the island sleeps again before the hint's show was due. Nothing is logged, and when the child then swipes there the hint
// shows and pulses.
TEST(IslandMapHint, ASwipeGivenUpHalfwayLeavesNoHintBroken) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    MapKit map(t);
    test::Hands hands(t);
    map.Load();
    t.Seconds(3.0);
    const glm::vec2 from = Ground(map, 1);
    const float w = static_cast<float>(Input::screenWidth());
    // Short and quick: island 2 wakes for less than the hint's 0.8 s delay.
    hands.Drag(from, from - glm::vec2(0.15f * w, 0.0f), test::Hands::kQuick);
    EXPECT_EQ(map.currentIndex(), 0);
    t.Seconds(2.0);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);
    EXPECT_EQ(log.ErrorCount(), 0);

    hands.Swipe(from);
    ASSERT_EQ(map.currentIndex(), 1);
    t.Seconds(3.0);
    GameObject* hint = map.island(2)->firstLevelHint.Get();
    ASSERT_TRUE(hint->activeInHierarchy());
    EXPECT_NEAR(hint->transform()->localScale().x, 1.0f, 1e-3f) << "grown in";
    const TweenScale* pulse = Child(hint, "Hand")->GetComponent<TweenScale>();
    EXPECT_TRUE(pulse->enabled()) << "the hand pulses";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Swipes measured on the screen: a quarter of the width in 0.3 s, 400 px in
// 0.2 s and 600 px in 0.4 s go on to the next island, on every screen shape
// and whatever the frame time; a short slow drag springs back; a slow drag
// that ends past the middle goes on.
TEST(IslandMapSwipe, AChildsSwipeGoesOnAndAShortSlowDragSpringsBack) {
    struct Case {
        const char* what;
        float pixels;   // > 0: absolute; < 0: a share of the width
        double seconds;
        int island;     // where the strip ends
    };
    const Case cases[] = {
        {"a quarter in 0.3 s", -0.25f, 0.3, 1},
        {"400 px in 0.2 s", 400.0f, 0.2, 1},
        {"600 px in 0.4 s", 600.0f, 0.4, 1},
        {"a fifth, slowly", -0.2f, 1.5, 0},
        {"80 px, quickly", 80.0f, 0.1, 0},
    };
    for (const test::ScreenSize& size : test::ChildScreens()) {
        for (const double frameTime : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 120.0}) {
            for (const Case& c : cases) {
                const float w = static_cast<float>(size.width);
                const float px = c.pixels < 0.0f ? -c.pixels * w : c.pixels;
                // 400 and 600 px are a phone's figures: on the widest screen
                // they run less than a quarter of it in 0.3 s.
                if (c.pixels > 0.0f && c.island == 1 && px * std::min(1.0, 0.3 / c.seconds) < 0.25 * w) continue;
                SCOPED_TRACE(size.name() + " at " + std::to_string(frameTime) + " s a frame: " + c.what);
                test::TestEngine t(Screen(size, frameTime));
                RenderSystem::Ensure();
                MapKit map(t);
                test::Hands hands(t);
                map.Load();
                t.Seconds(1.0);
                // On the ground right of the island's middle, clear of its nodes.
                const glm::vec2 from = MapKit::Screen(glm::vec3(4.0f, -1.6f, 0.0f));
                hands.Drag(from, from - glm::vec2(px, 0.0f), c.seconds);
                EXPECT_EQ(map.currentIndex(), c.island);
                t.Seconds(0.9);
                EXPECT_FLOAT_EQ(map.stripX(), IslandCarousel::kIslandAnchors[static_cast<std::size_t>(c.island)]);
            }
        }
    }
    // Slowly past the middle between two islands: on to the next; slowly
    // back short of it: the same island.
    for (const test::ScreenSize& size : test::ChildScreens()) {
        SCOPED_TRACE(size.name());
        test::TestEngine t(Screen(size));
        RenderSystem::Ensure();
        MapKit map(t);
        test::Hands hands(t);
        map.Load();
        t.Seconds(1.0);
        const glm::vec2 from = MapKit::Screen(glm::vec3(6.0f, -1.6f, 0.0f));
        const glm::vec2 past = MapKit::Screen(glm::vec3(-6.0f, -1.6f, 0.0f));  // 12 units: past half the spacing
        hands.Drag(from, past, 2.5);
        EXPECT_EQ(map.currentIndex(), 1);
        t.Seconds(0.9);
        const glm::vec2 shortOf = MapKit::Screen(glm::vec3(4.0f, -1.6f, 0.0f));
        hands.Drag(past, shortOf, 2.5);
        EXPECT_EQ(map.currentIndex(), 1);
        t.Seconds(0.9);
        EXPECT_FLOAT_EQ(map.stripX(), IslandCarousel::kIslandAnchors[1]);
    }
}

// The opacity (0..255) of an island's own art at a world point: 0 off its picture.
int IslandArtAlpha(const test::MapKit& map, int theme, const glm::vec3& world) {
    const GameObject* go = map.island(theme)->gameObject();
    const auto* art = go->GetComponent<SpriteRenderer>();
    const auto& sprite = art ? art->sprite() : nullptr;
    if (!sprite || !sprite->texture()) return -1;
    const glm::vec3 local = world - go->transform()->position();
    const float u = local.x / art->size().x + 0.5f, v = 0.5f - local.y / art->size().y;
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) return 0;
    const glm::vec4 rect = sprite->rect();
    const Texture& tex = *sprite->texture();
    const int x = static_cast<int>(rect.x + u * rect.z), y = static_cast<int>(rect.y + v * rect.w);
    return tex.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tex.width()) +
                         static_cast<std::size_t>(x)) * 4 + 3];
}

TEST(IslandMapView, EveryScreenShowsTheWholeIslandAndTheShoresOfBothNeighbours) {
    for (const test::ScreenSize& size : {test::ScreenSize{1024, 768}, test::ScreenSize{1280, 720},
                                         test::ScreenSize{2340, 1080}, test::ScreenSize{2732, 2048}}) {
        SCOPED_TRACE(size.name());
        test::TestEngine t(Screen(size));
        RenderSystem::Ensure();
        SaveData::BoxSceneTheme(3);
        MapKit map(t);
        map.Load();
        t.Seconds(1.0);
        ASSERT_EQ(map.currentIndex(), 2);
        const Camera* camera = Camera::main();
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        for (const float row : {0.42f, 0.5f, 0.58f}) {
            // A few pixels in from either edge, the neighbour's land shows;
            // the centred island's own art has ended before the edge.
            const glm::vec3 left = camera->ScreenToWorldPoint({4.0f, row * h, 10.0f});
            const glm::vec3 right = camera->ScreenToWorldPoint({w - 4.0f, row * h, 10.0f});
            EXPECT_GT(IslandArtAlpha(map, 2, left), 200) << "island 2's shore at the left edge, row " << row;
            EXPECT_GT(IslandArtAlpha(map, 4, right), 200) << "island 4's shore at the right edge, row " << row;
            EXPECT_LT(IslandArtAlpha(map, 3, left), 40) << row;
            EXPECT_LT(IslandArtAlpha(map, 3, right), 40) << row;
        }
        // The nodes stay big enough for a finger.
        const glm::vec2 a = MapKit::Screen(map.NodePoint(3, 1)), b = MapKit::Screen(map.NodePoint(3, 1) +
                                                                                    glm::vec3(1.8f, 0.0f, 0.0f));
        EXPECT_GE(b.x - a.x, 64.0f) << "a node's collider across, in pixels";
    }
}

}  // namespace
}  // namespace dm
