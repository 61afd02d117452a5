// The battle scene base and the island battle's start: the enemy car, the
// difficulty presets, the cars' loading with its fade, the start of the
// fight, the direct start's defaults, the result stage's figures and
// statistics, and the ways back to the map when a battle cannot start.
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TextMesh.h"
#include "game/app/SoundPlayer.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/SceneFader.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace dm {
namespace {

using test::BattleRun;

// An island battle scene on an object of its own, switched off so that its
// start routine never runs.
IslandBattleScene* BareScene() {
    SaveData::battlePlayerCar = "machinecar_1";
    auto* s = GameObject::Create("Battle")->AddComponent<IslandBattleScene>();
    s->SetEnabled(false);
    return s;
}

TEST(BattleScene, TheEnemyCarIsNeverThePlayersAndTheDifficultyLoadsItsPreset) {
    test::TestEngine t;
    IslandBattleScene* s = BareScene();
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        const std::string name = s->PickEnemyCarName("machinecar_7");
        EXPECT_NE(name, "machinecar_7");
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(s->PickEnemyCarName("").rfind("machinecar_", 0), 0u);

    struct Preset {
        Difficulty d;
        float interval, lo, hi;
    };
    for (const Preset& p : {Preset{Difficulty::High, 10, 5, 15}, Preset{Difficulty::Middle, 15, 5, 20},
                            Preset{Difficulty::Low, 20, 5, 30}, Preset{Difficulty::Low, 20, 5, 30}}) {
        s->CurrentDifficulty(p.d);
        EXPECT_EQ(s->CurrentDifficulty(), p.d);
        EXPECT_FLOAT_EQ(s->npcAttackInterval, p.interval);
        EXPECT_FLOAT_EQ(s->npcIntervalRange.x, p.lo);
        EXPECT_FLOAT_EQ(s->npcIntervalRange.y, p.hi);
    }
}

TEST(BattleScene, TheCarsLoadPlayerFirstFadeInOnceAndStartTheFight) {
    test::TestEngine t;
    IslandBattleScene* s = BareScene();
    s->CurrentDifficulty(Difficulty::Low);
    s->playerCarName = "machinecar_3";
    s->enemyCarName = "machinecar_12";
    SceneFader* fader = SceneFader::Instance();
    EXPECT_FLOAT_EQ(fader->fadeColor().a, 0.0f);
    s->LoadCars(s->playerCarName, s->enemyCarName, false);
    ASSERT_TRUE(s->playerCar && s->enemyCar);
    EXPECT_EQ(s->playerCar->gameObject()->name(), "machinecar_3(Clone)");
    EXPECT_EQ(s->enemyCar->gameObject()->name(), "machinecar_12(Clone)");
    EXPECT_FLOAT_EQ(fader->fadeColor().a, 1.0f);
    EXPECT_FLOAT_EQ(fader->fadeDirection(), -1.0f);
    t.Frames(20);
    EXPECT_FLOAT_EQ(fader->fadeColor().a, 0.0f);
    EXPECT_EQ(s->playerCar->Side(), CarAttribute::Player);
    EXPECT_EQ(s->enemyCar->gameObject()->tag(), "Enemy");
    EXPECT_FLOAT_EQ(s->enemyCar->transform()->position().x, 8.0f);
    EXPECT_EQ(s->enemyCar->life, 10);
    // Cars that are there already are taken as they stand: no fade.
    s->LoadCars("machinecar_4", "machinecar_5", false);
    EXPECT_FLOAT_EQ(fader->fadeColor().a, 0.0f);
    EXPECT_EQ(s->playerCar->gameObject()->name(), "machinecar_3(Clone)");

    s->answerCount = 3;
    s->rightAnswerCount = 2;
    s->lastAnswerRight = true;
    s->StartBattle();
    EXPECT_EQ(s->answerCount, 3);
    EXPECT_EQ(s->rightAnswerCount, 2);
    EXPECT_FALSE(s->lastAnswerRight);
    EXPECT_FLOAT_EQ(s->currentNpcInterval, 20.0f);
    EXPECT_TRUE(s->enemyCar->IsInvoking(BattleCar::kNpcAttacked));
    EXPECT_EQ(s->battleState, BattleState::Underway);
    EXPECT_FLOAT_EQ(s->questionStartTime, Time::time());
    s->playerCar->transform()->SetPosition({-4, 0.2f, 0});
    s->enemyCar->transform()->SetPosition({6, 0.2f, 0});
    EXPECT_FLOAT_EQ(s->BattleCenter().x, 1.0f);
    EXPECT_FLOAT_EQ(s->BattleCenter().y, 0.0f);
}

TEST(BattleScene, ADirectStartPlaysTheIslandsFirstBattleWithTheFirstCar) {
    BattleRun run;
    SaveData::battlePlayerCar.clear();
    // The level the map stored last (a box level) stays stored for the box levels.
    SaveData::BoxSceneTheme(2);
    SaveData::BoxThemeLevel(3);
    ASSERT_TRUE(run.t->scenes().LoadScene("pkscene_4"));
    run.RunUntil([&] { return run.player() != nullptr; }, 1.0);
    ASSERT_NE(run.scene(), nullptr);
    EXPECT_EQ(run.scene()->battleTheme, 4);
    EXPECT_EQ(run.scene()->battleLevel, 5);
    EXPECT_EQ(run.scene()->playerCarName, "machinecar_1");
    ASSERT_TRUE(run.WaitForAnswers());
    EXPECT_EQ(run.quiz()->levelKey, "4-5");
    EXPECT_EQ(SaveData::BoxSceneTheme(), 2);
    EXPECT_EQ(SaveData::BoxThemeLevel(), 3);
}

// A battle that cannot start goes back to the map with the reason in the
// log, instead of waiting for a car that never comes.
TEST(BattleScene, ABattleThatCannotStartSaysWhyAndGoesBackToTheMap) {
    struct Case {
        int level;
        const char* car;
        const char* why;
    };
    for (const Case& c : {Case{10, "machinecar_99", "could not be made"}, Case{10, "Battle/HitBurst", "has no BattleCar"},
                          Case{7, "machinecar_2", "is not a battle level"}}) {
        BattleRun run;
        LogCapture log;
        SaveData::BoxSceneTheme(2);
        SaveData::BoxThemeLevel(c.level);
        SaveData::battlePlayerCar = c.car;
        std::string requested;
        App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested = name; });
        ASSERT_TRUE(run.t->scenes().LoadScene("pkscene_2"));
        run.RunUntil([&] { return !requested.empty(); }, 2.0);
        EXPECT_EQ(requested, "selectlevel") << c.car;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.why)) << c.car;
        EXPECT_TRUE(run.scene() == nullptr || run.scene()->startFailed());
        EXPECT_EQ(FindObjectOfType<BattleCar>(), nullptr) << c.car;
        run.RunUntil([&] { return run.ActiveScene("selectlevel"); }, 6.0);
        EXPECT_TRUE(run.ActiveScene("selectlevel")) << c.car;
    }
}

TEST(BattleScene, TheResultFiguresFollowTheAccuracy) {
    struct Case {
        int right, all;
        BattleState result;
        int accuracy, score, stars;
        const char* clip;
    };
    const Case cases[] = {
        {7, 9, BattleState::Victory, 78, 91, 3, "huanhu"},  {1, 8, BattleState::Victory, 12, 65, 2, "kaixin"},
        {3, 8, BattleState::Defeated, 38, 65, 1, "weiqu"},  {1, 2, BattleState::Victory, 50, 80, 3, "huanhu"},
        {1, 2, BattleState::Defeated, 50, 70, 2, "shangxin2"}, {49, 100, BattleState::Victory, 49, 80, 2, "kaixin"},
        {49, 100, BattleState::Defeated, 49, 70, 1, "weiqu"}, {0, 0, BattleState::Defeated, 0, 50, 1, "weiqu"},
        {5, 5, BattleState::Victory, 100, 100, 3, "huanhu"},
    };
    for (const Case& c : cases) {
        const int accuracy = IslandBattleScene::Accuracy(c.right, c.all);
        EXPECT_EQ(accuracy, c.accuracy) << c.right << "/" << c.all;
        EXPECT_EQ(IslandBattleScene::Score(c.result, accuracy), c.score) << c.right << "/" << c.all;
        EXPECT_EQ(IslandBattleScene::StarCount(c.result, accuracy), c.stars) << c.right << "/" << c.all;
        EXPECT_STREQ(IslandBattleScene::DinosaurClip(c.result, accuracy), c.clip) << c.right << "/" << c.all;
    }
    EXPECT_EQ(IslandBattleScene::DurationText(125.7f), "2m5s");
    EXPECT_EQ(IslandBattleScene::DurationText(59.9f), "0m59s");
    EXPECT_EQ(IslandBattleScene::DurationText(60.0f), "1m0s");
}

// Island 2, level 7 as the store says by the result (a box level: the
// statistics go to the battle after it, 10, a key the game keeps), 5 answers
// of which 4 right: the totals start from a fresh store and the same level
// again adds to them.
TEST(BattleScene, TheResultStageAddsTheBattleToTheIslandsStatistics) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 10));
    IslandBattleScene* s = run.scene();
    SaveData::BoxThemeLevel(7);
    for (int round = 1; round <= 2; ++round) {
        s->battleState = BattleState::Underway;
        s->answerCount = 5;
        s->rightAnswerCount = 4;
        run.enemy()->StartRoutine(s->BattleResult(BattleState::Victory));
        EXPECT_EQ(s->battleState, BattleState::Victory);
        EXPECT_FALSE(run.enemy()->IsInvoking(BattleCar::kNpcAttacked));
        run.t.Seconds(0.6);
        auto& store = PreferenceStore::Shared();
        EXPECT_EQ(store.GetInt("BasicAllTopicCount2", 0), 5 * round);
        EXPECT_EQ(store.GetInt("BasicRightTopicCount2", 0), 4 * round);
        EXPECT_EQ(store.GetInt("BasicDetailAllTopicCount2-10", 0), 5 * round);
        EXPECT_EQ(store.GetInt("BasicDetailRightTopicCount2-10", 0), 4 * round);
        EXPECT_FALSE(store.HasKey("BasicDetailAllTopicCount2-7"));
        EXPECT_EQ(store.GetInt("BasicBoolIsPlay2", 0), 1);
        run.t.Seconds(5.0);
        EXPECT_TRUE(s->leaveArmed);
        EXPECT_EQ(s->accuracyText->text(), "80%");
        EXPECT_EQ(s->scoreText->text(), "92");
        s->CancelInvoke(BattleScene::kLeaveBattle);
        s->leaveArmed = false;
    }
    // The music turns down under the result.
    EXPECT_NEAR(s->musicPlayer->PlayClip()->volume(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace dm
