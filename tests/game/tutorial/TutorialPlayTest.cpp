// The whole first-run tutorial played through the input layer
// only, the way a child follows the hand guides: the title sends a first run
// to "teach"; there the 1 is dragged onto the 2, a line is drawn through the
// 3, the 1 is dragged onto the skateboard, a wrong card is pressed (the
// question comes back) and then the right one, and the gift box is tapped.
// The run ends with the first run's progress stored and "selectgame" loaded
// after the tutorial's delay; the next title goes there directly.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/Skateboard.h"
#include "game/screens/TitleScreen.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialNumberBlock.h"
#include "tests/game/tutorial/TutorialBattleFixture.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace dm {
namespace {

using Step = TutorialDirector::Step;

class Child {
public:
    explicit Child(test::TeachRun& run) : r(run) {}

    static glm::vec2 Screen(glm::vec2 world) {
        return test::ScreenOf({world.x, world.y, 0.0f});
    }
    void MoveTo(glm::vec2 world) {
        Input::QueueMouseMove(Screen(world));
        r.t.Frame();
        finger = world;
    }
    void Down(glm::vec2 world) {
        Input::QueueMouseMove(Screen(world));
        Input::QueueMouseButton(0, true, Screen(world));
        r.t.Frame();
        finger = world;
    }
    void Up() {
        Input::QueueMouseButton(0, false, Screen(finger));
        r.t.Frame();
    }
    // A finger moves at most 0.3 world units a frame.
    void Glide(glm::vec2 to) {
        const glm::vec2 from = finger;
        const int n = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / 0.3f)));
        for (int i = 1; i <= n; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        Down(from);
        Glide(to);
        for (int i = 0; i < 3; ++i) MoveTo(to);
        Up();
    }
    void Stroke(glm::vec2 from, glm::vec2 to) {
        Down(from);
        Glide(to);
        Up();
    }
    bool Until(const std::function<bool()>& done, double seconds) { return r.RunUntil(done, seconds); }

    static TutorialNumberBlock* BlockNumbered(int n) {
        TutorialBoxGrid* grid = TutorialBoxGrid::instance;
        if (!grid) return nullptr;
        for (TutorialNumberBlock* b : grid->blocks)
            if (b && b->_number == n) return b;
        return nullptr;
    }
    static glm::vec2 At(const TutorialNumberBlock* b, int cell = 0) {
        const glm::vec3 p = b->_cells[static_cast<std::size_t>(cell)]->transform()->position();
        return {p.x, p.y};
    }

    test::TeachRun& r;
    glm::vec2 finger{0.0f};
};

TEST(TutorialPlay, AFirstRunPlaysTheWholeTutorialAndGoesOnToSelectGame) {
    test::TeachRun r;
    LogCapture log;
    Child child(r);
    ASSERT_EQ(SaveData::EnterGameNum(), 0);
    ASSERT_EQ(TitleScreen::NextScene(SaveData::EnterGameNum()), "teach");
    ASSERT_TRUE(r.Load());
    TutorialDirector* director = r.director();
    ASSERT_NE(director, nullptr);
    Ref<TutorialDirector> keep(director);
    r.t.Seconds(1.0);  // the blocks have landed, the hand shows the way

    // The pile lesson: the 1 onto the 2.
    TutorialNumberBlock* one = Child::BlockNumbered(1);
    TutorialNumberBlock* two = Child::BlockNumbered(2);
    ASSERT_TRUE(one && two);
    child.Drag(Child::At(one), Child::At(two) + glm::vec2(0.0f, 1.6f));
    ASSERT_TRUE(child.Until([&] { return keep->cutStage->activeInHierarchy() && keep->cutTool->cutEnabled; }, 4.0));
    EXPECT_FALSE(keep->pileStage->activeInHierarchy());
    r.t.Seconds(1.0);

    // The cut lesson: a line down between two boxes of the 3.
    TutorialNumberBlock* three = Child::BlockNumbered(3);
    ASSERT_NE(three, nullptr);
    const glm::vec2 middle = Child::At(three, 1);
    child.Stroke(middle + glm::vec2(0.45f, 2.6f), middle + glm::vec2(0.45f, -2.8f));
    Skateboard* board = keep->skateboard.Get();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(child.Until([&] { return board->gameObject()->activeInHierarchy(); }, 4.0));
    EXPECT_FALSE(keep->cutTool->cutEnabled);
    r.t.Seconds(2.0);  // the skateboard has ridden in and stands

    // The car lesson: the 1 up onto the skateboard.
    one = Child::BlockNumbered(1);
    ASSERT_NE(one, nullptr);
    child.Drag(Child::At(one), {1.5f, 5.5f});
    EXPECT_TRUE(keep->started(Step::BattleLesson));
    ASSERT_TRUE(child.Until([&] { return r.battle() && r.battle()->setUp(); }, 5.0));
    EXPECT_FALSE(keep->carStage->activeInHierarchy());

    // The battle lesson: a wrong card first, then the right one.
    ASSERT_TRUE(r.WaitForAnswers());
    r.Press(r.CardShowing(3));
    EXPECT_FALSE(r.quiz()->acceptingAnswers);
    EXPECT_EQ(r.player()->attackCount, 0);
    ASSERT_TRUE(r.WaitForAnswers(2.0));  // asked again
    AnswerMark* right = r.CardShowing(2);
    ASSERT_NE(right, nullptr);
    r.Press(right);
    EXPECT_EQ(r.player()->attackCount, 1);

    // Nothing is stored until the gift box is opened.
    ASSERT_TRUE(child.Until([&] { return keep->giftBoxReady; }, 5.0));
    EXPECT_EQ(SaveData::EnterGameNum(), 0);
    EXPECT_EQ(SaveData::GetMachineLock(15), 0);
    r.Tap(keep->giftBox->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(keep->started(Step::OpenBox));

    PreferenceStore stored;
    ASSERT_TRUE(stored.Open((r.t.dataDir() / "prefs.sqlite3").string()));
    EXPECT_EQ(stored.GetInt("EnterGameNum", 0), 1);
    EXPECT_EQ(stored.GetInt("MachineLock15", 0), 1);
    EXPECT_EQ(stored.GetString("FreedomPlayerMachineName"), "machinecar_15");

    // "selectgame" is asked for 0.65 s after the press, with its 3 s delay.
    r.t.Seconds(0.65 + 2.8);
    EXPECT_TRUE(r.ActiveScene("teach"));
    ASSERT_TRUE(child.Until([&] { return r.ActiveScene("selectgame"); }, 5.0));
    EXPECT_EQ(TitleScreen::NextScene(SaveData::EnterGameNum()), "selectgame");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
