// When the contact lines are refreshed: an ask that would change nothing is
// skipped, any change (a move, another block, a reach, a line wiped by a
// seam update) redraws them; in a running level the asks of one frame's
// falls are met once, before the frame is drawn, with the lines an
// immediate refresh would draw.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlock.h"
#include "tests/game/support/BoxLevelFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

// The four sides of every cell: c a contact line, s a seam (or other art), . nothing.
std::string Sides(const std::vector<BoxCell*>& cells) {
    std::string s;
    for (const BoxCell* cell : cells) {
        for (const Ref<SpriteRenderer>* edge : {&cell->edgeTop, &cell->edgeBottom, &cell->edgeLeft, &cell->edgeRight}) {
            const auto sprite = (*edge)->sprite();
            s += sprite && sprite == cell->contactLine ? 'c' : sprite ? 's' : '.';
        }
        s += ' ';
    }
    return s;
}

TEST(BoxLevelContacts, AnAskThatWouldChangeNothingIsSkippedAndEveryChangeRedraws) {
    test::BoxLevelFixture fx;
    NumberBlock* left = fx.MakeBlock({-0.75f, -6.5f}, {{0, 0}, {0, 1.5f}});
    NumberBlock* right = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    fx.Frame();
    BoxLevelController& level = *fx.controller;
    level.RefreshContactEdges();
    const std::vector<BoxCell*> cells = level.GetCellsExcept({});
    const std::string touching = Sides(cells);
    ASSERT_NE(touching.find('c'), std::string::npos) << touching;

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    BoxCell* lower = left->_cells[0];
    const Change changes[] = {
        {"nothing", [] {}},
        {"a block moved away", [&] { right->transform()->SetPosition({3.75f, -6.5f, 0.0f}); }},
        {"and back", [&] { right->transform()->SetPosition({0.75f, -6.5f, 0.0f}); }},
        {"a reach", [&] { lower->topReach = 0.5f; }},
        {"a line wiped by the seams", [&] { lower->UpdateSeamEdges(); }},
        {"a cell joining the other block", [&] { right->_cells[0]->ownerBlock = left; }},
    };
    for (const Change& change : changes) {
        const std::string before = Sides(cells);
        const int refreshes = level.contactRefreshCount();
        change.make();
        const std::string changed = Sides(cells);
        level.RefreshContactEdges();
        const bool nothing = std::string(change.what) == "nothing";
        EXPECT_EQ(level.contactRefreshCount() - refreshes, nothing ? 0 : 1) << change.what;
        // What a refresh from scratch draws.
        const std::string now = Sides(cells);
        for (BoxCell* c : cells) c->UpdateContactEdges(nullptr);
        level.RefreshContactEdges();
        EXPECT_EQ(Sides(cells), now) << change.what << " (before " << before << ", changed " << changed << ")";
    }
    // Back together as at the start, but one block now: no lines between them.
    EXPECT_NE(Sides(cells), touching);
}

// The meadow's first level running, with two more blocks high over it, in
// neighbouring columns, that sink together onto the low rows.
TEST(BoxLevelContacts, TheFallsOfOneFrameRefreshTheLinesOnceWithTheLinesOfAnImmediateRefresh) {
    test::TestEngine t;
    RenderSystem::Ensure();
    SaveData::BoxSceneTheme(1);
    SaveData::BoxThemeLevel(1);
    ASSERT_TRUE(t->scenes().LoadScene("boxlevel_1"));
    BoxLevelController* level = nullptr;
    for (int i = 0; i < 600 && !(level && level->inputReady); ++i) {
        t.Frame();
        level = BoxLevelController::instance;
    }
    ASSERT_TRUE(level && level->inputReady && !level->blocks.empty());
    const float pileX = level->blocks.front()->transform()->position().x;
    // Clear of the pile, side by side, one a row higher than the other.
    const float x = pileX > 0.0f ? pileX - 4.5f : pileX + 3.0f;
    const float top = level->fullRowYs.back();
    std::vector<NumberBlock*> falling;
    for (const glm::vec2 at : {glm::vec2(x, top), glm::vec2(x + kGridPitch, top - kGridPitch)}) {
        GameObject* go = Instantiate(level->blockTemplate);
        auto* block = go->GetComponent<NumberBlock>();
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        block->BuildCells(level->cellTemplate, {{0, 0}});
        level->blocks.emplace_back(block);
        falling.push_back(block);
    }
    t.Frame();
    for (NumberBlock* b : falling) b->StartRoutine(b->Fall());

    int bothFalling = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float y0 = falling[0]->transform()->position().y, y1 = falling[1]->transform()->position().y;
        const int refreshes = level->contactRefreshCount();
        t.Frame();
        const bool moved0 = falling[0]->transform()->position().y != y0;
        const bool moved1 = falling[1]->transform()->position().y != y1;
        if (moved0 && moved1) ++bothFalling;
        EXPECT_LE(level->contactRefreshCount() - refreshes, 1) << "frame " << frame;
        // The lines left at the end of the frame are those a refresh from scratch draws now.
        const std::vector<BoxCell*> cells = level->GetCellsExcept({});
        const std::string drawn = Sides(cells);
        for (BoxCell* c : cells) c->UpdateContactEdges(nullptr);
        level->RefreshContactEdges();
        EXPECT_EQ(Sides(cells), drawn) << "frame " << frame;
    }
    EXPECT_GT(bothFalling, 2) << "the blocks should have sunk side by side for a while";
    // Both came to rest on the highest low row, touching: a line between them.
    const float rest = level->lowRowYs.back();
    EXPECT_NEAR(falling[0]->_cells[0]->transform()->position().y, rest, 1e-3f);
    EXPECT_NEAR(falling[1]->_cells[0]->transform()->position().y, rest, 1e-3f);
    EXPECT_EQ(falling[0]->_cells[0]->edgeRight->sprite(), falling[0]->_cells[0]->contactLine);
    EXPECT_EQ(falling[1]->_cells[0]->edgeLeft->sprite(), falling[1]->_cells[0]->contactLine);
}

}  // namespace
}  // namespace dm
