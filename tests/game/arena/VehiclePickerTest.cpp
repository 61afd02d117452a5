// The vehicle choice screen ("selectmachine") played from its scene file
// through the input layer: which car it opens on, choosing an earned car,
// a locked car's go button, the choose button that shrinks away for a
// locked car, the rows fitted to the screen, and taps the scene loader
// would refuse.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/MachineCarName.h"
#include "game/app/SaveData.h"
#include "game/display/ElasticDragArea.h"
#include "tests/game/arena/VehiclePickerKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using test::IsArena;
using test::PickerKit;
using test::Playing;

// ------------------------------------------------------------ opening

struct OpenCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only characters that googletest accepts in a name.
    const char* what;
    // Written to SaveData::PendingMachineName before the screen loads. A name here is tried ahead
    // of the saved one.
    const char* pending;
    const char* saved;
    // The car number expected after the first frame. A pending name that names no car does not
    // fall through to the saved one: pending "machinecar_0" with saved "machinecar_3" opens on 1,
    // not 3.
    int opensOn;
    bool warns;
};

class VehiclePickerOpens : public ::testing::TestWithParam<OpenCase> {};

// Seeds both names, loads the screen and compares the selected slot, the save data and the log
// with the case, then taps the choose button to prove the opening state is usable without a tap on
// a slot first.
TEST_P(VehiclePickerOpens, OnTheHandedOverOrSavedCarElseTheFirstEarnedOne) {
    const OpenCase c = GetParam();
    test::TestEngine t;
    // Both names must be in place before Load(), which runs the first frame, and by then the
    // opening car is picked.
    SaveData::FreedomPlayerMachineName(c.saved);
    SaveData::PendingMachineName = c.pending;
    // Has to exist before Load(), because the warning about a bad name is logged while the screen
    // opens.
    LogCapture log;
    // Declared after the engine it refers to, so it is destroyed first and its destructor resets
    // the input while the engine still lives.
    PickerKit kit(t);
    kit.Load();
    EXPECT_EQ(kit.currentCar(), c.opensOn);
    // Comparing the whole list catches both a missing selection and a second slot left selected
    // beside the right one.
    EXPECT_EQ(kit.SelectedCars(), std::vector<int>{c.opensOn}) << "one slot selected, its panel up";
    EXPECT_TRUE(SaveData::PendingMachineName.empty()) << "the handed-over car is used once";
    // This holds for rejected names too: "machinecar_21" stays stored while the screen shows car
    // 1, and only the choose tap below replaces it.
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), c.saved) << "opening saves nothing";
    EXPECT_EQ(log.Contains(LogLevel::Warning, "is not a machine car name"), c.warns);
    // The car it opened on can be chosen at once.
    kit.Tap(kit.ChoosePoint());
    ASSERT_EQ(kit.requested.size(), 1u);
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), MachineCarName(c.opensOn));
}

// Names are matched strictly: "machinecar_03" is refused although its digits read as 3, and 21 is
// refused because the cars end at 20. Each refused name opens car 1 with a warning.
INSTANTIATE_TEST_SUITE_P(VehiclePicker, VehiclePickerOpens,
                         ::testing::Values(OpenCase{"PendingBeatsSaved", "machinecar_7", "machinecar_3", 7, false},
                                           OpenCase{"Saved", "", "machinecar_3", 3, false},
                                           OpenCase{"FreshGame", "", "", 1, false},
                                           OpenCase{"SavedPastTwenty", "", "machinecar_21", 1, true},
                                           OpenCase{"SavedLeadingZero", "", "machinecar_03", 1, true},
                                           OpenCase{"SavedPath", "", "../Prefabs/App", 1, true},
                                           OpenCase{"PendingNamesNoCar", "machinecar_0", "machinecar_3", 1, true}),
                         [](const ::testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.what); });

// A locked car has a valid name, so unlike a malformed one it is kept as the opening car, and the
// choose button is what gives way.
TEST(VehiclePicker, OpensOnALockedSavedCarWithTheChooseButtonShrunk) {
    test::TestEngine t;
    SaveData::FreedomPlayerMachineName("machinecar_16");
    PickerKit kit(t);
    kit.Load();
    EXPECT_EQ(kit.currentCar(), 16);
    t.Seconds(0.35);
    EXPECT_TRUE(test::Near(kit.chooseButton()->transform()->localScale(), glm::vec3(0.0f)));
    // The tap goes to the button's position, which shrinking does not move, so this really tries
    // the place where the button was.
    kit.Tap(kit.ChoosePoint());
    EXPECT_TRUE(kit.requested.empty()) << "a locked car cannot be chosen";
}

// The two checks bracket the delay: still silent 0.55 s after loading, playing at 0.65 s.
TEST(VehiclePicker, PlaysTheTurnSoundSixTenthsOfASecondAfterTheWhoosh) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    EXPECT_EQ(Playing("select_button_whoosh"), 1);
    EXPECT_EQ(Playing("select_button_turn"), 0);
    t.Seconds(0.55);
    EXPECT_EQ(Playing("select_button_turn"), 0);
    t.Seconds(0.1);
    EXPECT_EQ(Playing("select_button_turn"), 1);
}

// ------------------------------------------------------------ choosing

TEST(VehiclePicker, ChoosingAnEarnedCarStoresItAndAsksForAnArenaTwoSecondsOn) {
    test::TestEngine t;
    SaveData::FreedomPlayerMachineName("machinecar_3");
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(5));
    EXPECT_EQ(kit.currentCar(), 5);
    EXPECT_EQ(kit.SelectedCars(), std::vector<int>{5}) << "the old slot is deselected, its panel hidden";
    EXPECT_EQ(Playing("vehicle_select"), 1);
    t.Seconds(0.5);

    // Read before the tap, since ReleaseTime() adds the tap's three frames to the current time.
    // Read afterwards it would be 0.05 s too late.
    const double tapped = PickerKit::ReleaseTime();
    kit.Tap(kit.ChoosePoint());
    ASSERT_EQ(kit.requested.size(), 1u);
    EXPECT_TRUE(IsArena(kit.requested[0])) << kit.requested[0];
    // The mode was copied inside the LoadRequested callback, so it is the one that belongs to this
    // request.
    EXPECT_EQ(kit.mode, LoadMode::LoadingCacheStreamFadeInAsync);
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_5") << "stored before the load starts";
    EXPECT_FALSE(kit.picker()->canChoose);
    // The host dinosaur cheers, and varies its idle no more.
    EXPECT_EQ(kit.panel(5)->dinosaur->GetCurrent(0)->animation(), "7_shengli");
    EXPECT_FALSE(kit.panel(5)->IsInvoking("DinosaurOtherIdle"));
    EXPECT_EQ(Playing("select_button_click"), 1);

    // Nothing answers any more: another slot, the choose button again.
    kit.Tap(kit.SlotPoint(8));
    kit.Tap(kit.ChoosePoint());
    EXPECT_EQ(kit.currentCar(), 5);
    // The count is still the one from the first choose tap, so neither later tap reached the
    // loader.
    EXPECT_EQ(kit.requested.size(), 1u);
    EXPECT_EQ(kit.SelectedCars(), std::vector<int>{5});

    // The old scene goes 2 s after the tap, once the veil has whitened (0.3 s).
    t.Seconds(2.5);
    // 2.0 s of delay plus 0.3 s of veil gives 2.3 s. The listener keeps only the first scene
    // change, and its starting value of -1 fails this check if no change came at all.
    EXPECT_NEAR(kit.changingAt - tapped, 2.3, 0.05);
}

TEST(VehiclePicker, AChooseThatTheLoaderWouldRefuseIsNotTaken) {
    test::TestEngine t;
    // Called here because the kit, whose constructor otherwise does it, is made only after the
    // scene has loaded.
    RenderSystem::Ensure();
    // The screen as the hub brings it in: the loader stays busy a moment after.
    App::GetMgrLevel()->LoadScene("selectmachine", 0.0f, LoadMode::FadeAsync);
    while (t->scenes().GetActiveScene().name != "selectmachine") t.Frame();
    PickerKit kit(t);
    // Load() is not used in this test, so the recording is started by hand, and only now, so that
    // the request for the screen itself is not counted.
    kit.Listen();
    // The precondition of the test: with an idle loader the tap below would be accepted and
    // nothing about refusal would be shown.
    ASSERT_TRUE(App::GetMgrLevel()->isLoading());
    kit.Tap(kit.ChoosePoint());
    EXPECT_TRUE(kit.requested.empty());
    EXPECT_TRUE(kit.picker()->canChoose) << "the screen still answers";
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "");
    t.Seconds(0.5);
    kit.Tap(kit.ChoosePoint());
    // Exactly one request also shows that the refused tap was dropped, not queued until the loader
    // was free.
    ASSERT_EQ(kit.requested.size(), 1u);
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_1");
}

// ------------------------------------------------------------ the choose button and locked cars

TEST(VehiclePicker, TheChooseButtonShrinksForALockedCarAndGrowsBackForAnEarnedOne) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    GameObject* choose = kit.chooseButton();
    GameObject* glow17 = kit.slot(17)->highlight.Get();
    // The glow's alpha before any tap, compared exactly later because selecting or deselecting a
    // locked slot must not touch it.
    const float glowAlpha = glow17->GetComponent<SpriteRenderer>()->color().a;

    kit.Tap(kit.SlotPoint(17));
    t.Seconds(0.15);
    EXPECT_GT(choose->transform()->localScale().x, 0.05f) << "it shrinks over 0.3 s";
    // Together with the 0.15 s above this makes 0.35 s, just past the end of the shrink.
    t.Seconds(0.2);
    EXPECT_TRUE(test::Near(choose->transform()->localScale(), glm::vec3(0.0f)));
    EXPECT_EQ(glow17->GetComponent<SpriteRenderer>()->color().a, glowAlpha) << "a locked slot's glow is left alone";
    // A locked slot still grows when selected; only its glow is exempt.
    EXPECT_TRUE(test::Near(kit.slot(17)->transform()->localScale(), glm::vec3(VehicleSlot::kSelectedScale)));
    kit.Tap(kit.ChoosePoint());
    EXPECT_TRUE(kit.requested.empty());

    // From one locked car to another: shrunk again, still nothing.
    kit.Tap(kit.SlotPoint(18));
    t.Seconds(0.35);
    EXPECT_TRUE(test::Near(choose->transform()->localScale(), glm::vec3(0.0f)));
    EXPECT_EQ(glow17->GetComponent<SpriteRenderer>()->color().a, glowAlpha) << "deselecting it neither";

    // Back to an earned car: it grows back over 0.3 s.
    kit.Tap(kit.SlotPoint(2));
    t.Seconds(0.35);
    EXPECT_TRUE(test::Near(choose->transform()->localScale(), glm::vec3(1.0f)));
    EXPECT_EQ(kit.slot(2)->highlight->GetComponent<SpriteRenderer>()->color().a, 1.0f);

    // Earned to earned: left alone; the old slot's glow fades out.
    kit.Tap(kit.SlotPoint(9));
    t.Seconds(0.35);
    EXPECT_TRUE(test::Near(choose->transform()->localScale(), glm::vec3(1.0f)));
    EXPECT_EQ(kit.slot(2)->highlight->GetComponent<SpriteRenderer>()->color().a, 0.0f);
    EXPECT_TRUE(test::Near(kit.slot(2)->transform()->localScale(), glm::vec3(1.0f)));
}

TEST(VehiclePicker, ASecondTapOnTheSelectedSlotDoesNothing) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(4));
    // Long enough for the first tap's sound and pop-in to end, so whatever is seen after the
    // second tap comes from that tap.
    t.Seconds(1.0);
    GameObject* go = kit.goButton(4);
    const glm::vec3 scale = go->transform()->localScale();
    kit.Tap(kit.SlotPoint(4));
    EXPECT_EQ(Playing("vehicle_select"), 0) << "no sound";
    // The pop-in takes up to 0.4 s from a scale of 0.5, so a restarted one would still be short of
    // full size here.
    t.Seconds(0.2);
    EXPECT_EQ(go->transform()->localScale(), scale) << "the panel does not pop in again";
    EXPECT_EQ(kit.SelectedCars(), std::vector<int>{4});
}

TEST(VehiclePicker, ALockedArenaCarsGoButtonLoadsAnArenaAfterASecondAndKeepsTheSavedCar) {
    test::TestEngine t;
    SaveData::FreedomPlayerMachineName("machinecar_3");
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(16));
    t.Seconds(0.5);
    const double tapped = PickerKit::ReleaseTime();
    kit.Tap(kit.GoPoint(16));
    ASSERT_EQ(kit.requested.size(), 1u);
    EXPECT_TRUE(IsArena(kit.requested[0])) << kit.requested[0];
    EXPECT_EQ(kit.mode, LoadMode::LoadingCacheStreamFadeInAsync);
    // The locked car goes to the arena without becoming the saved choice; compare the earned car's
    // go button in the next test.
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_3");
    EXPECT_FALSE(kit.TouchesOn()) << "no touch reaches the screen while it goes";
    t.Seconds(1.5);
    // One second of delay plus the 0.3 s veil, a second less than for an earned car.
    EXPECT_NEAR(kit.changingAt - tapped, 1.3, 0.05);
}

TEST(VehiclePicker, AnEarnedCarsGoButtonStoresItAndLoadsAnArenaAfterTwoSeconds) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    kit.Tap(kit.SlotPoint(3));
    t.Seconds(0.5);
    const double tapped = PickerKit::ReleaseTime();
    kit.Tap(kit.GoPoint(3));
    ASSERT_EQ(kit.requested.size(), 1u);
    EXPECT_TRUE(IsArena(kit.requested[0]));
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_3");
    t.Seconds(2.5);
    EXPECT_NEAR(kit.changingAt - tapped, 2.3, 0.05);
}

// ------------------------------------------------------------ the rows and the screen

struct ScreenCase {
    const char* what;
    int width;
    int height;
    // Whether the rows are expected to be draggable and to slide in at this size.
    bool narrow;
};

class VehiclePickerScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(VehiclePickerScreens, TheRowsMoveOnlyOnANarrowScreen) {
    const ScreenCase c = GetParam();
    test::TestEngineOptions options;
    options.width = c.width;
    options.height = c.height;
    test::TestEngine t(options);
    PickerKit kit(t);
    kit.Load();
    ElasticDragArea* drag = kit.picker()->dragAreas.front().Get();
    EXPECT_EQ(drag->active, c.narrow);
    if (c.narrow) {
        EXPECT_EQ(drag->minBounds, glm::vec2(-1.5f, 0.0f));
        EXPECT_EQ(drag->maxBounds, glm::vec2(1.5f, 0.0f));
    }
    EXPECT_EQ(drag->target->gameObject()->GetComponent<TweenPosition>()->enabled(), c.narrow) << "the slide in";
    // Every slot, the choose button and the stage lie on the screen once the slide is over.
    t.Seconds(1.0);
    // Projects the left and right ends of a span around a world point to pixels. The height is
    // checked at one end only, as both ends share the same world height.
    const auto onScreen = [&](const glm::vec3& p, float half) {
        const glm::vec2 a = PickerKit::Screen(p - glm::vec3(half, 0.0f, 0.0f));
        const glm::vec2 b = PickerKit::Screen(p + glm::vec3(half, 0.0f, 0.0f));
        return a.x >= 0.0f && b.x <= static_cast<float>(c.width) && a.y >= 0.0f && a.y <= static_cast<float>(c.height);
    };
    for (int car = 1; car <= 20; ++car) EXPECT_TRUE(onScreen(kit.SlotPoint(car), 1.15f)) << "car " << car;
    EXPECT_TRUE(onScreen(kit.ChoosePoint(), 1.4f));
    EXPECT_TRUE(onScreen(kit.goButton(1)->transform()->position(), 4.65f));
}

TEST(VehiclePicker, OnANarrowScreenTheShelfIsPulledSidewaysAndSpringsBackToItsBound) {
    test::TestEngineOptions options;
    options.width = 1024;
    options.height = 768;
    test::TestEngine t(options);
    PickerKit kit(t);
    kit.Load();
    t.Seconds(1.0);  // the slide in is over
    Transform* shelf = kit.picker()->dragAreas.front()->target.Get();
    // Starting from zero lets the later readings of x be taken directly as how far the shelf was
    // pulled.
    ASSERT_FLOAT_EQ(shelf->localPosition().x, 0.0f);
    // The empty end of the bottom row: the shelf, not a slot.
    const glm::vec3 start{-8.4f, -5.85f, 0.0f};
    kit.Down(start);
    // Ten steps of 0.4 move the finger 4.0 units in all. A shelf that followed one to one would
    // end at 4.0, hence the upper limit below.
    for (int i = 1; i <= 10; ++i) kit.MoveTo(start + glm::vec3(0.4f * static_cast<float>(i), 0.0f, 0.0f));
    // Read while the finger is still down, because the release starts the spring back.
    const float pulled = shelf->localPosition().x;
    EXPECT_GT(pulled, 1.5f) << "pulled beyond its bound";
    EXPECT_LT(pulled, 4.0f) << "but stiffly, and never past the margin";
    kit.Up();
    t.Seconds(1.0);
    EXPECT_NEAR(shelf->localPosition().x, 1.5f, 1e-3f) << "back to the bound";
    EXPECT_EQ(kit.currentCar(), 1) << "a pull selects nothing";
}

// The edge case is 1200 / 720, a ratio of 5:3, which must still count as wide. 1024 x 768 is the
// only case that reaches the checks of the drag bounds.
INSTANTIATE_TEST_SUITE_P(VehiclePicker, VehiclePickerScreens,
                         ::testing::Values(ScreenCase{"Wide16by9", 1280, 720, false},
                                           ScreenCase{"ExactlyAtTheEdgeCountsAsWide", 1200, 720, false},
                                           ScreenCase{"Narrow4by3", 1024, 768, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace dm
