// The garage's machine car buttons and its scene controller, from the scene
// file "carport": the base cars granted and unveiled on the first visit and
// never again, each stored state's look, a visit cut short, the tap that
// chooses a car (any car) for the vehicle choice, the one-tap rule, and the
// faults mended: a tap the loader would refuse, a refused load, a car
// number that names no car.
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/machines/CarportKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace dm {
namespace {

using test::CarportKit;
using test::Playing;

class MachineCarTest : public ::testing::Test {
protected:
    void SetUp() override { RenderSystem::Ensure(); }
    void TearDown() override { Input::Reset(); }

    test::TestEngine t;
    CarportKit garage{t};
};

// ---------------------------------------------------------------- the visits

TEST_F(MachineCarTest, AFreshInstallUnveilsTheFourteenBaseCarsOnceHalfASecondInAndFourTenthsApart) {
    garage.ArmWatch();
    garage.Load();
    // The controller granted the base cars before the first frame.
    for (int n = 1; n <= 14; ++n) {
        EXPECT_TRUE(garage.car(n)->UnlockPending) << n;
        EXPECT_TRUE(garage.dimmed(n)) << n;
    }
    for (int n = 15; n <= 20; ++n) EXPECT_FALSE(garage.car(n)->UnlockPending) << n;
    garage.WatchUnveils(6.5);
    const double frame = 1.0 / 60.0;
    for (int n = 1; n <= 14; ++n) {
        EXPECT_NEAR(garage.unveiledAt[n], 0.5 + 0.4 * (n - 1), frame + 1e-6) << "car " << n;
        EXPECT_EQ(SaveData::GetMachineLock(n), 2) << n;
        EXPECT_FALSE(garage.dimmed(n)) << n;
        // The lock has faded but stays on until the next visit.
        GameObject* lock = garage.car(n)->LockPieces[0].Get();
        EXPECT_TRUE(lock->activeSelf()) << n;
        EXPECT_NEAR(lock->GetComponent<SpriteRenderer>()->color().a, 0.0f, 1e-4f) << n;
    }
    for (int n = 15; n <= 20; ++n) {
        EXPECT_LT(garage.unveiledAt[n], 0.0) << n;
        EXPECT_EQ(SaveData::GetMachineLock(n), 0) << n;
        EXPECT_TRUE(garage.dimmed(n)) << n;
    }

    // The second visit: nothing is unveiled, the unlocked cars show unlocked.
    garage.ArmWatch();
    garage.Load();
    for (int n = 1; n <= 14; ++n) {
        EXPECT_FALSE(garage.car(n)->UnlockPending) << n;
        EXPECT_FALSE(garage.dimmed(n)) << n;
        EXPECT_FALSE(garage.car(n)->LockPieces[0]->activeSelf()) << n;
    }
    t.Seconds(2.0);
    EXPECT_EQ(Playing("car_unlock"), 0);
    for (int n = 15; n <= 20; ++n) EXPECT_TRUE(garage.car(n)->LockPieces[0]->activeSelf()) << n;
}

struct StoredCase {
    int car;
    int stored;
    bool unveils;   // this visit
    bool dimmedAfter;
    int storedAfter;
};

class MachineCarStates : public ::testing::TestWithParam<StoredCase> {
protected:
    void TearDown() override { Input::Reset(); }
};

TEST_P(MachineCarStates, EachStoredStateShowsAsItShould) {
    const StoredCase c = GetParam();
    test::TestEngine t;
    RenderSystem::Ensure();
    CarportKit garage(t);
    // Straight into the store, as a damaged file may hold it.
    PreferenceStore::Shared().SetInt("MachineLock" + std::to_string(c.car), c.stored);
    garage.ArmWatch();
    garage.Load();
    EXPECT_EQ(garage.car(c.car)->UnlockPending, c.unveils);
    garage.WatchUnveils(9.0);
    EXPECT_EQ(garage.unveiledAt[c.car] >= 0.0, c.unveils);
    EXPECT_EQ(garage.dimmed(c.car), c.dimmedAfter);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("MachineLock" + std::to_string(c.car)), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Carport, MachineCarStates,
    ::testing::Values(StoredCase{17, 0, false, true, 0},    // an arena car not yet earned
                      StoredCase{15, 1, true, false, 2},    // the tutorial's car, earned
                      StoredCase{20, 1, true, false, 2},    // an arena car, earned
                      StoredCase{18, 2, false, false, 2},   // unlocked
                      StoredCase{19, 7, false, false, 7},   // above 2: unlocked, kept
                      StoredCase{16, -4, false, true, -4},  // below 0: locked
                      StoredCase{3, 2, false, false, 2},    // a base car already unlocked stays at 2
                      StoredCase{9, 5, false, false, 5}),   // the grant only raises values below 1
    [](const ::testing::TestParamInfo<StoredCase>& p) {
        return "Car" + std::to_string(p.param.car) + "Stored" + (p.param.stored < 0 ? "Minus" : "") +
               std::to_string(std::abs(p.param.stored));
    });

TEST_F(MachineCarTest, AVisitCutShortStillCountsTheCarAsUnveiled) {
    for (int n = 1; n <= 14; ++n) SaveData::SetMachineLock(n, 2);
    SaveData::SetMachineLock(16, 1);
    garage.Load();
    // The unveiling begins at 0.5 s; the scene goes a few frames later,
    // before the car lights up.
    t.Seconds(0.55);
    EXPECT_EQ(Playing("car_unlock"), 1);
    EXPECT_TRUE(garage.dimmed(16));
    t->scenes().LoadScene("selectgame");
    t.Frame();
    EXPECT_EQ(SaveData::GetMachineLock(16), 2);
    garage.Load();
    EXPECT_FALSE(garage.car(16)->UnlockPending);
    EXPECT_FALSE(garage.dimmed(16));
    t.Seconds(1.0);
    EXPECT_EQ(Playing("car_unlock"), 0);
}

TEST_F(MachineCarTest, TheUnveilingOpensTheLockThenLightsTheCarAndFadesTheLock) {
    for (int n = 1; n <= 14; ++n) SaveData::SetMachineLock(n, 2);
    SaveData::SetMachineLock(15, 1);
    garage.Load();
    MachineCarButton* car = garage.car(15);
    GameObject* body = car->LockPieces[0].Get();
    GameObject* shackle = car->LockPieces[1].Get();
    const float bodyY = body->transform()->localPosition().y;
    const float shackleY = shackle->transform()->localPosition().y;
    t.Seconds(0.5 + 0.35);  // the lock's tweens (0.3 s) are over
    EXPECT_GT(body->transform()->localPosition().y, bodyY + 0.2f) << "the lock hops";
    EXPECT_GT(shackle->transform()->localPosition().y, shackleY + 0.3f) << "the shackle lifts";
    EXPECT_TRUE(garage.dimmed(15)) << "the car lights up 0.5 s after the lock opens";
    t.Seconds(0.2);
    EXPECT_FALSE(garage.dimmed(15));
    EXPECT_NEAR(car->Skeleton->color().g, 1.0f, 1e-6f);
    // Its wheels light up with it.
    for (SkeletonAnimation* s : car->Skeleton->GetComponentsInChildren<SkeletonAnimation>())
        EXPECT_FLOAT_EQ(s->color().r, 1.0f);
    t.Seconds(0.35);
    for (GameObject* piece : {body, shackle}) {
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_NEAR(piece->GetComponent<SpriteRenderer>()->color().a, 0.0f, 1e-4f) << piece->name();
    }
}

TEST_F(MachineCarTest, ACarThatGoesWhileTheUnveilingsRunIsPassedOverSafely) {
    garage.ArmWatch();
    garage.Load();
    // Car 1's unveiling began at 0.5 s and waits to light it up; car 3's
    // has not begun.
    garage.WatchUnveils(0.6);
    Destroy(garage.car(1)->gameObject());
    Destroy(garage.car(3)->gameObject());
    garage.WatchUnveils(6.0);
    EXPECT_EQ(SaveData::GetMachineLock(1), 2);
    EXPECT_EQ(SaveData::GetMachineLock(3), 1) << "a car that is gone is not unveiled";
    for (int n = 4; n <= 14; ++n) EXPECT_NEAR(garage.unveiledAt[n], 0.5 + 0.4 * (n - 2), 1.0 / 60.0 + 1e-6) << n;
}

// ---------------------------------------------------------------- a tap

struct TapCase {
    int car;
    int stored;  // any state: the tap does not look at it
    const char* name;
};

class MachineCarTaps : public ::testing::TestWithParam<TapCase> {
protected:
    void TearDown() override { Input::Reset(); }
};

TEST_P(MachineCarTaps, ATapChoosesTheCarAndOpensTheVehicleChoice) {
    const TapCase c = GetParam();
    test::TestEngine t;
    RenderSystem::Ensure();
    CarportKit garage(t);
    for (int n = 1; n <= 14; ++n) SaveData::SetMachineLock(n, 2);
    SaveData::SetMachineLock(c.car, c.stored);
    garage.Load();
    MachineCarButton* car = garage.car(c.car);
    Transform* body = car->Body->transform();
    const double tapped = Time::time() + 3.0 / 60.0;  // the release comes three frames on
    garage.TapCar(c.car);
    EXPECT_FALSE(garage.screen()->canClick_);
    EXPECT_EQ(Playing("car_click"), 1);
    EXPECT_EQ(car->Skeleton->GetCurrent(0)->animation(), "10_zhendong");
    EXPECT_TRUE(SaveData::PendingMachineName.empty());
    // The car dips until the load is asked for.
    float lowest = 0.0f;
    for (int i = 0; i < 30 && garage.requested.empty(); ++i) {
        lowest = std::min(lowest, body->localPosition().y);
        t.Frame();
    }
    EXPECT_NEAR(lowest, -0.3f, 0.03f) << "the car dips";
    ASSERT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
    EXPECT_NEAR(garage.requestedAt[0] - tapped, 0.15, 1.5 / 60.0);
    EXPECT_EQ(garage.modes[0], LoadMode::LoadingCacheStreamFadeAsync);
    EXPECT_EQ(SaveData::PendingMachineName, c.name);
    t.Seconds(0.25);
    EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f) << "and comes back up";
    // After the click clip the car stands again.
    t.Seconds(0.2);
    EXPECT_EQ(car->Skeleton->GetCurrent(0)->animation(), "9_stand");
    EXPECT_EQ(t->scenes().GetActiveScene().name, "carport") << "the load waits its 0.25 s and the fade";
}

INSTANTIATE_TEST_SUITE_P(Carport, MachineCarTaps,
                         ::testing::Values(TapCase{1, 2, "machinecar_1"}, TapCase{9, 2, "machinecar_9"},
                                           TapCase{10, 2, "machinecar_10"}, TapCase{15, 1, "machinecar_15"},
                                           TapCase{20, 0, "machinecar_20"}),
                         [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

TEST_F(MachineCarTest, OnlyTheFirstTapOnAnyCarCounts) {
    garage.Load();
    while (App::GetMgrLevel()->isLoading()) t.Frame();
    garage.TapCar(4);
    garage.TapCar(7);
    garage.TapCar(4);
    EXPECT_EQ(Playing("car_click"), 1);
    t.Seconds(0.5);
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
    EXPECT_EQ(SaveData::PendingMachineName, "machinecar_4");
    EXPECT_NEAR(garage.car(7)->Body->transform()->localPosition().y, 0.0f, 1e-6f) << "the second car never dips";
}

TEST_F(MachineCarTest, ATapWhileTheLoaderStillSettlesIsNotSpent) {
    // The garage as the hub menu brings it in: the loader stays busy for a
    // moment after the scene has arrived, and would refuse the car's load.
    App::GetMgrLevel()->LoadScene("carport", 0.0f, LoadMode::FadeAsync);
    MgrLevel* level = App::GetMgrLevel();
    while (t->scenes().GetActiveScene().name != "carport") t.Frame();
    level->LoadRequested.Add([this](const std::string& name) { garage.requested.push_back(name); });
    ASSERT_TRUE(level->isLoading());
    garage.TapCar(2);
    EXPECT_TRUE(garage.screen()->canClick_) << "a spent tap would leave every car dead";
    EXPECT_EQ(Playing("car_click"), 0);
    while (level->isLoading()) t.Frame();
    garage.TapCar(2);
    t.Seconds(0.2);
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
}

TEST_F(MachineCarTest, ALoadThatIsRefusedWhileNothingLeavesOpensTheCarsAgain) {
    LogCapture log;
    garage.Load();
    SaveData::PendingMachineName = "machinecar_3";  // handed over earlier, not yet read
    garage.TapCar(6);
    // The loader goes between the tap and its load (the hub torn down).
    Destroy(App::GetMgrLevel());
    t.Seconds(0.2);
    EXPECT_TRUE(garage.screen()->canClick_);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the scene loader refused \"selectmachine\""));
    EXPECT_EQ(SaveData::PendingMachineName, "machinecar_3") << "the car was not chosen after all";
}

// ---------------------------------------------------------------- bad data

TEST_F(MachineCarTest, ACarNumberThatNamesNoCarMakesNoKeyAndTakesNoTap) {
    for (int n = 1; n <= 14; ++n) SaveData::SetMachineLock(n, 2);
    for (const int bad : {0, 21, -1}) {
        SCOPED_TRACE(bad);
        garage.Load();
        while (App::GetMgrLevel()->isLoading()) t.Frame();
        LogCapture log;
        MachineCarButton* car = garage.car(2);
        car->CarNumber = bad;
        car->RefreshFromProgress();
        EXPECT_FALSE(car->UnlockPending);
        EXPECT_TRUE(garage.dimmed(2));
        car->StartRoutine(car->UnlockRoutine());
        garage.TapCar(2);
        t.Seconds(0.5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "names no machine car"));
        EXPECT_EQ(log.ErrorCount(), 1) << "one error a button";
        EXPECT_FALSE(PreferenceStore::Shared().HasKey("MachineLock" + std::to_string(bad)));
        EXPECT_EQ(Playing("car_unlock"), 0);
        EXPECT_TRUE(garage.requested.empty());
        EXPECT_TRUE(SaveData::PendingMachineName.empty());
        EXPECT_TRUE(garage.screen()->canClick_) << "the other cars still take a tap";
    }
    garage.TapCar(1);
    t.Seconds(0.2);
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
}

}  // namespace
}  // namespace dm
