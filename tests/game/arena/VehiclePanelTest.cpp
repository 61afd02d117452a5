// The panel of a vehicle slot, shown and hidden by taps on the slots: its
// pop-in, its tint, the host dinosaur's clips and idle variations, and the
// dialog bubble of a car still to be earned; the driver it shows at the
// wheel is the one who then drives the chosen car in the battles.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SaveData.h"
#include "tests/game/arena/ArenaFixture.h"
#include "tests/game/arena/VehiclePickerKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using test::PickerKit;

std::string Clip(VehiclePanel* panel) { return panel->dinosaur->GetCurrent(0)->animation(); }

TEST(VehiclePanel, AnEarnedCarsPanelPopsInInFullColourWithoutABubble) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(6));
    VehiclePanel* panel = kit.panel(6);
    GameObject* go = kit.goButton(6);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(panel->IsInvoking("DialogBoxShow"));
    EXPECT_EQ(panel->dinosaur->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(panel->tintedSkeleton->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Clip(panel), "5_kaixin");
    EXPECT_LT(go->transform()->localScale().x, 1.0f) << "it grows from 0.5";
    t.Seconds(0.4);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, VehiclePanel::kShownScale);
    t.Seconds(1.0);
    EXPECT_EQ(Clip(panel), "3_idle") << "the greeting, then the idle";
}

TEST(VehiclePanel, ALockedCarsPanelIsGreyAndItsBubbleGrowsInAfterAThirdOfASecond) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(18));
    VehiclePanel* panel = kit.panel(18);
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(panel->dinosaur->color(), grey);
    EXPECT_EQ(panel->tintedSkeleton->color(), grey);
    EXPECT_EQ(panel->extraTintedSkeleton->color(), grey);
    ASSERT_FALSE(panel->goButtonSprites.empty());
    for (const Ref<SpriteRenderer>& sprite : panel->goButtonSprites) EXPECT_EQ(sprite->color(), grey);
    Transform* bubble = kit.bubble(18)->transform();
    t.Seconds(0.25);
    EXPECT_EQ(bubble->localScale().x, 0.0f);
    t.Seconds(0.35);
    EXPECT_TRUE(test::Near(bubble->localScale(), glm::vec3(1.0f)));
}

TEST(VehiclePanel, HidingWithinAThirdOfASecondKeepsTheBubbleFromGrowingIn) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(19));
    kit.Tap(kit.SlotPoint(2));  // within 0.1 s
    t.Seconds(1.0);
    EXPECT_FALSE(kit.panel(19)->IsInvoking("DialogBoxShow"));
    EXPECT_TRUE(test::Near(kit.bubble(19)->transform()->localScale(), glm::vec3(0.0f, 0.3f, 0.0f)));
    EXPECT_FALSE(kit.goButton(19)->activeSelf());
}

TEST(VehiclePanel, TheHostVariesItsIdleEveryFourSecondsOnlyWhileShown) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();  // opens on car 1
    VehiclePanel* panel = kit.panel(1);
    t.Seconds(3.9);
    EXPECT_EQ(Clip(panel), "3_idle");
    t.Seconds(0.15);
    const std::string variation = Clip(panel);
    EXPECT_TRUE(variation == "3_idle2" || variation == "3_idle3") << variation;
    kit.Tap(kit.SlotPoint(2));
    EXPECT_FALSE(panel->IsInvoking("DinosaurOtherIdle"));
    EXPECT_TRUE(kit.panel(2)->IsInvoking("DinosaurOtherIdle"));
}

// A child picks a car and sees who sits at its wheel; then that car goes
// into the arena and into an island battle, and the same dinosaur drives
// it there, never one of the opponents' colours.
TEST(VehiclePanel, TheDriverAtTheWheelIsTheOneWhoDrivesTheChosenCarInTheBattles) {
    for (int car : {1, 2, 4, 9, 13}) {
        SCOPED_TRACE("car " + std::to_string(car));
        std::string shown;
        std::string chosen;
        {
            test::TestEngine t;
            PickerKit kit(t);
            kit.Load();
            kit.Tap(kit.SlotPoint(car));
            ASSERT_TRUE(kit.goButton(car)->activeInHierarchy());
            const SkeletonAnimation* host = kit.panel(car)->dinosaur.Get();
            ASSERT_TRUE(host && host->gameObject()->activeInHierarchy());
            shown = host->skin();
            kit.Tap(kit.ChoosePoint());
            ASSERT_EQ(kit.requested.size(), 1u);
            chosen = SaveData::FreedomPlayerMachineName();
            SaveData::ForgetSession();
        }
        ASSERT_FALSE(shown.empty());
        {
            test::ArenaRun run;
            ASSERT_TRUE(run.Start(1 + car % 5, chosen));
            EXPECT_EQ(run.scene()->playerCarName, chosen);
            EXPECT_EQ(run.player()->driver->skeleton->skin(), shown);
            for (const Ref<DriverDinosaur>& opponent : run.scene()->enemyDriverChoices)
                EXPECT_NE(opponent->skeleton->skin(), shown);
        }
        {
            test::BattleRun run;
            ASSERT_TRUE(run.Start(1 + car % 6, 5, chosen));
            EXPECT_EQ(run.player()->driver->skeleton->skin(), shown);
        }
    }
}

}  // namespace
}  // namespace dm
