// The tutorial's three block lessons played from the scene "teach" through
// the input layer only (the mouse as finger 0: presses, drags and strokes at
// screen points), with the real director: each lesson is done the way the
// hand guide shows it, a child who waits or does the wrong thing is never
// stuck, and a lesson reported twice moves the tutorial on once.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialDirector.h"
#include "game/tutorial/TutorialHandGuide.h"
#include "game/tutorial/TutorialNumberBlock.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace dm {
namespace {

using Step = TutorialDirector::Step;

class TutorialLessonTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Ensure();
        ASSERT_TRUE(t->scenes().LoadScene("teach"));
        t.Frame();
        grid = TutorialBoxGrid::instance;
        ASSERT_NE(grid, nullptr);
        GameObject* d = GameObject::Find("Director");
        ASSERT_NE(d, nullptr);
        director = d->GetComponent<TutorialDirector>();
        ASSERT_NE(director.Get(), nullptr);
        t.Seconds(0.5);  // the blocks have settled
    }

    static glm::vec2 Screen(glm::vec2 world) {
        return test::ScreenOf({world.x, world.y, 0.0f});
    }
    void MoveTo(glm::vec2 world) {
        Input::QueueMouseMove(Screen(world));
        t.Frame();
        finger = world;
    }
    void Down(glm::vec2 world) {
        Input::QueueMouseMove(Screen(world));
        Input::QueueMouseButton(0, true, Screen(world));
        t.Frame();
        finger = world;
    }
    void Up() {
        Input::QueueMouseButton(0, false, Screen(finger));
        t.Frame();
    }
    // The finger moves in steps of at most 0.3 world units a frame.
    void Glide(glm::vec2 to) {
        const glm::vec2 from = finger;
        const int n = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / 0.3f)));
        for (int i = 1; i <= n; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    }
    // Press on `from`, carry the finger to `to`, wait there, let go.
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
    // Frames until `done`, at most `seconds`; true when it came.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            t.Frame();
        }
        return done();
    }

    TutorialNumberBlock* BlockNumbered(int n) const {
        for (TutorialNumberBlock* b : grid->blocks)
            if (b && b->_number == n) return b;
        return nullptr;
    }
    static glm::vec2 At(const TutorialNumberBlock* b, int cell = 0) {
        const glm::vec3 p = b->_cells[static_cast<std::size_t>(cell)]->transform()->position();
        return {p.x, p.y};
    }
    static bool Shown(const Ref<GameObject>& stage) { return stage && stage->activeInHierarchy(); }
    // The guide is showing its gesture: not stepped aside, its hand grown.
    static bool Guiding(const TutorialHandGuide* g) {
        return g && !g->paused() && !g->hiding() && !g->fingers.empty() &&
               g->fingers[0].hand->transform()->localScale().x > 0.99f;
    }

    // The pile lesson done as the guide shows it: the 1 onto the 2.
    void DoPile() {
        TutorialNumberBlock* one = BlockNumbered(1);
        TutorialNumberBlock* two = BlockNumbered(2);
        ASSERT_TRUE(one && two);
        Drag(At(one), At(two, 0) + glm::vec2(0.0f, 1.6f));
    }
    void WaitForCutLesson() {
        ASSERT_TRUE(Until([&] { return Shown(director->cutStage) && director->cutTool->cutEnabled; }, 4.0));
        t.Seconds(1.0);
    }

    test::TestEngine t;
    LogCapture log;
    TutorialBoxGrid* grid = nullptr;
    Ref<TutorialDirector> director;
    glm::vec2 finger{0.0f};
};

TEST_F(TutorialLessonTest, ThePileLessonIsDoneByDraggingTheOneOntoTheTwo) {
    TutorialNumberBlock* two = BlockNumbered(2);
    ASSERT_NE(two, nullptr);
    Ref<TutorialNumberBlock> receiver(two);
    DoPile();
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->_number, 3);
    EXPECT_EQ(receiver->_cells.size(), 3u);
    EXPECT_TRUE(director->started(Step::CutLesson));
    EXPECT_FALSE(grid->blockInputEnabled);
    // The pile stage stays in sight until the curtain has fallen.
    EXPECT_TRUE(Shown(director->pileStage));
    WaitForCutLesson();
    EXPECT_FALSE(Shown(director->pileStage));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialLessonTest, APileLessonWaitsForAChildWhoDoesNothingOrDropsTheBlockElsewhere) {
    TutorialNumberBlock* one = BlockNumbered(1);
    ASSERT_NE(one, nullptr);
    TutorialHandGuide* guide = one->handGuide.Get();
    ASSERT_NE(guide, nullptr);
    // Nothing done for ten seconds: the guide goes on showing the gesture.
    t.Seconds(10.0);
    EXPECT_TRUE(Guiding(guide));
    EXPECT_FALSE(director->started(Step::CutLesson));

    // Dragged off to an empty spot: the guide steps aside while the block is
    // held, the block lands there, and the guide shows the gesture again.
    Down(At(one));
    Glide({-9.2f, 5.0f});
    EXPECT_TRUE(guide->paused());
    Up();
    EXPECT_NEAR(At(one).x, -9.75f, 1e-3f);
    EXPECT_NEAR(At(one).y, 1.0f, 1e-3f);  // let go in the air: the top floor row
    EXPECT_TRUE(Until([&] { return Guiding(guide); }, 3.0));
    EXPECT_FALSE(director->started(Step::CutLesson));
    EXPECT_TRUE(grid->blockInputEnabled);

    // Picked up and put down at once, twice: still waiting, still shown.
    for (int i = 0; i < 2; ++i) {
        Down(At(one));
        Up();
    }
    EXPECT_TRUE(Until([&] { return Guiding(guide); }, 3.0));

    // The lesson can still be done.
    DoPile();
    EXPECT_TRUE(director->started(Step::CutLesson));
    WaitForCutLesson();
}

TEST_F(TutorialLessonTest, APileReportedTwiceMovesTheTutorialOnOnce) {
    TutorialNumberBlock* two = BlockNumbered(2);
    Ref<TutorialNumberBlock> receiver(two);
    DoPile();
    ASSERT_TRUE(receiver);
    // The block landing a second time, and taps on it while the curtain
    // comes: one change only.
    receiver->FinishPileStep();
    Down(At(receiver.Get()));
    Up();
    Down(At(receiver.Get()));
    Up();
    EXPECT_FALSE(receiver->_dragging);
    int drops = 0;
    bool down = false;
    for (int i = 0; i < 6 * 60; ++i) {
        const bool covered = director->curtain->transform()->localPosition().y < 1.0f;
        if (covered && !down) ++drops;
        down = covered;
        t.Frame();
    }
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(Shown(director->cutStage));
    EXPECT_FALSE(director->started(Step::CarLesson));
}

TEST_F(TutorialLessonTest, TheCutLessonWaitsThroughWrongStrokesAndEndsWithACut) {
    DoPile();
    WaitForCutLesson();
    TutorialNumberBlock* three = BlockNumbered(3);
    ASSERT_NE(three, nullptr);
    TutorialHandGuide* guide = three->handGuide.Get();
    ASSERT_NE(guide, nullptr);
    const glm::vec2 middle = At(three, 1);
    // Presses on the block do nothing in this lesson: only the cut tool listens.
    Down(middle);
    Up();
    EXPECT_FALSE(three->_dragging);
    // A stroke along the row, and one beside the block, cut nothing.
    Stroke(middle + glm::vec2(-4.0f, 0.2f), middle + glm::vec2(4.0f, 0.2f));
    Stroke(middle + glm::vec2(5.0f, 2.0f), middle + glm::vec2(5.0f, -2.0f));
    EXPECT_EQ(three->_cells.size(), 3u);
    EXPECT_TRUE(Guiding(guide));
    EXPECT_FALSE(director->started(Step::CarLesson));

    // Down between the middle box and the right one, as the hand shows: the
    // left two boxes leave in a new block, the right one stays.
    Stroke(middle + glm::vec2(0.45f, 2.6f), middle + glm::vec2(0.45f, -2.8f));
    EXPECT_EQ(three->_cells.size(), 1u);
    EXPECT_EQ(three->_number, 1);
    EXPECT_TRUE(director->started(Step::CarLesson));
    EXPECT_FALSE(director->cutTool->cutEnabled);
    // A second stroke in the same lesson starts nothing.
    Stroke(middle + glm::vec2(-0.45f, 2.6f), middle + glm::vec2(-0.45f, -2.8f));
    t.Frame();  // the new block starts
    std::vector<int> numbers;
    for (TutorialNumberBlock* b : grid->blocks) numbers.push_back(b->_number);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    ASSERT_TRUE(Until([&] { return Shown(director->carStage); }, 4.0));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialLessonTest, TheCarLessonTakesTheOneOnlyOnTheSkateboard) {
    DoPile();
    WaitForCutLesson();
    TutorialNumberBlock* three = BlockNumbered(3);
    ASSERT_NE(three, nullptr);
    const glm::vec2 middle = At(three, 1);
    Stroke(middle + glm::vec2(0.45f, 2.6f), middle + glm::vec2(0.45f, -2.8f));
    Skateboard* board = director->skateboard.Get();
    ASSERT_NE(board, nullptr);
    // The skateboard rides in and stands.
    ASSERT_TRUE(Until([&] { return board->gameObject()->activeInHierarchy(); }, 4.0));
    t.Seconds(2.0);
    EXPECT_NEAR(board->transform()->position().x, 0.0f, 1e-3f);
    ASSERT_TRUE(grid->blockInputEnabled);
    TutorialNumberBlock* one = BlockNumbered(1);
    ASSERT_NE(one, nullptr);
    TutorialHandGuide* guide = one->handGuide.Get();
    ASSERT_NE(guide, nullptr);

    // Dropped beside the skateboard: it lands on the top floor row, the
    // lesson waits and the hand shows the way again, from where the block
    // now lies to the same spot.
    const glm::vec2 home = At(one);
    const glm::vec3 guideHome = guide->transform()->position();
    const glm::vec2 aim = glm::vec2(guideHome) + guide->targetPosition;
    Drag(At(one), {10.0f, 5.0f});
    EXPECT_NEAR(At(one).y, 1.0f, 1e-3f);
    EXPECT_FALSE(director->started(Step::BattleLesson));
    EXPECT_TRUE(Until([&] { return Guiding(guide); }, 3.0));
    const glm::vec2 moved = glm::vec2(guide->transform()->position()) - glm::vec2(guideHome);
    EXPECT_NEAR(moved.x, At(one).x - home.x, 1e-3f);
    EXPECT_NEAR(moved.y, At(one).y - home.y, 1e-3f);
    const glm::vec2 aimNow = glm::vec2(guide->transform()->position()) + guide->targetPosition;
    EXPECT_NEAR(aimNow.x, aim.x, 1e-3f);
    EXPECT_NEAR(aimNow.y, aim.y, 1e-3f);

    // Held over the board the zone glows in the right colour; let go, it is
    // loaded and rides away with the skateboard.
    Down(At(one));
    Glide({1.5f, 5.5f});
    for (int i = 0; i < 3; ++i) MoveTo({1.5f, 5.5f});
    EXPECT_EQ(grid->carTintRenderer->color(), grid->rightTint);
    EXPECT_TRUE(one->_boardArmed);
    Up();
    EXPECT_EQ(one->transform()->parent(), board->carrier.Get());
    EXPECT_TRUE(std::find(grid->blocks.begin(), grid->blocks.end(), one) == grid->blocks.end());
    EXPECT_TRUE(director->started(Step::BattleLesson));
    EXPECT_FALSE(grid->blockInputEnabled);
    EXPECT_EQ(grid->carTintRenderer->color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    t.Seconds(2.2);
    EXPECT_NEAR(board->transform()->position().x, 35.0f, 1e-2f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialLessonTest, TheHiddenSkateboardJudgesNoBlockInThePileLesson) {
    // The 2 held high in the pile lesson: no error glow (and no error
    // sound) from the skateboard of a lesson still to come.
    TutorialNumberBlock* two = BlockNumbered(2);
    ASSERT_NE(two, nullptr);
    Down(At(two));
    Glide({0.0f, 6.0f});
    EXPECT_EQ(grid->carTintRenderer->color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(two->_boardArmed);
    Up();
    EXPECT_FALSE(director->started(Step::BattleLesson));
}

}  // namespace
}  // namespace dm
