// The pieces of the island map on their own: a node's bounce, the level
// button's stores and loads, and the map opened on stored values that no
// level could have left behind.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/islandmap/IslandMapKit.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

using test::MapKit;
using test::Near;

struct BounceRig {
    test::TestEngine t;
    GameObject* node = GameObject::Create("Node");
    GameObject* face = GameObject::Create("Face");
    GameObject* host = GameObject::Create("Island");
    LevelNodeBounce* bounce = nullptr;

    BounceRig() {
        face->transform()->SetParent(node->transform(), false);
        bounce = node->AddComponent<LevelNodeBounce>();
        bounce->bounceTarget = Ref<GameObject>(face);
        bounce->pressSounds = {"button_click"};
        t.Frame();
    }
    glm::vec3 scale() const { return face->transform()->localScale(); }
};

TEST(LevelNodeBounce, OneBounceAtATimeSquashesFirstAndRestsAfterHalfASecond) {
    BounceRig rig;
    auto* island = rig.host->AddComponent<Behaviour>();
    island->StartRoutine(rig.bounce->Bounce());
    island->StartRoutine(rig.bounce->Bounce());  // the same frame: ends at once
    EXPECT_FALSE(rig.bounce->canBounce());
    rig.t.Seconds(0.1);
    EXPECT_GT(rig.scale().x, 1.05f) << "wide and low first";
    EXPECT_LT(rig.scale().y, 0.95f);
    rig.t.Seconds(0.1);
    EXPECT_LT(rig.scale().x, 1.0f) << "then narrow and tall";
    rig.t.Seconds(0.3);
    EXPECT_TRUE(rig.bounce->canBounce());
    EXPECT_TRUE(Near(rig.scale(), LevelNodeBounce::kRestScale, 1e-4f));
    // One bounce only: nothing moves after the first has ended.
    rig.t.Seconds(0.2);
    EXPECT_TRUE(Near(rig.scale(), LevelNodeBounce::kRestScale, 1e-4f));
}

TEST(LevelNodeBounce, APressBouncesAndSoundsOnlyWhenTheNodeIsAtRest) {
    BounceRig rig;
    rig.bounce->HandlePress(false);
    EXPECT_TRUE(rig.bounce->canBounce());
    EXPECT_EQ(MapKit::Playing("button_click"), 0);
    rig.bounce->HandlePress(true);
    EXPECT_FALSE(rig.bounce->canBounce());
    EXPECT_EQ(MapKit::Playing("button_click"), 1);
    rig.t.Frame();
    rig.bounce->HandlePress(true);  // during the bounce
    EXPECT_EQ(MapKit::Playing("button_click"), 1);
}

// The island that runs its nodes' bounces can be switched off half-way (it
// slides out of view); the node must not stay squashed and dead for good.
TEST(LevelNodeBounce, ABounceCutShortLeavesTheNodeAtRestAndReadyToBounceAgain) {
    BounceRig rig;
    auto* island = rig.host->AddComponent<Behaviour>();
    island->StartRoutine(rig.bounce->Bounce());
    rig.t.Seconds(0.15);
    ASSERT_FALSE(rig.bounce->canBounce());
    rig.host->SetActive(false);
    rig.t.Seconds(0.5);
    EXPECT_TRUE(rig.bounce->canBounce());
    EXPECT_TRUE(Near(rig.scale(), LevelNodeBounce::kRestScale, 1e-4f));
    rig.bounce->HandlePress(true);
    EXPECT_FALSE(rig.bounce->canBounce()) << "it bounces again";
}

// A level button on its own, with the scene loader's requests watched.
struct ButtonRig {
    test::TestEngine t;
    LevelButton* button = nullptr;
    std::string requested;
    LoadMode mode = LoadMode::Default;

    ButtonRig() {
        button = GameObject::Create("Node")->AddComponent<LevelButton>();
        t.Frame();
        App::GetMgrLevel()->LoadRequested.Add([this](const std::string& name) {
            requested = name;
            mode = App::GetMgrLevel()->targetMode();
        });
    }
};

TEST(LevelButton, AClosedButtonDoesNothingAtAll) {
    ButtonRig rig;
    SaveData::BoxThemeLevel(3);
    rig.button->theme = 4;
    rig.button->level = 7;
    rig.button->OnButtonClick(nullptr);
    EXPECT_TRUE(rig.requested.empty());
    EXPECT_EQ(SaveData::BoxThemeLevel(), 3);
    EXPECT_EQ(SaveData::EnterGameNum(), 0);
    EXPECT_EQ(MapKit::Playing("button_level"), 0);
}

TEST(LevelButton, AnOpenButtonStoresItsLevelAndLoadsTheSceneOfItsKind) {
    struct Case {
        int theme, level;
        bool battle;
        int enterBefore, enterAfter;
        const char* scene;
        LoadMode mode;
    };
    const Case cases[] = {
        {4, 7, false, 0, 2, "boxlevel_4", LoadMode::LoadingCacheStreamFadeAsync},
        {1, 3, false, 1, 2, "boxlevel_1", LoadMode::LoadingCacheStreamFadeAsync},
        // Above 2 is held to 2 (played): never lowered, never counted again.
        {2, 5, true, 3, 2, "pkscene_2", LoadMode::LoadingCacheStreamFadeInAsync},
        {6, 15, true, 2, 2, "pkscene_6", LoadMode::LoadingCacheStreamFadeInAsync},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ButtonRig rig;
        SaveData::EnterGameNum(c.enterBefore);
        SaveData::IslandBattleCarName = "machinecar_1";
        rig.button->theme = c.theme;
        rig.button->level = c.level;
        rig.button->isBattle = c.battle;
        rig.button->battleCarName = "machinecar_9";
        rig.button->Open(0.02f);
        EXPECT_TRUE(rig.button->clickable) << "clickable before the tweens end";
        rig.button->OnButtonClick(nullptr);
        EXPECT_EQ(rig.requested, c.scene);
        EXPECT_EQ(rig.mode, c.mode);
        EXPECT_EQ(MapKit::Playing("button_level"), 1);
        EXPECT_EQ(SaveData::BoxSceneTheme(), c.theme);
        EXPECT_EQ(SaveData::BoxThemeLevel(), c.level);
        EXPECT_EQ(SaveData::EnterGameNum(), c.enterAfter);
        EXPECT_EQ(SaveData::IslandBattleCarName, c.battle ? "machinecar_9" : "machinecar_1");
    }
    SaveData::IslandBattleCarName.clear();
}

// A second click while the level's scene is on its way is not taken: the
// stores would no longer match the scene that loads (a box level started
// with the level number of a battle node).
TEST(LevelButton, AClickWhileALoadIsUnderWayStoresNothing) {
    ButtonRig rig;
    LevelButton* battle = GameObject::Create("Battle")->AddComponent<LevelButton>();
    rig.t.Frame();
    rig.button->theme = 2;
    rig.button->level = 4;
    battle->theme = 2;
    battle->level = 5;
    battle->isBattle = true;
    battle->battleCarName = "machinecar_5";
    rig.button->Open(0.02f);
    battle->Open(0.02f);
    rig.button->OnButtonClick(nullptr);
    ASSERT_EQ(rig.requested, "boxlevel_2");
    battle->OnButtonClick(nullptr);
    EXPECT_EQ(rig.requested, "boxlevel_2");
    EXPECT_EQ(SaveData::BoxThemeLevel(), 4);
    EXPECT_TRUE(SaveData::IslandBattleCarName.empty() || SaveData::IslandBattleCarName != "machinecar_5");
    SaveData::IslandBattleCarName.clear();
}

// Stored values are outside data: a store edited by hand, or left by a
// version with other limits, still opens a valid island and node.
TEST(IslandMapStoredValues, OutOfRangeValuesOpenAValidIslandAndNode) {
    struct Case {
        int theme, level, max;
        int island;    // 1..6, the one centred
        int dinoAt;    // the level the dinosaur stands on once the walk is over
        int openUpTo;  // the highest level open then
    };
    // Level 15 of island 6 is the last: no walk. Otherwise level 1, and the walk to 2.
    for (const Case& c : {Case{9, 40, 99, 6, 15, 15}, Case{-3, -7, -2, 1, 2, 2}, Case{0, 0, 0, 1, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " level " << c.level << " max " << c.max);
        test::TestEngine t;
        RenderSystem::Ensure();
        SaveData::EnterGameNum(2);
        SaveData::BoxSceneTheme(c.theme);
        SaveData::BoxThemeLevel(c.level);
        SaveData::SetMaxBoxThemeLevel(c.island, c.max);
        SaveData::SetAddMaxThemeLevel(c.island, true);
        LogCapture log;
        MapKit map(t);
        map.Load();
        t.Seconds(2.5);
        ASSERT_NE(map.carousel(), nullptr);
        EXPECT_EQ(map.currentIndex(), c.island - 1);
        EXPECT_TRUE(Near(map.dinosaur()->position(), map.NodePoint(c.island, c.dinoAt)));
        for (int level = 1; level <= 15; ++level)
            EXPECT_EQ(map.button(c.island, level)->clickable, level <= c.openUpTo) << "level " << level;
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(c.island), c.openUpTo);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

}  // namespace
}  // namespace dm
