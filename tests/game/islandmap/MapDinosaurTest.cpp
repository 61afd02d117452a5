/*
 * Drives the dinosaur's idle and cheer clips, its shutdown of map input and its static `current`
 * handle directly, without going through the player's input. The clip tests build a small skeleton
 * from inline JSON and advance the engine's clock, reading the track and the recorded starts of
 * the second idle. The input test assembles a bare hierarchy by hand, and the last test loads the
 * real map scene and leaves it. In each test the engine is declared first, so it exists before any
 * object is created and outlives the rig.
 */
#include "game/islandmap/MapDinosaur.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/islandmap/IslandCarousel.h"
#include "tests/game/islandmap/IslandMapKit.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace dm {
namespace {

// Clips a tenth of a second long, so a queued clip shows within 0.1 s of
// being queued.
constexpr const char* kShortClips = R"({"name": "map", "clips": [
  {"name": "idle", "duration": 0.1}, {"name": "idle2", "duration": 0.1}, {"name": "kaixin", "duration": 0.1}]})";

struct Dino {
    Dino() {
        GameObject* go = GameObject::Create("Map");
        skeleton = go->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(SkeletonData::FromJson(nlohmann::json::parse(kShortClips), "map"));
        skeleton->SetAnimation(0, "idle", true);
        dinosaur = go->AddComponent<MapDinosaur>();
        dinosaur->skeleton = Ref<SkeletonAnimation>(skeleton);
        // The listener captures this, so a Dino has to stay where it was built: a copy or move
        // would leave it writing to the old object.
        skeleton->onStart.Add([this](TrackEntry* e) {
            if (e->animation() == "idle2") idle2Starts.push_back(Time::time());
        });
    }
    SkeletonAnimation* skeleton = nullptr;
    MapDinosaur* dinosaur = nullptr;
    std::vector<float> idle2Starts;
};

TEST(MapDinosaur, TwoCheersLeaveOneScheduleThatRunsFourSecondsAfterTheSecond) {
    test::TestEngine t;
    Dino d;
    t.Frame();
    d.dinosaur->Cheer();
    EXPECT_EQ(d.skeleton->GetCurrent(0)->animation(), "kaixin");
    const float first = Time::time();
    t.Seconds(1.0);
    d.dinosaur->Cheer();
    const float second = Time::time();
    // Ends at second + 8.5: past the run at second + 8, with time for its 0.1 s clip to finish,
    // and well short of second + 12. A schedule left over from the first cheer would add runs at
    // second + 3 and second + 7, giving four starts instead of two.
    t.Seconds(8.5);
    // Runs at second + 4 and second + 8; none at first + 4.
    ASSERT_EQ(d.idle2Starts.size(), 2u);
    EXPECT_GE(d.idle2Starts[0], second + 4.0f - 1e-4f);
    // The 0.2 s of slack covers the wait for the looping idle to reach its end before the queued
    // clip starts.
    EXPECT_LT(d.idle2Starts[0], second + 4.2f);
    EXPECT_GT(d.idle2Starts[0], first + 4.5f);
    EXPECT_GE(d.idle2Starts[1], second + 8.0f - 1e-4f);
    EXPECT_EQ(d.skeleton->GetCurrent(0)->animation(), "idle");
}

TEST(MapDinosaur, ACheerCutsTheSecondIdleShortAtOnce) {
    test::TestEngine t;
    Dino d;
    t.Frame();
    d.dinosaur->DinosaurOtherIdlePlay();
    // The idle loop ends within 0.1 s and the second idle then lasts 0.1 s, so 0.15 s lands inside
    // it.
    t.Seconds(0.15);
    ASSERT_EQ(d.skeleton->GetCurrent(0)->animation(), "idle2");
    d.dinosaur->Cheer();
    // No frame runs between the cheer and this check, so the clip has to be replaced within the
    // call, not queued.
    EXPECT_EQ(d.skeleton->GetCurrent(0)->animation(), "kaixin");
    t.Seconds(0.15);
    EXPECT_EQ(d.skeleton->GetCurrent(0)->animation(), "idle");
}

TEST(MapDinosaur, DisableMapInputTurnsOffTheActiveCollidersAndLocksTheCarousel) {
    test::TestEngine t;
    GameObject* map = GameObject::Create("Map");
    auto* dinosaur = map->AddComponent<MapDinosaur>();
    auto* carousel = GameObject::Create("Carousel")->AddComponent<IslandCarousel>();
    // Set by hand so that the false expected below can only come from the call.
    carousel->inputReady = true;
    dinosaur->carousel = Ref<IslandCarousel>(carousel);
    auto* own = map->AddComponent<BoxCollider2D>();
    GameObject* node = GameObject::Create("Node");
    node->transform()->SetParent(map->transform());
    auto* nodeCollider = node->AddComponent<BoxCollider2D>();
    auto* alreadyOff = node->AddComponent<BoxCollider2D>();
    alreadyOff->SetEnabled(false);
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->transform()->SetParent(map->transform());
    auto* sleeping = asleep->AddComponent<BoxCollider2D>();
    asleep->SetActive(false);
    auto* outside = GameObject::Create("Outside")->AddComponent<BoxCollider2D>();

    dinosaur->DisableMapInput();
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(nodeCollider->enabled());
    EXPECT_FALSE(alreadyOff->enabled());
    EXPECT_FALSE(carousel->inputReady);
    // An inactive object keeps its collider for when it wakes; others are not the map's.
    asleep->SetActive(true);
    EXPECT_TRUE(sleeping->enabled());
    EXPECT_TRUE(outside->enabled());
}

// `current` outlives its scene in the original design; here it reads empty
// once the map is gone, so nothing reaches into a map that has been left.
TEST(MapDinosaur, CurrentReadsEmptyOnceTheMapSceneIsGone) {
    test::TestEngine t;
    test::MapKit map(t);
    map.Load();
    ASSERT_TRUE(MapDinosaur::current);
    t->scenes().LoadScene("boxlevel_1");
    // The new scene is given two frames to replace the map before the handle is read.
    t.Frames(2);
    EXPECT_FALSE(MapDinosaur::current);
    EXPECT_EQ(MapDinosaur::current.Get(), nullptr);
}

}  // namespace
}  // namespace dm
