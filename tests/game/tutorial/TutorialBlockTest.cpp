// The tutorial's number block on a grid built in code: its pivot and badge,
// its number, the drag limits, the floor landings, the falls of blocks that
// lost their support, the shadows and the drop zone's tint, and the pile and
// skateboard targets.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialNumberBlock.h"
#include "tests/game/tutorial/TutorialBlockFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

using test::TutorialBlockFixture;
using Points = std::vector<glm::vec2>;
constexpr float kEps = 1e-3f;

class TutorialBlockTest : public ::testing::Test {
protected:
    void SetUp() override { sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>()); }
    static glm::vec2 Pos(const TutorialNumberBlock* b) { return TutorialBlockFixture::XY(b->transform()->position()); }
    std::size_t Sounds(const char* clip) const { return sink->Events(AudioEventKind::Started, clip).size(); }
    TutorialBlockFixture fx;
    RecordingSink* sink = nullptr;
};

TEST_F(TutorialBlockTest, ThePivotIsTheMiddleOfADominoOrSquareAndElseTheBoxNearestIt) {
    struct Case {
        const char* shape;
        Points cells;
        glm::vec2 pivot;
        int number;
    };
    const std::vector<Case> cases = {
        {"domino", {{0.75f, -6.5f}, {2.25f, -6.5f}}, {1.5f, -6.5f}, 2},
        {"row of three", {{0.75f, -5.0f}, {2.25f, -5.0f}, {3.75f, -5.0f}}, {2.25f, -5.0f}, 3},
        {"square", {{0.75f, -6.5f}, {2.25f, -6.5f}, {0.75f, -5.0f}, {2.25f, -5.0f}}, {1.5f, -5.75f}, 4},
        // All three are equally near the middle of the bounds: the last one wins.
        {"L", {{0.75f, -6.5f}, {2.25f, -6.5f}, {0.75f, -5.0f}}, {0.75f, -5.0f}, 3},
    };
    for (const Case& c : cases) {
        TutorialNumberBlock* b = fx.MakeBlock(c.cells);
        fx.Frame();
        EXPECT_NEAR(Pos(b).x, c.pivot.x, kEps) << c.shape;
        EXPECT_NEAR(Pos(b).y, c.pivot.y, kEps) << c.shape;
        EXPECT_EQ(b->_number, c.number) << c.shape;
        EXPECT_EQ(b->_numberSign->sprite(), fx.digits[static_cast<std::size_t>(c.number - 1)]) << c.shape;
        // The badge goes with the pivot, the boxes stay where they were.
        EXPECT_NEAR(TutorialBlockFixture::XY(b->_numberBadge->transform()->position()).x, c.pivot.x, kEps) << c.shape;
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_NEAR(glm::length(TutorialBlockFixture::CellAt(b, static_cast<int>(i)) - c.cells[i]), 0.0f, kEps) << c.shape;
        Destroy(b->gameObject());
        fx.Frame();
    }
}

TEST_F(TutorialBlockTest, WithoutNumbersTheBadgeHidesAndTheNumberKeepsItsLastValue) {
    fx.grid->showBlockNumbers = false;
    TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -6.5f}, {2.25f, -6.5f}});
    fx.Frame();
    EXPECT_FALSE(b->_numberBadge->gameObject()->activeSelf());
    EXPECT_EQ(b->_number, 0);
    fx.grid->showBlockNumbers = true;
    b->RefreshBlock();
    EXPECT_EQ(b->_number, 2);
    fx.grid->showBlockNumbers = false;
    b->_cells[0]->_value = 5;
    b->RefreshBlock();
    EXPECT_EQ(b->_number, 2);
}

TEST_F(TutorialBlockTest, TheDragStopsPastTheOuterColumnsAndUnderTheFloorButNotUpwards) {
    const float first = fx.grid->columnXs.front(), last = fx.grid->columnXs.back();
    TutorialNumberBlock* b = fx.MakeBlock({{0.75f, -5.0f}, {2.25f, -5.0f}});
    fx.Frame();
    fx.DragTo(b, {1.5f, -5.0f});
    ASSERT_TRUE(b->_dragging);
    struct Case {
        glm::vec2 finger;
        glm::vec2 expected;
    };
    const std::vector<Case> cases = {
        {{-40, -5}, {first + 0.75f - 0.7f, -5}},  // the left box 0.7 past the first column
        {{40, -5}, {last - 0.75f + 0.7f, -5}},
        // Grabbed by the left box, half a box left of the pivot.
        {{0, -40}, {0.75f, -6.5f - 0.7f}},  // 0.7 under the first floor row
        {{0, 10.5f}, {0.75f, 10.5f}},       // up: no limit
    };
    for (const Case& c : cases) {
        fx.SetFinger(c.finger);
        fx.Frame();
        EXPECT_NEAR(Pos(b).x, c.expected.x, kEps) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(Pos(b).y, c.expected.y, kEps) << c.finger.x << "," << c.finger.y;
    }
}

TEST_F(TutorialBlockTest, ALandingOnAFreeSpotSnapsToTheFloorAndOnATakenOneGoesHome) {
    TutorialNumberBlock* other = fx.MakeBlock({{3.75f, -6.5f}});
    TutorialNumberBlock* b = fx.MakeBlock({{-3.75f, -6.5f}});
    fx.Frame();
    // Let go high over an empty column: the top floor row, with dust.
    fx.DragTo(b, {-5.0f, 5.0f});
    b->Drop();
    EXPECT_NEAR(fx.CellAt(b, 0).x, -5.25f, kEps);
    EXPECT_NEAR(fx.CellAt(b, 0).y, 1.0f, kEps);
    EXPECT_FALSE(b->_dragging);
    // Let go where a box of the other block stands: back home, not on it.
    fx.DragTo(b, {3.75f, -6.4f}, 1);
    b->Drop();
    EXPECT_NEAR(fx.CellAt(b, 0).x, -5.25f, kEps);
    EXPECT_NEAR(fx.CellAt(b, 0).y, 1.0f, kEps);
    EXPECT_NEAR(fx.CellAt(other, 0).x, 3.75f, kEps);
}

TEST_F(TutorialBlockTest, ABlockLiftedFromUnderAnotherLetsItFallRowByRowAfterTheLanding) {
    TutorialNumberBlock* low = fx.MakeBlock({{0.75f, 1.0f}});
    TutorialNumberBlock* high = fx.MakeBlock({{0.75f, 2.5f}, {0.75f, 4.0f}});
    fx.Frame();
    fx.DragTo(low, {-6.0f, -6.5f});
    low->Drop();
    EXPECT_TRUE(high->_falling);
    fx.Frame();
    EXPECT_NEAR(fx.CellAt(high, 0).y, 1.0f, kEps);  // one row a frame, and it stops on the top floor row
    EXPECT_FALSE(high->_falling);
    fx.Frame();
    EXPECT_NEAR(fx.CellAt(high, 0).y, 1.0f, kEps);
}

TEST_F(TutorialBlockTest, ShadowsHideAboveTheSkateboardLineAndTheErrorTintSoundsOnce) {
    Skateboard* board = fx.MakeSkateboard({0.0f}, 3.5f);
    board->gameObject()->SetActive(true);
    fx.Seconds(1.6);  // it has ridden in and stands at x = 0
    TutorialNumberBlock* two = fx.MakeBlock({{-8.25f, -6.5f}, {-6.75f, -6.5f}});
    fx.Frame();
    fx.DragTo(two, {-7.5f, 6.0f}, 5);
    EXPECT_FALSE(two->_cells[0]->boxShadow->activeSelf());
    EXPECT_EQ(fx.zone->color(), fx.grid->errorTint);
    EXPECT_FALSE(two->_boardArmed);  // a 2 cannot go on
    // The error is heard once on entering the zone, not every frame.
    EXPECT_EQ(Sounds("put_car_error"), 1u);
    fx.SetFinger({-7.5f, -5.0f});
    fx.Frame();
    EXPECT_TRUE(two->_cells[0]->boxShadow->activeSelf());
    EXPECT_EQ(fx.zone->color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    fx.Seconds(3.0);  // the first sound is over
    fx.SetFinger({-7.5f, 6.0f});
    fx.Frame();
    EXPECT_EQ(Sounds("put_car_error"), 2u);
}

TEST_F(TutorialBlockTest, ARightBlockFitsTheSkateboardOnlyOverASlotAndClearOfIt) {
    Skateboard* board = fx.MakeSkateboard({-1.5f, 1.5f}, 3.5f);
    board->gameObject()->SetActive(true);
    fx.Seconds(1.6);  // it has ridden in and stands at x = 0
    TutorialNumberBlock* one = fx.MakeBlock({{-8.25f, -6.5f}});
    fx.Frame();
    struct Case {
        glm::vec2 at;
        bool fits;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{1.6f, 5.0f}, true, "over a slot"},
        {{3.0f, 5.0f}, false, "more than 0.75 beside every slot"},
        {{1.5f, 3.7f}, false, "0.25 or less above the slot"},
        {{-1.5f, 3.85f}, true, "just clear of the slot"},
    };
    fx.DragTo(one, {-8.0f, -3.0f});
    for (const Case& c : cases) {
        fx.SetFinger(c.at);
        fx.Frame();
        EXPECT_EQ(one->_boardArmed, c.fits) << c.why;
        if (c.fits) {
            EXPECT_EQ(board->slotMarkers[c.at.x < 0 ? 0 : 1]->sprite(), board->occupiedSprite) << c.why;
        }
    }
    fx.SetFinger({1.5f, 5.0f});
    fx.Frame();
    one->Drop();
    EXPECT_EQ(one->transform()->parent(), board->carrier.Get());
    EXPECT_NEAR(fx.CellAt(one, 0).y, 3.5f + 0.75f + 0.05f, kEps);
    EXPECT_TRUE(fx.grid->blocks.empty());
    EXPECT_TRUE(fx.grid->cells.empty());
    EXPECT_EQ(board->slotMarkers[1]->sprite(), nullptr);
    EXPECT_FALSE(fx.grid->blockInputEnabled);
}

TEST_F(TutorialBlockTest, APileIsHeldFromTheSecondFrameAndJoinsTheNumbers) {
    {
        // Let go in the first frame the target is found, as a quick drag
        // ends: the release counts that last step, and the blocks join.
        TutorialNumberBlock* a = fx.MakeBlock({{-6.75f, -6.5f}});
        TutorialNumberBlock* b = fx.MakeBlock({{-2.25f, -6.5f}});
        fx.Frame();
        fx.DragTo(a, {-6.75f, -6.5f}, 1);
        fx.SetFinger({-3.75f, -6.5f});
        fx.Frame();
        EXPECT_EQ(a->_target.Get(), b->transform());
        EXPECT_FALSE(a->_pileArmed);
        a->Drop();
        EXPECT_EQ(b->_number, 2);
        fx.Frames(2);
    }
    TutorialNumberBlock* one = fx.MakeBlock({{-3.75f, -6.5f}});
    TutorialNumberBlock* two = fx.MakeBlock({{2.25f, -6.5f}, {3.75f, -6.5f}});
    fx.Frame();
    // Held a box above the pile for two frames: it joins it, one box above its top.
    fx.DragTo(one, {2.25f, -5.0f}, 2);
    EXPECT_TRUE(one->_pileArmed);
    Ref<TutorialNumberBlock> dropped(one);
    one->Drop();
    EXPECT_EQ(two->_number, 3);
    ASSERT_EQ(two->_cells.size(), 3u);
    std::vector<float> ys;
    for (TutorialBoxCell* c : two->_cells) ys.push_back(c->transform()->position().y);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), -5.0f, kEps);
    EXPECT_EQ(std::count(fx.grid->blocks.begin(), fx.grid->blocks.end(), one), 0);
    EXPECT_FALSE(fx.grid->blockInputEnabled);
    fx.Frame();
    EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace dm
