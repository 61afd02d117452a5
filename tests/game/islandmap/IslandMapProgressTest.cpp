// The island map's progress cannot be lost: the walk's whole outcome is in
// the store before a step is seen, whenever the child leaves; a store left
// stuck on a battle by an older build opens the island again; a kill at any
// write of the walk's group keeps all of it or none. Played through the
// input layer only (a finger on the nodes, the back key).
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/islandmap/IslandMapKit.h"
#include "tests/game/support/KillAtWrite.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

using test::MapKit;

bool InScene(test::TestEngine& t, const std::string& name) { return t->scenes().GetActiveScene().name == name; }

void BackKey(test::TestEngine& t) {
    Input::QueueKey(KeyCode::Escape, true);
    t.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    t.Frame();
}

// What a box level leaves behind when the child finishes level `level` of
// island `theme`, the highest reached: the map walks on when it next opens.
void FinishedBoxLevel(int theme, int level) {
    SaveData::EnterGameNum(2);
    SaveData::BoxSceneTheme(theme);
    SaveData::BoxThemeLevel(level);
    SaveData::SetAddMaxThemeLevel(theme, true);
}

// Opens the map, waits for every walk to end and checks that exactly levels
// 1..open take a tap.
void OpenMapAndCheck(test::TestEngine& t, int theme, int open) {
    MapKit map(t);
    map.Load();
    t.Seconds(4.5);
    for (int level = 1; level <= 15; ++level)
        EXPECT_EQ(map.button(theme, level)->clickable, level <= open) << "island " << theme << " level " << level;
}

// The child leaves the map at ten moments of a walk from level 4 onto the
// battle at 5 (and on to 6), and from 9 onto 10 (and on to 11): by the back
// key or by a tap on an open node. The level after the battle is stored
// whatever the moment, and the island goes on from there.
TEST(IslandMapProgress, LeavingAtAnyMomentOfAWalkOntoABattleKeepsTheLevelAfterIt) {
    const double moments[] = {0.0, 0.25, 0.5, 1.0, 1.5, 2.0, 2.3, 2.8, 3.5, 3.95};
    for (const int from : {4, 9}) {
        for (int m = 0; m < 10; ++m) {
            const bool byKey = m % 2 == 0;
            SCOPED_TRACE("walk from " + std::to_string(from) + ", left at " + std::to_string(moments[m]) + " s by " +
                         (byKey ? "the back key" : "a tap on level 3"));
            test::TestEngine t;
            RenderSystem::Ensure();
            LogCapture log;
            SaveData::SetMaxBoxThemeLevel(2, from);
            FinishedBoxLevel(2, from);
            MapKit map(t);
            map.Load();
            t.Seconds(moments[m]);
            std::string requested;
            App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested = name; });
            if (byKey)
                BackKey(t);
            else
                map.Tap(map.NodePoint(2, 3));
            EXPECT_EQ(requested, byKey ? "selectgame" : "boxlevel_2");
            t.Seconds(3.0);
            EXPECT_FALSE(InScene(t, "selectlevel"));
            EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(2), from + 2);
            EXPECT_FALSE(SaveData::GetAddMaxThemeLevel(2));

            // Back on the map the battle and the level after it are open;
            // finishing that level opens the next one.
            OpenMapAndCheck(t, 2, from + 2);
            FinishedBoxLevel(2, from + 2);
            OpenMapAndCheck(t, 2, from + 3);
            EXPECT_EQ(log.ErrorCount(), 0);
        }
    }
}

// A store an older build left stuck: the highest level on a battle, its
// flag cleared, so nothing would ever open the level after it. The map
// opens it, and the island can be finished.
TEST(IslandMapProgress, AStoreStuckOnABattleOpensTheIslandAgainAndItCanBeFinished) {
    for (const int stuck : {5, 10}) {
        SCOPED_TRACE(stuck);
        test::TestEngine t;
        RenderSystem::Ensure();
        SaveData::EnterGameNum(2);
        SaveData::BoxSceneTheme(3);
        SaveData::BoxThemeLevel(stuck - 1);
        SaveData::SetMaxBoxThemeLevel(3, stuck);
        SaveData::SetAddMaxThemeLevel(3, false);
        OpenMapAndCheck(t, 3, stuck + 1);
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(3), stuck + 1);
        // Every box level after it, finished in turn, opens the next; the
        // battles on the way are passed.
        int open = stuck + 1;
        while (open < 15) {
            FinishedBoxLevel(3, open);
            const int next = SaveData::IsBattleLevel(open + 1) && open + 1 < 15 ? open + 2 : open + 1;
            OpenMapAndCheck(t, 3, next);
            open = next;
        }
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(3), 15);
        // The last level needs no repair: a store that holds 15 stays.
        OpenMapAndCheck(t, 3, 15);
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(3), 15);
    }
}

// The box level's end and the map's walk: a kill at any write of the walk's
// store group leaves the level just won waiting to be walked (the flag set,
// the old highest level) or the walk's whole outcome, never the flag cleared
// without the new level.
TEST(IslandMapProgress, AKillAtAnyWriteOfTheWalkKeepsAllOfItOrNone) {
    for (const int from : {1, 4}) {
        SCOPED_TRACE(from);
        const int to = from == 4 ? 6 : 2;
        const auto seed = [from](test::TestEngine&) {
            SaveData::SetMaxBoxThemeLevel(1, from);
            FinishedBoxLevel(1, from);
        };
        const auto play = [](test::TestEngine& t) {
            MapKit map(t);
            map.Load();
            t.Seconds(0.5);
        };
        int kills = 0;
        for (int k = 1; auto store = test::KilledAt(k, seed, play); ++k, ++kills) {
            SCOPED_TRACE("killed at write " + std::to_string(k));
            ASSERT_TRUE(store->opened());
            const bool before = store->Int("AddMaxThemeLevel1") == 1 && store->Int("MaxBoxThemeLevel1") == from;
            const bool after = store->Int("AddMaxThemeLevel1") == 0 && store->Int("MaxBoxThemeLevel1") == to;
            EXPECT_TRUE(before || after) << "flag " << store->Int("AddMaxThemeLevel1") << ", highest level "
                                         << store->Int("MaxBoxThemeLevel1");
            ASSERT_LT(k, 200) << "the walk never ended";
        }
        EXPECT_GT(kills, 0) << "the walk wrote nothing";
        ASSERT_TRUE(test::lastFinished() && test::lastFinished()->opened());
        EXPECT_EQ(test::lastFinished()->Int("AddMaxThemeLevel1"), 0);
        EXPECT_EQ(test::lastFinished()->Int("MaxBoxThemeLevel1"), to);
        test::lastFinished().reset();
    }
}

}  // namespace
}  // namespace dm
