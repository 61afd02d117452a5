// What belongs to one moment of play reaches the store together: the game
// is killed at each write to the store's file while a battle's result, an
// arena match's end, the tutorial's end and the garage's grant are stored,
// and the file holds all of the moment or none of it, and the whole of it
// once the moment has passed. (The map's walk: IslandMapProgressTest.)
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/battle/BattleCar.h"
#include "game/battle/IslandBattleScene.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/game/support/KillAtWrite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dm {
namespace {

using Check = std::function<bool(const test::KilledStore&)>;
using Step = std::function<void(test::TestEngine&)>;

// Kills the child at each write `play` makes until one run ends unkilled;
// every killed store is `before` or `after`, the finished one `after`.
void EachKillKeepsAllOrNone(const Step& seed, const Step& play, const Check& before, const Check& after) {
    int kills = 0;
    for (int k = 1; auto store = test::KilledAt(k, seed, play); ++k, ++kills) {
        ASSERT_TRUE(store->opened());
        EXPECT_TRUE(before(*store) || after(*store)) << "killed at write " << k << ": half of the moment is stored";
        ASSERT_LT(k, 400) << "the moment never ended";
    }
    EXPECT_GT(kills, 0) << "nothing was written";
    ASSERT_TRUE(test::lastFinished() && test::lastFinished()->opened());
    EXPECT_TRUE(after(*test::lastFinished())) << "the finished moment is not all stored";
    test::lastFinished().reset();
}

template <typename T>
T* Find() {
    return FindObjectOfType<T>();
}

// Loads `scene` and runs until `ready` holds (at most two seconds).
void LoadUntil(test::TestEngine& t, const std::string& scene, const std::function<bool()>& ready) {
    t->scenes().LoadScene(scene);
    for (int i = 0; i < 120 && !ready(); ++i) t.Frame();
}

TEST(ProgressGroups, ABattlesResultIsStoredWhole) {
    const auto seed = [](test::TestEngine& t) {
        SaveData::SetBasicAllTopicCount(1, 10);
        SaveData::SetBasicRightTopicCount(1, 7);
        SaveData::SetBasicDetailAllTopicCount("1-5", 10);
        SaveData::SetBasicDetailRightTopicCount("1-5", 7);
        SaveData::SetBasicBoolIsPlay(1, false);
        SaveData::BoxSceneTheme(1);
        SaveData::BoxThemeLevel(5);
        SaveData::battlePlayerCar = "machinecar_1";
        LoadUntil(t, "pkscene_1", [] {
            auto* s = Find<IslandBattleScene>();
            return s && s->playerCar && s->playerCar->opponent;
        });
    };
    const auto play = [](test::TestEngine& t) {
        IslandBattleScene* s = Find<IslandBattleScene>();
        if (!s) return;
        s->answerCount = 4;
        s->rightAnswerCount = 3;
        s->StartRoutine(s->BattleResult(BattleState::Victory));
        t.Seconds(2.0);
    };
    const auto figures = [](int all, int right, int played) {
        return [=](const test::KilledStore& s) {
            return s.Int("BasicAllTopicCount1") == all && s.Int("BasicRightTopicCount1") == right &&
                   s.Int("BasicDetailAllTopicCount1-5") == all && s.Int("BasicDetailRightTopicCount1-5") == right &&
                   s.Int("BasicBoolIsPlay1") == played;
        };
    };
    EachKillKeepsAllOrNone(seed, play, figures(10, 7, 0), figures(14, 10, 1));
}

TEST(ProgressGroups, AnArenaMatchsStatisticsAreStoredWhole) {
    const auto seed = [](test::TestEngine& t) {
        SaveData::FreedomPKNumber(2);
        SaveData::FreedomAllTopicCount(10);
        SaveData::FreedomRightTopicCount(5);
        SaveData::FreedomAllAccuracy(50);
        SaveData::FreedomPlayerMachineName("machinecar_7");
        LoadUntil(t, "pkscenefreedom_1", [] {
            auto* s = Find<ArenaBattleScene>();
            return s && s->playerCar && s->playerCar->opponent;
        });
    };
    const auto play = [](test::TestEngine& t) {
        ArenaBattleScene* s = Find<ArenaBattleScene>();
        if (!s) return;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 600 && s->battleState != BattleState::Underway; ++i) t.Frame();
            if (round == 2) {
                s->answerCount = 8;
                s->rightAnswerCount = 5;
            }
            s->EndRound(true);
        }
        // The statistics are stored 3.5 s after the last round.
        t.Seconds(4.5);
    };
    const Check before = [](const test::KilledStore& s) {
        return s.Int("FreedomPKNumber") == 2 && s.Int("FreedomAllTopicCount") == 10 &&
               s.Int("FreedomRightTopicCount") == 5 && s.Int("FreedomAllAccuracy") == 50 &&
               !s.store.HasKey("FreedomOnceAccuracy3");
    };
    // 10 of 18 is 56 %; the match's 5 of 8 is 62 % (halves to even).
    const Check after = [](const test::KilledStore& s) {
        return s.Int("FreedomPKNumber") == 3 && s.Int("FreedomAllTopicCount") == 18 &&
               s.Int("FreedomRightTopicCount") == 10 && s.Int("FreedomAllAccuracy") == 56 &&
               s.Int("FreedomOnceAccuracy3") == 62;
    };
    EachKillKeepsAllOrNone(seed, play, before, after);
}

TEST(ProgressGroups, TheTutorialCountsAsDoneOnlyWithItsCarGranted) {
    const auto seed = [](test::TestEngine& t) {
        LoadUntil(t, "teach", [] { return Find<TutorialDirector>() != nullptr; });
    };
    const auto play = [](test::TestEngine& t) {
        TutorialDirector* d = Find<TutorialDirector>();
        if (!d) return;
        d->StartRoutine(d->OpenGiftBox());
        t.Seconds(0.5);
    };
    const Check before = [](const test::KilledStore& s) {
        return s.Int("EnterGameNum", 0) == 0 && s.Int("MachineLock15", 0) == 0 &&
               !s.store.HasKey("FreedomPlayerMachineName");
    };
    const Check after = [](const test::KilledStore& s) {
        return s.Int("EnterGameNum") == 1 && s.Int("MachineLock15") == 1 &&
               s.store.GetString("FreedomPlayerMachineName") == MachineCarName(15);
    };
    EachKillKeepsAllOrNone(seed, play, before, after);
}

TEST(ProgressGroups, TheGaragesFourteenBaseCarsAreGrantedTogether) {
    const auto seed = [](test::TestEngine&) {};
    const auto play = [](test::TestEngine& t) { LoadUntil(t, "carport", [] { return false; }); };
    const Check locked = [](const test::KilledStore& s) {
        for (int car = 1; car <= 14; ++car)
            if (s.Int("MachineLock" + std::to_string(car), 0) != 0) return false;
        return true;
    };
    // Granted (1); the garage then unveils them one by one (2).
    const Check unlocked = [](const test::KilledStore& s) {
        for (int car = 1; car <= 14; ++car)
            if (s.Int("MachineLock" + std::to_string(car), 0) < 1) return false;
        return true;
    };
    EachKillKeepsAllOrNone(seed, play, locked, unlocked);
}

}  // namespace
}  // namespace dm
