// The scenery where the game places it, played from the scene files: the
// sea and clouds of the island map sit behind the islands and take no tap,
// and keep their floating things where they float while the islands slide
// over them; the sea beyond a battle's field keeps its floating things in
// place and silent while a car drives past in front of them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventSystem.h"
#include "game/app/App.h"
#include "game/flow/MgrLevel.h"
#include "game/scenery/DriftingCloud.h"
#include "game/scenery/Floater.h"
#include "game/scenery/WaterBody.h"
#include "game/scenery/WaterTrigger.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/islandmap/IslandMapKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace dm {
namespace {

bool IsScenery(const GameObject* go) {
    return go && (go->GetComponent<Floater>() || go->GetComponent<WaterBody>() || go->GetComponent<WaterTrigger>() ||
                  go->GetComponent<DriftingCloud>());
}

// The highest sorting order of the sea, its floating things and the clouds.
int FrontmostScenery() {
    int front = INT_MIN;
    for (Floater* f : FindObjectsOfType<Floater>())
        if (auto* r = f->GetComponent<SpriteRenderer>()) front = std::max(front, r->sortingOrder());
    for (DriftingCloud* c : FindObjectsOfType<DriftingCloud>())
        if (auto* r = c->GetComponent<SpriteRenderer>()) front = std::max(front, r->sortingOrder());
    for (WaterBody* w : FindObjectsOfType<WaterBody>())
        if (auto* r = w->GetComponent<MeshRenderer>()) front = std::max(front, r->sortingOrder());
    return front;
}

std::vector<glm::vec3> Places(const std::vector<Floater*>& floaters) {
    std::vector<glm::vec3> at;
    for (Floater* f : floaters) at.push_back(f->transform()->position());
    return at;
}

// Every floater is within `dx` of its x before, and floats: its buoyancy
// box's middle within half a unit of the water's top edge.
void ExpectAfloatWhereTheyWere(const std::vector<Floater*>& floaters, const std::vector<glm::vec3>& before,
                               float waterTop, float dx) {
    for (std::size_t i = 0; i < floaters.size(); ++i) {
        SCOPED_TRACE(floaters[i]->gameObject()->name());
        EXPECT_NEAR(floaters[i]->transform()->position().x, before[i].x, dx);
        EXPECT_NEAR(floaters[i]->WorldCenter().y, waterTop, 0.5f);
    }
}

float TopOf(const WaterBody* w) { return w->transform()->position().y + w->size.y / 2.0f; }

TEST(SceneryInScenes, TheMapsSeaFloatsBehindTheIslandsTakesNoTapAndStaysPutUnderASwipe) {
    test::TestEngine t;
    RenderSystem::Ensure();
    test::MapKit map(t);
    map.Load();
    std::string requested;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested = name; });
    t.Seconds(3.0);  // the floaters have dropped in and settled

    const std::vector<Floater*> floaters = FindObjectsOfType<Floater>();
    const std::vector<WaterBody*> waters = FindObjectsOfType<WaterBody>();
    ASSERT_GE(floaters.size(), 5u);
    ASSERT_EQ(waters.size(), 1u);
    ASSERT_GE(FindObjectsOfType<DriftingCloud>().size(), 3u);
    const float top = TopOf(waters[0]);

    // Behind every island, so behind every node on one.
    EXPECT_LT(FrontmostScenery(), map.island(1)->GetComponent<SpriteRenderer>()->sortingOrder());
    // A finger on a floating thing or on the water reaches past it.
    const UIEventSystem* events = UIEventSystem::Get();
    ASSERT_NE(events, nullptr);
    for (Floater* f : floaters) {
        const GameObject* hit = events->Raycast(map.Screen(f->transform()->position())).object;
        EXPECT_FALSE(IsScenery(hit)) << f->gameObject()->name() << " took the touch";
    }
    EXPECT_FALSE(IsScenery(events->Raycast(map.Screen({0.0f, top - 0.3f, 0.0f})).object));

    // The islands and their colliders slide over the sea and back: what
    // floats there stays where it floats.
    const std::vector<glm::vec3> before = Places(floaters);
    map.Drag({6, 0, 0}, {-8, 0, 0}, 8);
    t.Seconds(1.5);
    ASSERT_EQ(map.currentIndex(), 1);
    map.Drag({-6, 0, 0}, {8, 0, 0}, 8);
    t.Seconds(1.5);
    ASSERT_EQ(map.currentIndex(), 0);
    ExpectAfloatWhereTheyWere(floaters, before, top, 0.3f);

    // And the first level still takes its tap.
    map.Tap(map.NodePoint(1, 1));
    EXPECT_EQ(requested, "boxlevel_1");
}

TEST(SceneryInScenes, ABattlesSeaLiesBehindTheCarsAndACarDrivingPastNeitherShovesNorSplashesIt) {
    test::BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));  // sums within 5, read off the board
    ASSERT_TRUE(run.WaitForAnswers());
    const std::vector<Floater*> floaters = FindObjectsOfType<Floater>();
    const std::vector<WaterBody*> waters = FindObjectsOfType<WaterBody>();
    ASSERT_GE(floaters.size(), 5u);
    ASSERT_EQ(waters.size(), 1u);
    ASSERT_GE(FindObjectsOfType<DriftingCloud>().size(), 3u);
    const float top = TopOf(waters[0]);
    BattleCar* car = run.player();
    ASSERT_NE(car, nullptr);

    // The sea and the clouds behind the cars and the ground they drive on;
    // the cars drive above the bottom of the water, in front of it.
    EXPECT_LT(FrontmostScenery(), car->carSkeleton->sortingOrder());
    EXPECT_LT(car->transform()->position().y, top);

    // The player's car drives right across the field and back, past the
    // floating thing between the two cars, as a knock-back or a drive does.
    const std::vector<glm::vec3> before = Places(floaters);
    const glm::vec3 from = car->transform()->position();
    int splashes = 0;
    auto count = [&] {
        for (const auto& go : Engine::Get().objects())
            if (!go->IsDestroying() &&
                (go->name().starts_with("Splash") || go->name().starts_with("Audio:water_splash")))
                ++splashes;
        return false;
    };
    TweenPosition::Begin(car->gameObject(), 2.0f, from + glm::vec3(14.0f, 0.0f, 0.0f));
    run.RunUntil(count, 2.5);
    TweenPosition::Begin(car->gameObject(), 2.0f, from);
    run.RunUntil(count, 2.5);
    EXPECT_EQ(splashes, 0);
    ExpectAfloatWhereTheyWere(floaters, before, top, 0.3f);

    // The cards still take the child's answers.
    const std::optional<int> answer = run.ReadBoard();
    ASSERT_TRUE(answer.has_value());
    AnswerMark* right = run.CardShowing(*answer);
    ASSERT_NE(right, nullptr);
    const int rightBefore = run.scene()->rightAnswerCount;
    run.Press(right);
    EXPECT_TRUE(run.RunUntil([&] { return run.scene()->rightAnswerCount == rightBefore + 1; }, 2.0));
}

}  // namespace
}  // namespace dm
