// The tutorial grid: its columns for the screen, the nearest grid point, the
// drop zone's tint and its error sound, the cell lists, and the clear-all.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Log.h"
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
constexpr float kEps = 1e-4f;

class TutorialGridTest : public ::testing::Test {
protected:
    void SetUp() override { sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>()); }
    std::size_t ErrorSounds() const { return sink->Events(AudioEventKind::Started, "put_car_error").size(); }
    TutorialBlockFixture fx;
    RecordingSink* sink = nullptr;
};

TEST_F(TutorialGridTest, ColumnsFillTheScreenSymmetricallyAndANarrowScreenKeepsThePresetTable) {
    // 1280 x 720 with 9.6 units above and below: the right edge at 17.07, 22 columns.
    ASSERT_EQ(fx.grid->columnXs.size(), 22u);
    EXPECT_NEAR(fx.grid->columnXs.front(), -15.75f, kEps);
    EXPECT_NEAR(fx.grid->columnXs.back(), 15.75f, kEps);
    struct Case {
        float edge;
        std::size_t count;
        float last;
    };
    for (const Case& c : std::vector<Case>{{9.0f, 12, 8.25f}, {8.99f, 10, 6.75f}, {9.6f, 12, 8.25f}}) {
        fx.grid->BuildColumns(c.edge);
        ASSERT_EQ(fx.grid->columnXs.size(), c.count) << c.edge;
        EXPECT_NEAR(fx.grid->columnXs.back(), c.last, kEps) << c.edge;
        EXPECT_NEAR(fx.grid->columnXs.front(), -c.last, kEps) << c.edge;
    }
    LogCapture log;
    fx.grid->BuildColumns(1.2f);
    EXPECT_EQ(fx.grid->columnXs.size(), 12u);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(TutorialGridTest, TheNearestGridPointTakesTheLaterEntryOnATieAndClampsToTheTables) {
    fx.grid->BuildColumns(9.6f);
    struct Case {
        bool allRows;
        glm::vec2 in, out;
    };
    const std::vector<Case> cases = {
        {false, {0.0f, -1.25f}, {0.75f, -0.5f}},  // halfway in both: the later entries
        {true, {100.0f, -20.0f}, {8.25f, -6.5f}},
        {false, {-100.0f, -20.0f}, {-8.25f, -6.5f}},
        {false, {1.0f, 5.0f}, {0.75f, 1.0f}},     // the floor ends at 1
        {true, {1.0f, 5.0f}, {0.75f, 5.5f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = fx.grid->NearestGridPoint(c.in, c.allRows);
        EXPECT_NEAR(p.x, c.out.x, kEps) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(p.y, c.out.y, kEps) << c.in.x << "," << c.in.y;
    }
    EXPECT_TRUE(TutorialBoxGrid::IsRightNumber(1));
    for (int n : {0, 2, -1, 11}) EXPECT_FALSE(TutorialBoxGrid::IsRightNumber(n)) << n;
}

TEST_F(TutorialGridTest, TheErrorTintSoundsOnEachSwitchIntoItAndNotWhileItStays) {
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    fx.grid->SetCarTint(fx.grid->errorTint);
    fx.grid->SetCarTint(fx.grid->errorTint);
    EXPECT_EQ(ErrorSounds(), 1u);
    EXPECT_EQ(fx.zone->color(), fx.grid->errorTint);
    fx.grid->SetCarTint(clear);
    fx.Seconds(3.0);  // the first sound is over: a tracked sound still playing is not restarted
    fx.grid->SetCarTint(fx.grid->errorTint);
    EXPECT_EQ(ErrorSounds(), 2u);
    fx.grid->SetCarTint(fx.grid->rightTint);
    EXPECT_EQ(fx.zone->color(), fx.grid->rightTint);
    EXPECT_EQ(ErrorSounds(), 2u);
}

TEST_F(TutorialGridTest, CellsExceptSomeKeepTheListOrderAndIgnoreStrangers) {
    TutorialNumberBlock* a = fx.MakeBlock({{0.75f, -6.5f}, {2.25f, -6.5f}});
    TutorialNumberBlock* b = fx.MakeBlock({{5.25f, -6.5f}});
    fx.Frame();
    ASSERT_EQ(fx.grid->cells.size(), 3u);
    EXPECT_EQ(fx.grid->GetCellsExcept({}), fx.grid->cells);
    const std::vector<TutorialBoxCell*> rest = fx.grid->GetCellsExcept(a->_cells);
    EXPECT_EQ(rest, b->_cells);
    TutorialNumberBlock* stranger = fx.MakeBlock({{9.75f, -6.5f}});  // not started: not listed
    EXPECT_EQ(fx.grid->GetCellsExcept(stranger->_cells).size(), 3u);
    EXPECT_EQ(fx.grid->cells.size(), 3u);
}

TEST_F(TutorialGridTest, VanishAllShrinksTheBlocksApartAndThenForgetsEverything) {
    std::vector<Ref<TutorialNumberBlock>> blocks;
    for (float x : {-3.75f, 0.75f, 5.25f}) blocks.emplace_back(fx.MakeBlock({{x, -6.5f}}));
    fx.Frame();
    ASSERT_EQ(fx.grid->blocks.size(), 3u);
    fx.grid->StartRoutine(fx.grid->VanishAll());
    fx.Seconds(0.1);
    EXPECT_LT(blocks[0]->transform()->localScale().x, 1.0f);
    EXPECT_NEAR(blocks[2]->transform()->localScale().x, 1.0f, kEps);
    fx.Seconds(0.3);  // 0.4 s: the first has gone, the third shrinks
    EXPECT_FALSE(blocks[0]);
    EXPECT_TRUE(blocks[2]);
    EXPECT_EQ(fx.grid->cells.size(), 2u);  // a block that goes takes its cells off the list
    fx.Seconds(0.25);  // 0.65 s: all gone, the lists cleared at 0.6 s
    EXPECT_TRUE(fx.grid->blocks.empty());
    EXPECT_TRUE(fx.grid->cells.empty());
}

}  // namespace
}  // namespace dm
