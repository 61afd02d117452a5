// The controller of the vehicle choice scene: the base cars granted and
// every slot's lock refreshed from the saved progress once the scene has
// loaded, before the slots start (so that their go buttons are bound with
// the lock state the screen shows).
#include "engine/render/SpriteRenderer.h"
#include "game/app/SaveData.h"
#include "game/arena/SelectMachineScene.h"
#include "tests/game/arena/VehiclePickerKit.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

using test::PickerKit;

TEST(SelectMachineScene, GrantsTheBaseCarsAndLeavesTheArenaCarsToTheirProgress) {
    test::TestEngine t;
    // All locks are stored before the scene loads, because the controller reads them once on
    // loading. Car 15 gets no key at all, which must read as locked, like the 0 and the -4.
    SaveData::SetMachineLock(3, 2);    // a base car already shown in the garage
    SaveData::SetMachineLock(16, 1);   // earned in the arena
    SaveData::SetMachineLock(17, -4);  // a value below 0 is locked too
    SaveData::SetMachineLock(18, 0);
    PickerKit kit(t);
    kit.Load();
    SelectMachineScene* controller = FindObjectOfType<SelectMachineScene>();
    ASSERT_TRUE(controller->refreshed());
    EXPECT_EQ(App::GetMgrScene(), controller) << "the scene's controller";
    // The grant raises a locked base car to 1 but must not lower a higher value: car 3 keeps its
    // 2, or the garage would take it for a car not yet unveiled.
    for (int car = 1; car <= 14; ++car) {
        EXPECT_EQ(SaveData::GetMachineLock(car), car == 3 ? 2 : 1) << "car " << car;
        EXPECT_FALSE(kit.slot(car)->locked) << "car " << car;
    }
    for (int car = 15; car <= 20; ++car) {
        const bool earned = car == 16;
        EXPECT_EQ(kit.slot(car)->locked, !earned) << "car " << car;
        EXPECT_EQ(kit.panel(car)->locked, !earned) << "car " << car;
        // A locked slot shows its lock at full alpha and its icon at half brightness; the icon's
        // own alpha is 0.8 either way.
        EXPECT_EQ(kit.slot(car)->lockRenderer->color().a, earned ? 0.0f : 1.0f) << "car " << car;
        const float shade = earned ? 1.0f : 0.5f;
        EXPECT_EQ(kit.slot(car)->iconRenderer->color(), Color(shade, shade, shade, 0.8f)) << "car " << car;
    }
    EXPECT_EQ(SaveData::GetMachineLock(15), 0) << "cars 15 to 20 are not granted";
    EXPECT_TRUE(test::Near(kit.bubble(16)->transform()->localScale(), glm::vec3(0.0f, 0.3f, 0.0f)))
        << "an earned car's bubble stays away";
}

TEST(SelectMachineScene, AnArenaCarEarnedSinceLastTimeIsChosenLikeAnyOther) {
    test::TestEngine t;
    SaveData::SetMachineLock(19, 1);
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(19));
    // Time for the choose button to shrink if the car were taken as locked, as it does for a
    // locked car 20 in the next test.
    t.Seconds(0.5);
    EXPECT_TRUE(test::Near(kit.chooseButton()->transform()->localScale(), glm::vec3(1.0f)))
        << "the choose button stays";
    kit.Tap(kit.GoPoint(19));
    ASSERT_EQ(kit.requested.size(), 1u);
    // A locked car's bubble leaves the saved name alone, so the new name shows that the tap went
    // through the go button's earned path.
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_19") << "its go button was bound as earned";
    EXPECT_TRUE(kit.TouchesOn());
}

TEST(SelectMachineScene, ARefreshOfTheSelectedSlotKeepsTheSelection) {
    test::TestEngine t;
    SaveData::FreedomPlayerMachineName("machinecar_20");
    PickerKit kit(t);
    kit.Load();
    // Lets the opening selection settle, so that the glow read below is a resting value.
    t.Seconds(0.5);
    VehicleSlot* slot = kit.slot(20);
    const float glow = slot->highlight->GetComponent<SpriteRenderer>()->color().a;
    SaveData::SetMachineLock(20, 1);
    slot->RefreshLock();
    // No frame runs between the refresh and these checks: locks, colours and selection must be
    // right as soon as RefreshLock returns.
    EXPECT_FALSE(slot->locked);
    EXPECT_FALSE(kit.panel(20)->locked);
    EXPECT_EQ(slot->lockRenderer->color().a, 0.0f);
    EXPECT_EQ(slot->iconRenderer->color(), Color(1.0f, 1.0f, 1.0f, 0.8f));
    EXPECT_EQ(kit.panel(20)->dinosaur->color(), Color(1.0f, 1.0f, 1.0f, 1.0f)) << "the panel in full colour";
    EXPECT_EQ(kit.currentCar(), 20);
    EXPECT_FALSE(slot->selectable);
    EXPECT_TRUE(test::Near(kit.chooseButton()->transform()->localScale(), glm::vec3(0.0f)))
        << "the choose button stays shrunk";
    EXPECT_EQ(slot->highlight->GetComponent<SpriteRenderer>()->color().a, glow);
    // The bubble is the exception, since its collapse is animated and needs frames to finish.
    t.Seconds(0.3);
    EXPECT_TRUE(test::Near(kit.bubble(20)->transform()->localScale(), glm::vec3(0.0f, 0.3f, 0.0f)))
        << "the bubble collapses";
}

}  // namespace
}  // namespace dm
