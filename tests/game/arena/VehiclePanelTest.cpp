// The panel of a vehicle slot, shown and hidden by taps on the slots: its
// pop-in, its tint, the host dinosaur's clips and idle variations, and the
// dialog bubble of a car still to be earned.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/arena/VehiclePickerKit.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace dm
