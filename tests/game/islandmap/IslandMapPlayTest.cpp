// The island map played from its scene file through the input layer only:
// the mouse stands for the child's finger, the progress store for what the
// levels left behind.
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/islandmap/IslandMapKit.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

using test::MapKit;
using test::Near;

// A point of island `theme`'s ground clear of its nodes, in the world.
glm::vec3 OpenGround(MapKit& map, int theme) {
    return map.island(theme)->transform()->position() + glm::vec3(0.0f, -1.6f, 0.0f);
}

class IslandMapPlay : public ::testing::Test {
protected:
    void SetUp() override { RenderSystem::Ensure(); }
    void Watch() {
        App::GetMgrLevel()->LoadRequested.Add([this](const std::string& name) {
            requested = name;
            mode = App::GetMgrLevel()->targetMode();
            ++requests;
        });
    }

    test::TestEngine t;
    MapKit map{t};
    std::string requested;
    LoadMode mode = LoadMode::Default;
    int requests = 0;
};

TEST_F(IslandMapPlay, FreshPlayerSeesIslandOneWithOnlyLevelOneOpenAndTapsIntoTheBoxLevel) {
    LogCapture log;
    map.Load();
    Watch();
    ASSERT_NE(map.carousel(), nullptr);
    EXPECT_EQ(map.currentIndex(), 0);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);
    EXPECT_TRUE(map.carousel()->inputReady);
    for (int theme = 1; theme <= 6; ++theme) {
        EXPECT_TRUE(map.button(theme, 1)->clickable) << "island " << theme;
        for (int level = 2; level <= 15; ++level) EXPECT_FALSE(map.button(theme, level)->clickable);
        EXPECT_TRUE(map.island(theme)->firstLevelHint->activeSelf());
    }
    // The dinosaur waits on level 1 of the first island.
    EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(1, 1)));

    // A closed node takes no tap.
    map.Tap(map.NodePoint(1, 2));
    EXPECT_EQ(requests, 0);
    map.Tap(map.NodePoint(1, 1));
    EXPECT_EQ(requested, "boxlevel_1");
    EXPECT_EQ(mode, LoadMode::LoadingCacheStreamFadeAsync);
    EXPECT_EQ(SaveData::BoxSceneTheme(), 1);
    EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
    EXPECT_EQ(SaveData::EnterGameNum(), 2);
    EXPECT_FALSE(map.carousel()->inputReady);
    t.Seconds(4.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "boxlevel_1");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(IslandMapPlay, BackFromTheHighestLevelTheDinosaurWalksToTheNextAndItOpens) {
    SaveData::EnterGameNum(2);
    SaveData::BoxSceneTheme(2);
    SaveData::BoxThemeLevel(3);
    SaveData::SetMaxBoxThemeLevel(2, 3);
    SaveData::SetAddMaxThemeLevel(2, true);
    LogCapture log;
    map.Load();
    // The map opens on the island last played, the dinosaur on the level just played.
    EXPECT_EQ(map.currentIndex(), 1);
    EXPECT_FLOAT_EQ(map.stripX(), IslandCarousel::kIslandAnchors[1]);
    EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(2, 3)));
    EXPECT_FALSE(map.island(2)->firstLevelHint->activeSelf());
    // Raised at once, before the walk is seen.
    EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(2), 4);
    EXPECT_FALSE(SaveData::GetAddMaxThemeLevel(2));
    for (int level = 1; level <= 3; ++level) EXPECT_TRUE(map.button(2, level)->clickable);
    EXPECT_FALSE(map.button(2, 4)->clickable);

    t.Seconds(0.45);
    EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(2, 3)));  // it sets off after 0.5 s
    t.Seconds(0.85);
    const glm::vec3 halfway = map.dinosaur()->position();
    EXPECT_FALSE(Near(halfway, map.NodePoint(2, 3), 0.3f));
    EXPECT_FALSE(Near(halfway, map.NodePoint(2, 4), 0.3f));
    t.Seconds(0.8);
    EXPECT_TRUE(map.button(2, 4)->clickable);
    EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(2, 4)));
    EXPECT_FALSE(map.button(2, 5)->clickable);
    EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(2), 4);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(IslandMapWalk, AWalkThatEndsOnABattleGoesOnToTheNextLevel) {
    for (int reached : {4, 9}) {
        SCOPED_TRACE(reached);
        test::TestEngine t;
        RenderSystem::Ensure();
        MapKit map(t);
        SaveData::EnterGameNum(2);
        SaveData::BoxSceneTheme(3);
        SaveData::BoxThemeLevel(reached);
        SaveData::SetMaxBoxThemeLevel(3, reached);
        SaveData::SetAddMaxThemeLevel(3, true);
        map.Load();
        t.Seconds(2.2);
        EXPECT_TRUE(map.button(3, reached + 1)->clickable);
        // The battle is passed: on at once to the level after it.
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(3), reached + 2);
        t.Seconds(2.2);
        EXPECT_TRUE(map.button(3, reached + 2)->clickable);
        EXPECT_FALSE(map.button(3, reached + 3)->clickable);
        EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(3, reached + 2)));
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(3), reached + 2);
    }
}

TEST_F(IslandMapPlay, AQuickSwipeMovesOneIslandAndASlowDragSnapsToTheNearest) {
    map.Load();
    const glm::vec3 ground = OpenGround(map, 1);
    // A flick to the left: the next island comes in from the right.
    map.Drag(ground + glm::vec3(4.0f, 0, 0), ground + glm::vec3(-4.0f, 0, 0), 4);
    EXPECT_EQ(map.currentIndex(), 1);
    EXPECT_EQ(MapKit::Playing("slide_whoosh_left"), 1);
    t.Seconds(0.6);
    EXPECT_FLOAT_EQ(map.stripX(), IslandCarousel::kIslandAnchors[1]);

    // A slow drag back by less than half an island: the same island again.
    map.Drag(ground + glm::vec3(-4.0f, 0, 0), ground + glm::vec3(4.0f, 0, 0), 90);
    EXPECT_EQ(map.currentIndex(), 1);
    t.Seconds(0.6);
    EXPECT_FLOAT_EQ(map.stripX(), IslandCarousel::kIslandAnchors[1]);

    // A slow drag past the middle: the nearest island is the first one.
    map.Drag(ground + glm::vec3(-7.0f, 0, 0), ground + glm::vec3(6.5f, 0, 0), 120);
    EXPECT_EQ(map.currentIndex(), 0);
    t.Seconds(0.6);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);

    // A flick to the right on the first island stays there.
    map.Drag(ground + glm::vec3(-3.0f, 0, 0), ground + glm::vec3(3.0f, 0, 0), 4);
    EXPECT_EQ(map.currentIndex(), 0);
    t.Seconds(0.6);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);
}

TEST_F(IslandMapPlay, ATapOnTheIslandBesideSlidesToItAndRevealsIt) {
    map.Load();
    t.Seconds(3.0);  // the first island's reveal is over
    // The second island peeks in at the right edge of the screen.
    const glm::vec2 edge{static_cast<float>(Input::screenWidth()) - 8.0f, Input::screenHeight() * 0.5f};
    const glm::vec3 peek = Camera::main()->ScreenToWorldPoint({edge.x, edge.y, 10.0f});
    map.Tap(peek);
    EXPECT_EQ(map.currentIndex(), 1);
    EXPECT_EQ(MapKit::Playing("slide_whoosh_left"), 1);
    t.Seconds(0.75);
    EXPECT_GT(map.stripX(), IslandCarousel::kIslandAnchors[1]);
    // The slide ends and the second island's nodes bounce, one after another.
    t.Seconds(0.2);
    EXPECT_FLOAT_EQ(map.stripX(), IslandCarousel::kIslandAnchors[1]);
    t.Seconds(0.2);
    GameObject* firstBody = map.island(2)->levelBounces[0]->bounceTarget.Get();
    EXPECT_NE(firstBody->transform()->localScale(), glm::vec3(1.0f)) << "the first node bounces";
    // The centred island takes no tap of its own: its nodes do.
    EXPECT_FALSE(map.island(2)->GetComponent<Collider2D>()->enabled());
    EXPECT_TRUE(map.island(1)->GetComponent<Collider2D>()->enabled());
}

TEST_F(IslandMapPlay, AStillTouchKeepsTheIslandAndADragPastTheEndIsHeldAtTheLimit) {
    map.Load();
    t.Seconds(3.0);
    const glm::vec3 ground = OpenGround(map, 1);
    map.Tap(ground);
    EXPECT_EQ(map.currentIndex(), 0);
    EXPECT_EQ(MapKit::Playing("slide_whoosh_left") + MapKit::Playing("slide_whoosh_right"), 0);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);

    // Far to the right of the first island: the strip never passes x 5.
    map.Down(ground);
    float highest = map.stripX();
    for (int i = 1; i <= 40; ++i) {
        map.MoveTo(ground + glm::vec3(0.5f * static_cast<float>(i), 0.0f, 0.0f));
        EXPECT_LE(map.stripX(), map.carousel()->maxX);
        highest = std::max(highest, map.stripX());
    }
    EXPECT_FLOAT_EQ(highest, map.carousel()->maxX);
    map.Up();
    t.Seconds(0.6);
    EXPECT_EQ(map.currentIndex(), 0);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);
}

TEST_F(IslandMapPlay, AFingerDownDuringASlideStopsTheStripWhereItIs) {
    map.Load();
    t.Seconds(3.0);
    const glm::vec2 edge{static_cast<float>(Input::screenWidth()) - 8.0f, Input::screenHeight() * 0.5f};
    map.Tap(Camera::main()->ScreenToWorldPoint({edge.x, edge.y, 10.0f}));
    ASSERT_EQ(map.currentIndex(), 1);
    t.Seconds(0.3);
    const glm::vec3 ground = OpenGround(map, 1);
    map.Down(ground);
    const float caught = map.stripX();
    ASSERT_LT(caught, -1.0f);
    ASSERT_GT(caught, IslandCarousel::kIslandAnchors[1] / 2) << "nearer the first island";
    t.Seconds(1.0);
    EXPECT_NEAR(map.stripX(), caught, 1e-3f) << "held under the still finger";
    // The release on the first island is also a tap on it (it is off
    // centre while the second is the target): a snap or a tap slide to it.
    map.Up();
    EXPECT_EQ(map.currentIndex(), 0);
    t.Seconds(0.9);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);
}

TEST_F(IslandMapPlay, OnceALevelIsPickedTheMapIgnoresFingers) {
    map.Load();
    Watch();
    map.Tap(map.NodePoint(1, 1));
    ASSERT_EQ(requested, "boxlevel_1");
    const glm::vec3 ground = OpenGround(map, 1);
    map.Drag(ground + glm::vec3(3.0f, 0, 0), ground + glm::vec3(-3.0f, 0, 0), 4);
    map.Drag(ground + glm::vec3(4.0f, 0, 0), ground + glm::vec3(-6.0f, 0, 0), 20);
    EXPECT_FLOAT_EQ(map.stripX(), 0.0f);
    EXPECT_EQ(map.currentIndex(), 0);
    map.Tap(map.NodePoint(1, 1));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
}

TEST_F(IslandMapPlay, ABattleNodeStoresItsCarAndLoadsTheBattleOfItsIsland) {
    SaveData::EnterGameNum(2);
    SaveData::BoxSceneTheme(2);
    SaveData::BoxThemeLevel(5);
    SaveData::SetMaxBoxThemeLevel(2, 7);
    SaveData::IslandBattleCarName.clear();
    map.Load();
    Watch();
    t.Seconds(0.5);
    map.Tap(map.NodePoint(2, 5));
    EXPECT_EQ(requested, "pkscene_2");
    EXPECT_EQ(mode, LoadMode::LoadingCacheStreamFadeInAsync);
    EXPECT_EQ(SaveData::BoxThemeLevel(), 5);
    EXPECT_EQ(SaveData::IslandBattleCarName, map.button(2, 5)->battleCarName);
    EXPECT_EQ(SaveData::IslandBattleCarName.rfind("machinecar_", 0), 0u);
    SaveData::IslandBattleCarName.clear();
}

}  // namespace
}  // namespace dm
