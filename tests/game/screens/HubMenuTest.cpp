// The hub menu ("selectgame") played from its scene file through the input
// layer only: the mouse stands for the child's finger. Its four doors, the
// one-tap rule, the report door's place on screens of every shape, the car
// on the road, the meadow that springs back, the back key, and the two-tap
// home button.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/app/App.h"
#include "game/display/ElasticDragArea.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/screens/HomeButtonPanel.h"
#include "game/screens/HubMenu.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dm {
namespace {

// Live objects named "Audio:<clip>": the sounds playing now.
int Playing(const std::string& clip) {
    int n = 0;
    for (const auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && !go->IsDestroying() && go->name() == "Audio:" + clip) ++n;
    return n;
}

class HubKit {
public:
    explicit HubKit(test::TestEngine& t) : t_(t) {}

    // Loads the hub menu as a scene change does and runs its first frame.
    void Load() {
        t_->scenes().LoadScene("selectgame");
        t_.Frame();
        MgrLevel* level = App::GetMgrLevel();
        level->LoadRequested.Add([this](const std::string& name) {
            requested.push_back(name);
            mode = App::GetMgrLevel()->targetMode();
        });
        level->SceneChanging.Add([this](const std::string& name) {
            if (changingAt < 0.0) changingAt = Time::time();
            changingTo = name;
        });
    }
    HubMenu* menu() const { return FindObjectOfType<HubMenu>(); }
    GameObject* door(const std::string& kind) const {
        HubMenu* m = menu();
        if (kind == "report") return m->reportButton_.Get();
        if (kind == "level") return m->levelButton_.Get();
        if (kind == "machine") return m->machineButton_.Get();
        return m->carportButton_.Get();
    }
    HomeButtonPanel* home() const { return FindObjectOfType<HomeButtonPanel>(); }

    static glm::vec2 Screen(const glm::vec3& world) { return test::ScreenOf(world); }
    // Where the home button shows on the screen.
    glm::vec2 HomePoint() const { return test::ScreenOf(home()->transform()); }

    void Down(glm::vec2 screen) { finger_.Down(screen); }
    void MoveTo(glm::vec2 screen) { finger_.MoveTo(screen); }
    void Up() { finger_.Up(); }
    void TapScreen(glm::vec2 screen) { finger_.Tap(screen); }
    // A tap on a door's picture.
    void TapDoor(const std::string& kind) { TapScreen(Screen(door(kind)->transform()->position())); }

    std::vector<std::string> requested;
    LoadMode mode = LoadMode::Default;
    double changingAt = -1.0;
    std::string changingTo;

private:
    test::TestEngine& t_;
    test::Finger finger_{t_};
};

class HubMenuTest : public ::testing::Test {
protected:
    void SetUp() override { RenderSystem::Ensure(); }
    void TearDown() override { Input::Reset(); }

    test::TestEngine t;
    HubKit hub{t};
};

// ---------------------------------------------------------------- the doors

struct DoorCase {
    const char* door;
    const char* scene;
    bool pulses;  // the report door pulses, the other three pop
};

class HubDoors : public ::testing::TestWithParam<DoorCase> {
protected:
    void TearDown() override { Input::Reset(); }
};

TEST_P(HubDoors, OneTapOpensItsSceneAfterASecond) {
    const DoorCase c = GetParam();
    test::TestEngine t;
    RenderSystem::Ensure();
    HubKit hub(t);
    LogCapture log;
    hub.Load();
    GameObject* door = hub.door(c.door);
    ASSERT_NE(door, nullptr);
    const double tapped = Time::time() + 3.0 / 60.0;  // the release comes three frames on
    hub.TapDoor(c.door);
    ASSERT_EQ(hub.requested, std::vector<std::string>{c.scene});
    EXPECT_EQ(hub.mode, LoadMode::LoadingCacheStreamFadeAsync);
    EXPECT_FALSE(hub.menu()->canClick());
    // The sound at once; the door swells from its scale of 1.
    EXPECT_EQ(Playing("car_click"), 1);
    t.Seconds(0.1);
    EXPECT_GT(door->transform()->localScale().x, 1.02f) << (c.pulses ? "the pulse" : "the pop");
    // The load waits its second, then whitens the screen for 0.3 s before
    // the old scene goes.
    t.Seconds(0.8);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectgame");
    EXPECT_LT(hub.changingAt, 0.0);
    t.Seconds(0.5);
    EXPECT_NEAR(hub.changingAt - tapped, 1.3, 0.05);
    t.Seconds(4.0);
    if (t->scenes().IsKnown(c.scene)) {
        EXPECT_EQ(t->scenes().GetActiveScene().name, c.scene);
    } else {
        // The scene is not built yet: the loader was asked for it, and said
        // that it is missing.
        std::printf("[ note ] \"%s\" is not built yet: the door asked for it and the loader reported it missing\n",
                    c.scene);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the scene '" + std::string(c.scene) + "' is missing"));
    }
}

INSTANTIATE_TEST_SUITE_P(HubEveryDoor, HubDoors,
                         ::testing::Values(DoorCase{"report", "report", true}, DoorCase{"level", "selectlevel", false},
                                           DoorCase{"machine", "selectmachine", false},
                                           DoorCase{"carport", "carport", false}),
                         [](const ::testing::TestParamInfo<DoorCase>& p) { return std::string(p.param.door); });

TEST_F(HubMenuTest, OnlyTheFirstTapOnAnyDoorCounts) {
    hub.Load();
    GameObject* level = hub.door("level");
    hub.TapDoor("machine");
    hub.TapDoor("level");
    hub.TapDoor("machine");
    EXPECT_EQ(hub.requested, std::vector<std::string>{"selectmachine"});
    EXPECT_EQ(Playing("car_click"), 1);
    t.Seconds(0.2);
    // The second door neither pops nor sounds.
    EXPECT_EQ(level->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(HubMenuTest, ATapWhileTheLoaderStillSettlesIsNotSpent) {
    // The hub as the title brings it in: the loader stays busy for a moment
    // after the scene has arrived.
    App::GetMgrLevel()->LoadScene("selectgame", 0.0f, LoadMode::FadeAsync);
    MgrLevel* level = App::GetMgrLevel();
    while (t->scenes().GetActiveScene().name != "selectgame") t.Frame();
    hub.requested.clear();
    level->LoadRequested.Add([this](const std::string& name) { hub.requested.push_back(name); });
    ASSERT_TRUE(level->isLoading());
    hub.TapDoor("carport");
    EXPECT_TRUE(hub.requested.empty());
    EXPECT_TRUE(hub.menu()->canClick()) << "a refused tap would leave every door dead";
    EXPECT_EQ(Playing("car_click"), 0);
    while (level->isLoading()) t.Frame();
    hub.TapDoor("carport");
    EXPECT_EQ(hub.requested, std::vector<std::string>{"carport"});
}

// ---------------------------------------------------------------- layout

TEST(HubMenuLayout, TheReportDoorStandsAtTheRightEdgeOfEveryScreen) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{1280, 720}, Screen{1560, 720}, Screen{960, 720}, Screen{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        test::TestEngineOptions options;
        options.width = s.width;
        options.height = s.height;
        test::TestEngine t(options);
        HubKit hub(t);
        hub.Load();
        const float right = Camera::main()->ScreenToWorldPoint({static_cast<float>(s.width), 0.0f, 10.0f}).x;
        const glm::vec3 p = hub.door("report")->transform()->position();
        EXPECT_NEAR(p.x, right - 1.5f, 1e-4f);
        EXPECT_NEAR(p.y, HubMenu::kReportHeight, 1e-4f);
        // The three big doors are on screen whole, the report door too.
        for (const char* kind : {"level", "machine", "carport"}) {
            const float x = hub.door(kind)->transform()->position().x;
            EXPECT_LT(std::fabs(x) + 2.75f, right) << kind;
        }
        EXPECT_LT(p.x + 0.8f, right);
        // Its top (the door is 1.41 high) under the top of the view.
        EXPECT_LT(p.y + 0.705f, Camera::main()->ScreenToWorldPoint({0.0f, static_cast<float>(s.height), 10.0f}).y);
    }
}

TEST_F(HubMenuTest, TheCarDrivesAlongTheRoadAndTheDrawnSceneLacksNoArt) {
    LogCapture log;
    hub.Load();
    Transform* car = hub.menu()->pathTarget_->transform();
    const glm::vec3 start = car->position();
    EXPECT_NEAR(start.x, -22.0f, 0.1f);  // it set off in this first frame
    t.Seconds(4.5);
    const glm::vec3 halfway = car->position();
    EXPECT_NEAR(halfway.x, 0.0f, 0.2f);
    EXPECT_NEAR(halfway.y, start.y, 1e-4f);
    // Drawn frames of the whole scene: no art missing, nothing logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(HubMenuTest, PullingTheMeadowMovesTheDoorsAndTheySpringBack) {
    hub.Load();
    Transform* row = hub.menu()->dragAreas_[0]->transform();
    GameObject* level = hub.door("level");
    // Below the doors' plates, on the grass.
    const glm::vec2 from = HubKit::Screen({-2.0f, -4.4f, 0.0f});
    hub.Down(from);
    for (int i = 1; i <= 10; ++i) hub.MoveTo(from + glm::vec2(12.0f * static_cast<float>(i), 0.0f));
    EXPECT_GT(row->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(row->localPosition().y, 0.0f);
    hub.Up();
    EXPECT_TRUE(hub.requested.empty()) << "a drag is no tap on a door";
    t.Seconds(0.6);
    EXPECT_NEAR(row->localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(level->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(HubMenuTest, TheLayoutChangeMovesTheReportDoorAndHoldsTheRow) {
    // No hook of this game calls it; a platform layer that does gets this.
    hub.Load();
    HubMenu* menu = hub.menu();
    const float x = hub.door("report")->transform()->localPosition().x;
    ElasticDragArea* area = menu->dragAreas_[0].Get();
    area->minBounds = glm::vec2(-3.0f);
    area->maxBounds = glm::vec2(3.0f);
    area->gameObject()->GetComponent<TweenPosition>()->SetEnabled(true);
    menu->AdjustLayout();
    EXPECT_FLOAT_EQ(hub.door("report")->transform()->localPosition().x, x - 1.0f);
    EXPECT_EQ(area->minBounds, glm::vec2(0.0f));
    EXPECT_EQ(area->maxBounds, glm::vec2(0.0f));
    EXPECT_FALSE(area->gameObject()->GetComponent<TweenPosition>()->enabled());
}

TEST_F(HubMenuTest, TheBackKeyLeadsToTheTitle) {
    hub.Load();
    Input::QueueKey(KeyCode::Escape, true);
    t.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    t.Frame();
    EXPECT_EQ(hub.requested, std::vector<std::string>{"title"});
    // A door tapped now is not taken: the title is on its way.
    hub.TapDoor("level");
    EXPECT_EQ(hub.requested, std::vector<std::string>{"title"});
}

// ---------------------------------------------------------------- the home button

class HubHomeButton : public HubMenuTest {
protected:
    void SetUp() override {
        HubMenuTest::SetUp();
        hub.Load();
        panel = hub.home();
        ASSERT_NE(panel, nullptr);
        homeFace = panel->homeIcon_.Get();
        confirmFace = panel->confirmIcon_.Get();
    }
    float Alpha(GameObject* face) { return face->GetComponent<UIWidget>()->alpha(); }
    void Tap() { hub.TapScreen(hub.HomePoint()); }

    HomeButtonPanel* panel = nullptr;
    GameObject* homeFace = nullptr;
    GameObject* confirmFace = nullptr;
};

TEST_F(HubHomeButton, OneTapAsksAndTwoSecondsLaterTheHomeFaceIsBack) {
    EXPECT_EQ(confirmFace->transform()->localScale(), glm::vec3(0.0f));
    Tap();
    EXPECT_FALSE(panel->homeShown());
    EXPECT_EQ(Playing("button_press"), 1);
    t.Seconds(0.9);  // the swap (0.3 s) and the pop after it are over
    EXPECT_NEAR(confirmFace->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(homeFace->transform()->localScale().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Alpha(homeFace), 0.0f, 1e-3f);
    EXPECT_TRUE(homeFace->activeSelf()) << "the hidden face stays active";
    t.Seconds(1.15);  // 2 s after the tap
    EXPECT_TRUE(panel->homeShown());
    t.Seconds(1.0);
    EXPECT_NEAR(homeFace->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(Alpha(homeFace), 1.0f, 1e-3f);
    EXPECT_NEAR(confirmFace->transform()->localScale().x, 0.0f, 1e-3f);
    EXPECT_TRUE(hub.requested.empty());
}

TEST_F(HubHomeButton, TwoTapsASecondApartLeaveForItsScene) {
    Tap();
    t.Seconds(1.0);
    const double second = Time::time() + 3.0 / 60.0;
    Tap();
    EXPECT_EQ(Playing("button_confirm"), 1);
    ASSERT_EQ(hub.requested, std::vector<std::string>{"title"});
    EXPECT_EQ(hub.mode, LoadMode::LoadingCacheStreamFadeAsync);
    // 0.3 s of delay, then 0.3 s of white before the old scene goes.
    t.Seconds(0.7);
    EXPECT_NEAR(hub.changingAt - second, 0.6, 0.05);
}

TEST_F(HubHomeButton, ATapInsideTheBusyTimeIsIgnored) {
    Tap();
    t.Seconds(0.5);
    Tap();
    EXPECT_EQ(Playing("button_confirm"), 0);
    EXPECT_TRUE(hub.requested.empty());
    EXPECT_FALSE(panel->homeShown());
    t.Seconds(1.5);
    EXPECT_TRUE(panel->homeShown());
}

TEST_F(HubHomeButton, ATapAfterTheHomeFaceReturnedAsksAgain) {
    Tap();
    t.Seconds(2.5);
    ASSERT_TRUE(panel->homeShown());
    Tap();
    EXPECT_FALSE(panel->homeShown());
    EXPECT_TRUE(hub.requested.empty());
    EXPECT_EQ(Playing("button_confirm"), 0);
}

TEST_F(HubHomeButton, AHeldFingerSwellsTheShownFaceButNotWhileBusy) {
    // Held, then slid off and lifted: no tap, the face shrinks back.
    hub.Down(hub.HomePoint());
    t.Seconds(0.25);
    EXPECT_NEAR(homeFace->transform()->localScale().x, 1.2f, 1e-3f);
    hub.MoveTo({640.0f, 360.0f});
    hub.Up();
    t.Seconds(0.25);
    EXPECT_NEAR(homeFace->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(panel->homeShown());
    EXPECT_EQ(Playing("button_press"), 0);
    // A tap, and a second later the confirm face swells under the finger.
    Tap();
    t.Seconds(1.0);
    hub.Down(hub.HomePoint());
    t.Seconds(0.25);
    EXPECT_NEAR(confirmFace->transform()->localScale().x, 1.2f, 1e-3f);
    hub.Up();  // the confirming tap: busy again, the face goes back to 1
    ASSERT_EQ(hub.requested, std::vector<std::string>{"title"});
    t.Seconds(0.1);
    hub.Down(hub.HomePoint());  // inside the busy time
    t.Seconds(0.15);
    EXPECT_NEAR(confirmFace->transform()->localScale().x, 1.0f, 1e-3f) << "a touch in the busy time does nothing";
}

}  // namespace
}  // namespace dm
