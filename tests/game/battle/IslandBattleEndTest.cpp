// How island battles end, from their scene files, played through the board:
// answered right at a child's pace, or not answered at all, a battle ends on
// the beaten car's life bar, with every damage stage shown on the way, and
// its cars stay well short of the claws; a fight that drifts further than
// its life allows is still taken by the claw on its side. The beaten
// driver's parachute is gone from the sky before the result panel comes up.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/battle/ClawHazard.h"
#include "tests/support/Play.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace dm {
namespace {

using test::BattleRun;

ClawHazard* ClawOn(float side) {
    for (ClawHazard* c : FindObjectsOfType<ClawHazard>())
        if ((c->transform()->position().x > 0) == (side > 0)) return c;
    return nullptr;
}

// The world x range of a box collider (a car facing left, the enemy, is
// turned half round: its box is mirrored in x).
struct Span {
    float lo, hi;
};
Span SpanOf(const GameObject& go, bool mirrored) {
    const auto* box = go.GetComponent<BoxCollider2D>();
    const float x = go.transform()->position().x;
    if (!box) return {x, x};
    const float centre = x + (mirrored ? -box->offset().x : box->offset().x);
    return {centre - box->size().x * 0.5f, centre + box->size().x * 0.5f};
}

// How much room a car has left before it touches the claw on its side.
float RoomBeforeClaw(const BattleCar& car) {
    const bool right = car.Side() == CarAttribute::Enemy;
    const ClawHazard* claw = ClawOn(right ? 1.0f : -1.0f);
    if (!claw) return std::numeric_limits<float>::infinity();
    const Span c = SpanOf(*claw->gameObject(), false);
    const Span s = SpanOf(*car.gameObject(), right);
    return right ? c.lo - s.hi : s.lo - c.hi;
}

struct Fight {
    int presses = 0;
    float playerRoom = std::numeric_limits<float>::infinity();
    float enemyRoom = std::numeric_limits<float>::infinity();
};

// Right answers `pace` seconds apart (or as soon after as the board takes
// one); a negative pace answers nothing. Runs until the battle is over.
Fight PlayAtPace(BattleRun& run, double pace, double limit) {
    Fight f;
    IslandBattleScene* scene = run.scene();
    double lastPress = -pace;
    const double until = Time::time() + limit;
    while (scene->battleState == BattleState::Underway && Time::time() < until) {
        f.playerRoom = std::min(f.playerRoom, RoomBeforeClaw(*run.player()));
        f.enemyRoom = std::min(f.enemyRoom, RoomBeforeClaw(*run.enemy()));
        if (pace >= 0.0 && run.quiz()->acceptingAnswers && Time::time() - lastPress >= pace && run.PressRight()) {
            lastPress = Time::time();
            ++f.presses;
            continue;
        }
        run.t.Frame();
    }
    return f;
}

bool Shown(const std::vector<Ref<GameObject>>& group) {
    return !group.empty() && std::all_of(group.begin(), group.end(), [](const Ref<GameObject>& g) {
               return g && g->activeSelf();
           });
}

// The loser's pips all went with the hits, every damage stage came up, and
// no claw took part.
void ExpectBeatenOnItsLifeBar(const BattleCar& loser) {
    EXPECT_EQ(loser.life, 0);
    EXPECT_EQ(loser.shownLife, 0);
    EXPECT_TRUE(Shown(loser.damageGroup1) && Shown(loser.damageGroup2) && Shown(loser.damageGroup3));
    for (float side : {-1.0f, 1.0f}) {
        EXPECT_FALSE(ClawOn(side)->grabbing);
        EXPECT_FALSE(ClawOn(side)->grabbedCar);
    }
}

// The room the cars keep from the claws: a battle does not end near one.
constexpr float kRoom = 1.5f;

// The enemy car is drawn by the seed: each case meets another car, and
// the cars and weapons differ in size and in how quickly their shells land.
TEST(IslandBattleEnd, RightAnswersAtAChildsPaceBeatTheOtherCarOnItsLifeBar) {
    struct Case {
        double pace;
        const char* car;
        std::uint32_t seed;
    };
    const Case cases[] = {{3.0, "machinecar_9", 3}, {3.0, "machinecar_13", 4}, {5.0, "machinecar_1", 1},
                          {5.0, "machinecar_17", 5}};
    for (const Case& c : cases) {
        test::TestEngineOptions options;
        options.seed = c.seed;
        options.frameTime = 1.0 / 30.0;
        BattleRun run(options);
        LogCapture log;
        ASSERT_TRUE(run.Start(2, 10, c.car));
        SCOPED_TRACE(testing::Message() << "an answer every " << c.pace << " s, " << c.car << " against "
                                        << run.scene()->enemyCarName);
        const Fight f = PlayAtPace(run, c.pace, 200.0);
        EXPECT_EQ(run.scene()->battleState, BattleState::Victory);
        // Ten points at one or two an attack: 1, 1, 2, 1, 1, 2, 1, 1.
        EXPECT_EQ(f.presses, 8);
        ExpectBeatenOnItsLifeBar(*run.enemy());
        EXPECT_GE(f.enemyRoom, kRoom);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

TEST(IslandBattleEnd, WithNoAnswerTheOtherCarBeatsThePlayersCarOnItsLifeBar) {
    test::TestEngineOptions options;
    options.frameTime = 1.0 / 30.0;
    options.seed = 2;
    BattleRun run(options);
    ASSERT_TRUE(run.Start(4, 10, "machinecar_5"));
    const Fight f = PlayAtPace(run, -1.0, 400.0);
    EXPECT_EQ(run.scene()->battleState, BattleState::Defeated);
    EXPECT_EQ(f.presses, 0);
    ExpectBeatenOnItsLifeBar(*run.player());
    EXPECT_GE(f.playerRoom, kRoom);
}

// An enemy whose life outlasts its ground: right answers at a child's pace
// push the fight on toward its side until the claw there takes it.
TEST(IslandBattleEnd, AFightThatDriftsFurtherThanItsLifeAllowsEndsAtTheClaw) {
    test::TestEngineOptions options;
    options.frameTime = 1.0 / 30.0;
    BattleRun run(options);
    ASSERT_TRUE(run.Start(2, 10));
    BattleCar* enemy = run.enemy();
    enemy->life = enemy->shownLife = 100;
    const Fight f = PlayAtPace(run, 3.0, 300.0);
    EXPECT_EQ(run.scene()->battleState, BattleState::Victory);
    EXPECT_GT(f.presses, 8);
    EXPECT_LT(f.enemyRoom, 0.05f);  // touching, within the physics' contact skin
    ClawHazard* right = ClawOn(1.0f);
    EXPECT_TRUE(right->grabbing);
    EXPECT_EQ(right->grabbedCar.Get(), enemy);
    EXPECT_FALSE(ClawOn(-1.0f)->grabbing);
    EXPECT_EQ(enemy->life, 0);
    EXPECT_EQ(enemy->shownLife, 0);
}

// Won or lost, at every screen shape: the beaten driver bails out where the
// child sees it, then drifts up and off the screen before the result panel
// comes up, so its parachute never hangs on the panel's edge.
TEST(IslandBattleEnd, TheBeatenDriversParachuteIsOffTheScreenBeforeTheResultPanelComesUp) {
    struct Case {
        bool win;
        int width, height;
    };
    const Case cases[] = {{false, 1024, 768}, {true, 1024, 768}, {false, 1280, 720}, {true, 2340, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.win ? "won" : "lost") << " at " << c.width << "x" << c.height);
        test::TestEngineOptions options;
        options.frameTime = 1.0 / 30.0;
        options.width = c.width;
        options.height = c.height;
        BattleRun run(options);
        ASSERT_TRUE(run.Start(3, 10, "machinecar_4"));
        IslandBattleScene* scene = run.scene();
        // The other car strikes every half second, unanswered.
        if (!c.win) run.enemy()->SetNPCAttacking(true, 0.5f);
        PlayAtPace(run, c.win ? 1.0 : -1.0, 200.0);
        ASSERT_EQ(scene->battleState, c.win ? BattleState::Victory : BattleState::Defeated);
        DriverDinosaur* beaten = (c.win ? scene->enemyDriver : scene->playerDriver).Get();
        ASSERT_TRUE(beaten);
        // Its feet, a unit and a half below where it hangs.
        const auto feetOnScreen = [&] {
            const glm::vec2 feet = test::ScreenOf(beaten->transform()->position() - glm::vec3(0.0f, 1.5f, 0.0f));
            return feet.y < static_cast<float>(c.height);
        };
        bool seen = false;
        while (!scene->resultPanel->activeInHierarchy() && Time::time() < 300.0) {
            seen = seen || (beaten->BailedOut() && feetOnScreen());
            run.t.Frame();
        }
        EXPECT_TRUE(seen) << "the bail-out is seen";
        ASSERT_TRUE(scene->resultPanel->activeInHierarchy());
        EXPECT_FALSE(feetOnScreen()) << "the parachute is off the top of the screen";
        run.t.Seconds(3.0);
        EXPECT_FALSE(feetOnScreen()) << "and stays there";
    }
}

}  // namespace
}  // namespace dm
