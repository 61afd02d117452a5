// Progress survives the game being killed while it stores it. Each test
// plays one stretch of the game that stores progress (a box level's end and
// the map's walk, a battle's result, an arena match's end with its spare
// part and gift box, the tutorial's end, the garage's unveiling) in a child
// process, killed (SIGKILL) at a write chosen at random (fixed seeds) among
// all the writes the stretch makes. After each kill the store's file passes
// SQLite's integrity check, holds one of the states the stretch passes
// through (a group of writes that belong together is all there or not at
// all) and none from before what the child had already seen stored, and
// the game starts on it and plays.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/arena/SparePartReward.h"
#include "game/battle/BattleCar.h"
#include "game/battle/IslandBattleScene.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/game/support/KillAtWrite.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace dm {
namespace {

using Step = std::function<void(test::TestEngine&)>;
// The stored values of the keys a stretch of play writes, each as text: an
// int as its digits, a string in quotes, a missing key as "-".
using State = std::map<std::string, std::string>;

std::string Stored(const PreferenceStore& store, const std::string& key) {
    if (!store.HasKey(key)) return "-";
    const std::string text = store.GetString(key, "\x01");
    if (text != "\x01") return '"' + text + '"';
    return std::to_string(store.GetInt(key, 0));
}

State Snapshot(const PreferenceStore& store, const State& keys) {
    State s;
    for (const auto& [key, value] : keys) s[key] = Stored(store, key);
    return s;
}

std::string Describe(const State& s) {
    std::string text;
    for (const auto& [key, value] : s) text += key + "=" + value + " ";
    return text;
}

// What the child tells the parent, in memory both share: its data folder,
// the last state of play it saw stored (at a frame's end every write is in
// the file) and, when it ran to the end, how many writes it made.
struct ChildReport {
    int seen;
    int writes;
    char dir[1024];
};

ChildReport* SharedReport() {
    static ChildReport* shared = [] {
        void* p = mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : static_cast<ChildReport*>(p);
    }();
    return shared;
}
// Only once SurvivesKills has seen that the shared memory exists.
ChildReport& Report() { return *SharedReport(); }

// A stretch of play: how the child gets ready, what it plays (stepping
// frames with WatchFor or WatchUntil, so that what is stored is watched),
// the states the store passes through in order (the first one is where the
// ready child stands) and the scene the game goes on to.
struct Stretch {
    Step seed;
    Step play;
    std::vector<State> states;
    std::string nextScene;
};

// The stretch the child plays, seen by WatchFor.
const Stretch* playing = nullptr;

// After each frame, the latest state of the stretch the store holds.
void Watch() {
    const PreferenceStore& store = PreferenceStore::Shared();
    const auto& states = playing->states;
    const State now = Snapshot(store, states.front());
    for (int j = static_cast<int>(states.size()) - 1; j > Report().seen; --j) {
        if (now == states[static_cast<std::size_t>(j)]) {
            Report().seen = j;
            return;
        }
    }
}

void WatchFor(test::TestEngine& t, double seconds) {
    const double until = t->time().unscaledTime + seconds;
    while (t->time().unscaledTime < until) {
        t.Frame();
        Watch();
    }
}

template <typename F>
void WatchUntil(test::TestEngine& t, F done, double seconds) {
    const double until = t->time().unscaledTime + seconds;
    while (!done() && t->time().unscaledTime < until) {
        t.Frame();
        Watch();
    }
}

// The states that `changes` make one after the other from `first`.
std::vector<State> Through(const State& first, const std::vector<State>& changes) {
    std::vector<State> states{first};
    for (const State& change : changes) {
        State next = states.back();
        for (const auto& [key, value] : change) next[key] = value;
        states.push_back(next);
    }
    return states;
}

// The child's side: the stretch's own steps, with its report.
std::unique_ptr<test::KilledStore> PlayKilledAt(int k, const Stretch& stretch) {
    ChildReport& report = Report();
    report = {};
    report.seen = -1;
    playing = &stretch;
    const auto seed = [&stretch](test::TestEngine& t) {
        ChildReport& r = Report();
        std::strncpy(r.dir, t.dataDir().c_str(), sizeof(r.dir) - 1);
        stretch.seed(t);
        if (Snapshot(PreferenceStore::Shared(), stretch.states.front()) == stretch.states.front()) r.seen = 0;
    };
    const auto play = [&stretch](test::TestEngine& t) {
        if (Report().seen != 0) return;  // not ready: the parent says so
        const int armed = test::killvfs::writesLeft;
        stretch.play(t);
        Report().writes = armed - test::killvfs::writesLeft;
    };
    return test::KilledAt(k, seed, play);
}

std::string IntegrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        char* error = nullptr;
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, &error);
        if (error) result += error;
        sqlite3_free(error);
    } else {
        result = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return result;
}

// The game started on the killed store: it reads what the file holds and
// plays the next scene for a second without an error.
void PlaysOn(const std::string& dir, const Stretch& stretch, const State& stored) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    PreferenceStore::OpenShared(dir);
    EXPECT_EQ(Snapshot(PreferenceStore::Shared(), stored), stored) << "the game reads another store";
    EXPECT_TRUE(t->scenes().LoadScene(stretch.nextScene));
    t.Seconds(1.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, stretch.nextScene);
    EXPECT_EQ(log.ErrorCount(), 0) << (log.ErrorCount() ? log.Entries().back().message : "");
    PreferenceStore::Shared().Close();
}

// Plays the stretch once to the end, to count its writes, then `kills`
// times, each killed at a write drawn with `seed`.
void SurvivesKills(const Stretch& stretch, int kills, std::uint32_t seed) {
    ASSERT_NE(SharedReport(), nullptr) << "no memory to share with the child";
    const int all = 1 << 30;
    ASSERT_EQ(PlayKilledAt(all, stretch), nullptr) << "the stretch made a billion writes";
    ASSERT_EQ(Report().seen, static_cast<int>(stretch.states.size()) - 1)
        << "the stretch stopped at state " << Report().seen << " of " << stretch.states.size() - 1;
    ASSERT_TRUE(test::lastFinished() && test::lastFinished()->opened());
    EXPECT_EQ(Snapshot(test::lastFinished()->store, stretch.states.front()), stretch.states.back());
    test::lastFinished().reset();
    const int writes = Report().writes;
    ASSERT_GT(writes, 0);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(1, writes);
    int killed = 0;
    for (int n = 0; n < kills; ++n) {
        const int k = pick(random);
        SCOPED_TRACE("killed at write " + std::to_string(k) + " of " + std::to_string(writes));
        auto store = PlayKilledAt(k, stretch);
        if (!store) {
            // The stretch ended first: its writes may vary by one or two.
            ASSERT_TRUE(test::lastFinished());
            EXPECT_EQ(Snapshot(test::lastFinished()->store, stretch.states.front()), stretch.states.back());
            test::lastFinished().reset();
            continue;
        }
        ++killed;
        ASSERT_TRUE(store->opened());
        const std::string dir = Report().dir;
        EXPECT_EQ(IntegrityCheck(dir + "/prefs.sqlite3"), "ok");
        const State stored = Snapshot(store->store, stretch.states.front());
        const int seen = Report().seen;
        ASSERT_GE(seen, 0);
        bool known = false;
        for (std::size_t j = static_cast<std::size_t>(seen); j < stretch.states.size(); ++j)
            known = known || stored == stretch.states[j];
        EXPECT_TRUE(known) << "the store holds " << Describe(stored) << "\nafter state " << seen << " was stored: "
                           << Describe(stretch.states[static_cast<std::size_t>(seen)]);
        PlaysOn(dir, stretch, stored);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GE(killed, kills * 9 / 10) << "most stretches ended before their kill";
}

template <typename T>
T* Find() {
    return FindObjectOfType<T>();
}

// Loads `scene` and runs until `ready` holds (at most five seconds).
void LoadUntil(test::TestEngine& t, const std::string& scene, const std::function<bool()>& ready) {
    t->scenes().LoadScene(scene);
    for (int i = 0; i < 300 && !ready(); ++i) t.Frame();
}

// The last question of level 4 of the first island answered: the level
// marks the island's next level due, and the map walks on past the battle
// at 5 to level 6.
TEST(Durability, KillsAtABoxLevelsEndAndTheMapsWalk) {
    Stretch s;
    s.seed = [](test::TestEngine& t) {
        SaveData::EnterGameNum(2);
        SaveData::SetMaxBoxThemeLevel(1, 4);
        SaveData::SetAddMaxThemeLevel(1, false);
        SaveData::BoxSceneTheme(1);
        SaveData::BoxThemeLevel(4);
        LoadUntil(t, "boxlevel_1", [] {
            auto* c = Find<BoxLevelController>();
            return c && c->inputReady;
        });
    };
    s.play = [](test::TestEngine& t) {
        BoxLevelController* c = Find<BoxLevelController>();
        if (!c) return;
        c->questionIndex = BoxLevelController::kQuestionCount;
        c->StartRoutine(c->AdvanceQuestion());
        WatchUntil(t, [&t] { return t->scenes().GetActiveScene().name != "boxlevel_1"; }, 4.0);
        // The machine assembly's next button leads to the map.
        t->scenes().LoadScene("selectlevel");
        WatchFor(t, 1.0);
    };
    s.states = Through({{"AddMaxThemeLevel1", "0"}, {"MaxBoxThemeLevel1", "4"}},
                       {{{"AddMaxThemeLevel1", "1"}}, {{"AddMaxThemeLevel1", "0"}, {"MaxBoxThemeLevel1", "6"}}});
    s.nextScene = "selectlevel";
    SurvivesKills(s, 45, 2901);
}

TEST(Durability, KillsAtABattlesResult) {
    Stretch s;
    s.seed = [](test::TestEngine& t) {
        SaveData::SetBasicAllTopicCount(2, 10);
        SaveData::SetBasicRightTopicCount(2, 7);
        SaveData::SetBasicDetailAllTopicCount("2-10", 10);
        SaveData::SetBasicDetailRightTopicCount("2-10", 7);
        SaveData::SetBasicBoolIsPlay(2, false);
        SaveData::BoxSceneTheme(2);
        SaveData::BoxThemeLevel(10);
        SaveData::battlePlayerCar = "machinecar_3";
        LoadUntil(t, "pkscene_2", [] {
            auto* b = Find<IslandBattleScene>();
            return b && b->playerCar && b->playerCar->opponent;
        });
    };
    s.play = [](test::TestEngine& t) {
        IslandBattleScene* b = Find<IslandBattleScene>();
        if (!b) return;
        b->answerCount = 6;
        b->rightAnswerCount = 5;
        b->StartRoutine(b->BattleResult(BattleState::Victory));
        WatchFor(t, 2.0);
    };
    const auto figures = [](int all, int right, int played) {
        return State{{"BasicAllTopicCount2", std::to_string(all)},
                     {"BasicRightTopicCount2", std::to_string(right)},
                     {"BasicDetailAllTopicCount2-10", std::to_string(all)},
                     {"BasicDetailRightTopicCount2-10", std::to_string(right)},
                     {"BasicBoolIsPlay2", std::to_string(played)}};
    };
    s.states = {figures(10, 7, 0), figures(16, 12, 1)};
    s.nextScene = "selectlevel";
    SurvivesKills(s, 40, 2902);
}

// Three rounds won: the first round's part fills car 18's bar, the match's
// statistics are stored, and the gift box that falls is opened by a tap
// where it lands, which earns the car.
TEST(Durability, KillsAtAnArenaMatchsEndItsSparePartAndGiftBox) {
    Stretch s;
    s.seed = [](test::TestEngine& t) {
        SaveData::SetMachineLock(16, 1);
        SaveData::SetMachineLock(17, 1);
        SaveData::SetMachineLock(18, 0);
        SaveData::SetMachinePartNumber(18, 19);
        SaveData::FreedomPKNumber(4);
        SaveData::FreedomAllTopicCount(20);
        SaveData::FreedomRightTopicCount(10);
        SaveData::FreedomAllAccuracy(50);
        SaveData::FreedomPlayerMachineName("machinecar_7");
        LoadUntil(t, "pkscenefreedom_2", [] {
            auto* a = Find<ArenaBattleScene>();
            return a && a->playerCar && a->playerCar->opponent;
        });
    };
    s.play = [](test::TestEngine& t) {
        ArenaBattleScene* a = Find<ArenaBattleScene>();
        if (!a) return;
        for (int round = 0; round < 3; ++round) {
            WatchUntil(t, [a] { return a->battleState == BattleState::Underway; }, 10.0);
            if (round == 2) {
                a->answerCount = 10;
                a->rightAnswerCount = 9;
            }
            a->EndRound(true);
        }
        SparePartReward* reward = Find<SparePartReward>();
        if (!reward) return;
        WatchUntil(t, [reward] { return reward->canOpenBox; }, 15.0);
        if (GameObject* box = reward->giftBox.Get()) test::Tap(t, test::ScreenOf(box->transform()));
        WatchFor(t, 1.0);
    };
    // 19 of 30 is 63 %; the match's 9 of 10 is 90 %.
    s.states = Through({{"MachinePartNumber18", "19"},
                        {"MachineLock18", "0"},
                        {"FreedomPKNumber", "4"},
                        {"FreedomAllTopicCount", "20"},
                        {"FreedomRightTopicCount", "10"},
                        {"FreedomAllAccuracy", "50"},
                        {"FreedomOnceAccuracy5", "-"}},
                       {{{"MachinePartNumber18", "20"}},
                        {{"FreedomPKNumber", "5"},
                         {"FreedomAllTopicCount", "30"},
                         {"FreedomRightTopicCount", "19"},
                         {"FreedomAllAccuracy", "63"},
                         {"FreedomOnceAccuracy5", "90"}},
                        {{"MachineLock18", "1"}}});
    s.nextScene = "selectmachine";
    SurvivesKills(s, 25, 2903);
}

TEST(Durability, KillsAtTheTutorialsEnd) {
    Stretch s;
    s.seed = [](test::TestEngine& t) {
        LoadUntil(t, "teach", [] { return Find<TutorialDirector>() != nullptr; });
    };
    s.play = [](test::TestEngine& t) {
        TutorialDirector* d = Find<TutorialDirector>();
        if (!d) return;
        d->StartRoutine(d->OpenGiftBox());
        WatchFor(t, 0.5);
    };
    s.states = Through({{"EnterGameNum", "-"}, {"MachineLock15", "-"}, {"FreedomPlayerMachineName", "-"}},
                       {{{"EnterGameNum", "1"},
                         {"MachineLock15", "1"},
                         {"FreedomPlayerMachineName", '"' + MachineCarName(15) + '"'}}});
    s.nextScene = "selectgame";
    SurvivesKills(s, 60, 2904);
}

// A first visit to the garage: the fourteen base cars are granted together,
// then unveiled one by one.
TEST(Durability, KillsAtTheGaragesGrantAndUnveiling) {
    Stretch s;
    s.seed = [](test::TestEngine&) {};
    s.play = [](test::TestEngine& t) {
        t->scenes().LoadScene("carport");
        WatchFor(t, 7.0);
    };
    State locked;
    State granted;
    for (int car = 1; car <= 14; ++car) {
        locked["MachineLock" + std::to_string(car)] = "-";
        granted["MachineLock" + std::to_string(car)] = "1";
    }
    std::vector<State> changes{granted};
    for (int car = 1; car <= 14; ++car) changes.push_back({{"MachineLock" + std::to_string(car), "2"}});
    s.states = Through(locked, changes);
    s.nextScene = "carport";
    SurvivesKills(s, 35, 2905);
}

}  // namespace
}  // namespace dm
