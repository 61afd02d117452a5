// The garage's screen ("carport") from its scene file, through the input
// layer: the return button at the left edge of every screen and its way
// back to the hub menu, the row fitted to the screen's width (standing
// still on a wide screen, pulled and springing back on a narrow one), the
// timing of the unveilings, a return tap racing a car tap, and a whole
// visit drawn without missing art or complaints in the log.
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/TweenPosition.h"
#include "game/display/ElasticDragArea.h"
#include "tests/game/machines/CarportKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using test::CarportKit;
using test::Playing;

class CarportScreenTest : public ::testing::Test {
protected:
    void SetUp() override { RenderSystem::Ensure(); }
    void TearDown() override { Input::Reset(); }

    test::TestEngine t;
    CarportKit garage{t};
};

float LeftEdge() {
    return Camera::main()->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).x;
}

// ---------------------------------------------------------------- the width

struct ScreenSize {
    int width, height;
    bool narrow;
};

class CarportScreens : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override { Input::Reset(); }
};

TEST_P(CarportScreens, TheReturnButtonStandsAtTheLeftEdgeAndTheRowFitsTheWidth) {
    const ScreenSize s = GetParam();
    test::TestEngineOptions options;
    options.width = s.width;
    options.height = s.height;
    test::TestEngine t(options);
    RenderSystem::Ensure();
    CarportKit garage(t);
    garage.Load();
    const float left = LeftEdge();
    const glm::vec3 back = garage.screen()->returnButton_->transform()->position();
    EXPECT_NEAR(back.x, left + 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 6.7f, 1e-4f);
    ElasticDragArea* area = garage.screen()->dragAreas_[0].Get();
    Transform* row = area->target.Get();
    EXPECT_EQ(area->active, s.narrow);
    if (!s.narrow) {
        EXPECT_EQ(area->minBounds, glm::vec2(0.0f));
        // Every bay is on screen whole.
        for (int n = 1; n <= 20; ++n) EXPECT_LT(std::fabs(garage.car(n)->transform()->position().x) + 2.3f, -left) << n;
    } else {
        EXPECT_EQ(area->minBounds, glm::vec2(-3.0f, 0.0f));
        EXPECT_EQ(area->maxBounds, glm::vec2(3.0f, 0.0f));
        // Up to 2.5 further on each side, springing back.
        EXPECT_EQ(area->hardMin, glm::vec2(-5.5f, -2.5f));
        EXPECT_EQ(area->hardMax, glm::vec2(5.5f, 2.5f));
        // The row glides in from the right as the garage opens.
        EXPECT_GT(row->localPosition().x, 2.0f);
        t.Seconds(0.6);
        EXPECT_NEAR(row->localPosition().x, 0.0f, 1e-4f);
    }

    // A finger put on a car in the middle and pulled to the left.
    const glm::vec2 from = CarportKit::Screen(garage.car(8)->transform()->position());
    garage.Down(from);
    for (int i = 1; i <= 40; ++i) garage.MoveTo(from - glm::vec2(20.0f * static_cast<float>(i), 0.0f));
    const float pulled = row->localPosition().x;
    garage.Up();
    t.Seconds(0.8);
    if (s.narrow) {
        EXPECT_LT(pulled, -3.0f);
        EXPECT_GE(pulled, -5.5f - 1e-4f);
        EXPECT_NEAR(row->localPosition().x, -3.0f, 1e-3f) << "back to the edge of its rest bounds";
        // The far right bays are now in view.
        EXPECT_LT(garage.car(5)->transform()->position().x + 2.3f, -left + 1e-3f);
    } else {
        EXPECT_EQ(row->localPosition().x, 0.0f) << "a wide screen's row stands still";
    }
    EXPECT_TRUE(garage.requested.empty()) << "a pull is no tap";
    EXPECT_TRUE(garage.screen()->canClick_);
}

class CarportNarrowScreen : public ::testing::Test {
protected:
    void TearDown() override { Input::Reset(); }
};

TEST_F(CarportNarrowScreen, TheWallPullsTheRowToo) {
    test::TestEngineOptions options;
    options.width = 1024;
    options.height = 768;
    test::TestEngine narrow(options);
    RenderSystem::Ensure();
    CarportKit kit(narrow);
    kit.Load();
    narrow.Seconds(0.6);
    Transform* row = kit.screen()->dragAreas_[0]->target.Get();
    // Above the top row, right of the title.
    const glm::vec2 from = CarportKit::Screen({5.0f, 5.75f, 0.0f});
    kit.Down(from);
    for (int i = 1; i <= 10; ++i) kit.MoveTo(from + glm::vec2(10.0f * static_cast<float>(i), 0.0f));
    EXPECT_GT(row->localPosition().x, 1.0f);
    kit.Up();
    narrow.Seconds(0.6);
    EXPECT_GT(row->localPosition().x, 1.0f) << "inside its rest bounds it stays";
}

INSTANTIATE_TEST_SUITE_P(Carport, CarportScreens,
                         ::testing::Values(ScreenSize{1280, 720, false}, ScreenSize{2340, 1080, false},
                                           ScreenSize{1024, 768, true}, ScreenSize{1560, 1080, true}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST_F(CarportScreenTest, TheRowIsSwitchedOffFromALeftEdgeOfMinusTwelveOnAndFreedRightOfIt) {
    struct Case {
        float left;
        bool narrow;
    };
    garage.Load();
    CarportScreen* screen = garage.screen();
    ElasticDragArea* area = screen->dragAreas_[0].Get();
    TweenPosition* glide = area->target->gameObject()->GetComponent<TweenPosition>();
    for (const Case c : {Case{-12.8f, false}, Case{-12.0f, false}, Case{-11.9f, true}, Case{-9.6f, true}}) {
        SCOPED_TRACE(c.left);
        area->active = true;
        area->minBounds = area->maxBounds = glm::vec2(0.0f);
        glide->SetEnabled(false);
        screen->FitRow(c.left);
        EXPECT_EQ(area->active, !c.narrow ? false : true);
        EXPECT_EQ(area->maxBounds, c.narrow ? glm::vec2(3.0f, 0.0f) : glm::vec2(0.0f));
        EXPECT_EQ(area->minBounds, c.narrow ? glm::vec2(-3.0f, 0.0f) : glm::vec2(0.0f));
        EXPECT_EQ(glide->enabled(), c.narrow);
    }
}

// ---------------------------------------------------------------- unveiling

TEST_F(CarportScreenTest, ThreeEarnedCarsUnveilHalfASecondInThenFourTenthsApart) {
    for (int n = 1; n <= 14; ++n) SaveData::SetMachineLock(n, 2);
    // The list's indices 0, 4 and 9.
    for (const int n : {1, 5, 10}) SaveData::SetMachineLock(n, 1);
    garage.ArmWatch();
    garage.Load();
    garage.WatchUnveils(2.0);
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(garage.unveiledAt[1], 0.5, frame + 1e-6);
    EXPECT_NEAR(garage.unveiledAt[5], 0.9, frame + 1e-6);
    EXPECT_NEAR(garage.unveiledAt[10], 1.3, frame + 1e-6);
    for (int n = 1; n <= 20; ++n)
        if (n != 1 && n != 5 && n != 10) {
            EXPECT_LT(garage.unveiledAt[n], 0.0) << n;
        }
}

TEST_F(CarportScreenTest, WithNoCarEarnedNothingIsUnveiledAndTheCarsTakeTapsAtOnce) {
    for (int n = 1; n <= 14; ++n) SaveData::SetMachineLock(n, 2);
    garage.Load();
    EXPECT_TRUE(garage.screen()->canClick_);
    for (int i = 0; i < 90; ++i) {
        t.Frame();
        ASSERT_EQ(Playing("car_unlock"), 0);
    }
    garage.TapCar(12);
    t.Seconds(0.2);
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
}

TEST_F(CarportScreenTest, CarsTakeATapWhileTheUnveilingsRun) {
    garage.Load();  // a fresh install: fourteen unveilings, 5.7 s in all
    t.Seconds(1.0);
    garage.TapCar(18);
    t.Seconds(0.2);
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
    EXPECT_EQ(SaveData::PendingMachineName, "machinecar_18");
}

// ---------------------------------------------------------------- return

TEST_F(CarportScreenTest, TheReturnButtonLeadsToTheHubMenu) {
    garage.Load();
    GameObject* back = garage.screen()->returnButton_.Get();
    garage.TapReturn();
    ASSERT_EQ(garage.requested, std::vector<std::string>{"selectgame"});
    EXPECT_EQ(garage.modes[0], LoadMode::StreamFadeAsync);
    EXPECT_EQ(Playing("button_return"), 1);
    t.Seconds(0.1);
    EXPECT_GT(back->transform()->localScale().x, 1.05f) << "it pulses";
    t.Seconds(1.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectgame");
}

TEST_F(CarportScreenTest, AReturnTapWithinTheCarsDipWinsAndALaterOneIsRefused) {
    // Within the 0.15 s before the car's load: the hub menu loads.
    garage.Load();
    garage.TapCar(3);
    garage.TapReturn();
    t.Seconds(0.3);
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectgame"});
    EXPECT_FALSE(garage.screen()->canClick_) << "the garage is being left";
    EXPECT_TRUE(SaveData::PendingMachineName.empty()) << "no car was chosen";
    t.Seconds(1.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectgame");

    // After the car's load has been asked for: the return tap still sounds
    // and pulses, but the vehicle choice comes.
    garage.requested.clear();
    garage.modes.clear();
    garage.Load();
    while (App::GetMgrLevel()->isLoading()) t.Frame();
    garage.TapCar(3);
    t.Seconds(0.2);
    ASSERT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
    garage.TapReturn();
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectmachine"});
    EXPECT_EQ(Playing("button_return"), 1);
    t.Seconds(0.1);
    EXPECT_GT(garage.screen()->returnButton_->transform()->localScale().x, 1.05f);
    t.Seconds(3.0);
    EXPECT_NE(t->scenes().GetActiveScene().name, "carport");
    EXPECT_NE(t->scenes().GetActiveScene().name, "selectgame");
}

TEST_F(CarportScreenTest, TheBackKeyLeadsToTheHubMenu) {
    garage.Load();
    Input::QueueKey(KeyCode::Escape, true);
    t.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    t.Frame();
    EXPECT_EQ(garage.requested, std::vector<std::string>{"selectgame"});
}

TEST_F(CarportScreenTest, AWholeVisitIsDrawnWithNoArtMissingAndNothingLogged) {
    LogCapture log;
    garage.Load();
    t.Seconds(6.5);  // every unveiling of a fresh install, drawn frame by frame
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
