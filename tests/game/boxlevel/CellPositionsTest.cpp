// The grid index of the cells' bodies: the contact lines a cell draws from
// the index are those it draws from the whole list, wherever the bodies
// stand (on the grid, between its squares, far off), and a refresh of the
// level draws them for every cell.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/NumberBlock.h"
#include "tests/game/support/BoxLevelFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace dm {
namespace {

class CellPositionsTest : public ::testing::Test {
protected:
    test::BoxLevelFixture fx;

    std::string Sides(const BoxCell* cell) const {
        std::string s;
        for (const Ref<SpriteRenderer>* edge : {&cell->edgeTop, &cell->edgeBottom, &cell->edgeLeft, &cell->edgeRight})
            s += (*edge)->sprite() == fx.contact ? 'c' : (*edge)->sprite() ? 's' : '.';
        return s;
    }
    void ClearContacts(const std::vector<BoxCell*>& cells) {
        for (BoxCell* c : cells) c->UpdateContactEdges(nullptr);
    }
};

TEST_F(CellPositionsTest, ContactLinesFromTheIndexAreThoseFromTheWholeList) {
    // Blocks side by side, on top of each other, a hair apart, between grid
    // squares and far away; with and without reaches above and below.
    struct Block {
        glm::vec2 at;
        std::vector<glm::vec2> offsets;
    };
    const std::vector<Block> blocks = {
        {{-9.75f, -6.5f}, {{0, 0}, {0, 1.5f}, {0, 3.0f}}},
        {{-8.25f, -6.5f}, {{0, 0}, {0, 1.5f}}},
        {{-8.25f, -3.5f}, {{0, 0}, {1.5f, 0}}},
        {{-6.0f, -6.5f}, {{0, 0}}},            // 2.25 right of the first column's neighbour: no contact
        {{-6.76f, -5.0f}, {{0, 0}}},           // a hair inside the reach
        {{-2.3f, -6.49f}, {{0, 0}, {1.5f, 0}, {0.7f, 1.4f}}},
        {{-0.8f, -4.35f}, {{0, 0}}},
        {{3.0f, 2.0f}, {{0, 0}, {0, -2.2f}}},  // seams too far apart: two cells of one block
        {{3.0f, -1.0f}, {{0, 0}}},
        {{5000.0f, -6.5f}, {{0, 0}}},          // far off: alone
        {{5001.5f, -6.5f}, {{0, 0}}},
    };
    for (const Block& b : blocks) fx.MakeBlock(b.at, b.offsets);
    fx.Frame();
    const std::vector<BoxCell*> cells = fx.controller->GetCellsExcept({});
    ASSERT_GE(cells.size(), 18u);
    for (const float reach : {0.0f, 0.5f, 1.75f}) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i]->topReach = i % 2 ? reach : 0.0f;
            cells[i]->bottomReach = i % 3 ? 0.0f : reach;
        }
        ClearContacts(cells);
        std::vector<std::string> fromList;
        for (BoxCell* c : cells) {
            c->UpdateContactEdges(&cells);
            fromList.push_back(Sides(c));
        }
        ClearContacts(cells);
        CellPositions index;
        index.IndexBodies(cells);
        int contacts = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i]->UpdateContactEdges(index);
            EXPECT_EQ(Sides(cells[i]), fromList[i]) << "cell " << i << " at " << cells[i]->BodyPosition().x << ", "
                                                    << cells[i]->BodyPosition().y << ", reach " << reach;
            for (char s : fromList[i]) contacts += s == 'c';
        }
        EXPECT_GT(contacts, 4) << "the layout should have contacts, reach " << reach;
    }
    // The level's refresh draws the same lines.
    for (BoxCell* c : cells) c->topReach = c->bottomReach = 0.0f;
    ClearContacts(cells);
    std::vector<std::string> fromList;
    for (BoxCell* c : cells) {
        c->UpdateContactEdges(&cells);
        fromList.push_back(Sides(c));
    }
    ClearContacts(cells);
    fx.controller->RefreshContactEdges();
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(Sides(cells[i]), fromList[i]) << "cell " << i;
}

TEST_F(CellPositionsTest, TheIndexVisitsEveryBodyInTheBoxWhateverItsBounds) {
    fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}, {0, 1.5f}});
    fx.MakeBlock({-20.0f, 30.0f}, {{0, 0}});
    fx.Frame();
    const std::vector<BoxCell*> cells = fx.controller->GetCellsExcept({});
    CellPositions index;
    index.IndexBodies(cells);
    const glm::vec3 first = cells.front()->BodyPosition();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<glm::vec2, glm::vec2> boxes[] = {
        {{first.x - 0.01f, first.y - 0.01f}, {first.x + 0.01f, first.y + 0.01f}},  // one body, tightly
        {{first.x, first.y}, {first.x, first.y}},                                  // a point
        {{0.0f, -8.0f}, {3.0f, -3.0f}},                                            // the block
        {{-30.0f, -10.0f}, {10.0f, 40.0f}},                                        // everything
        {{-inf, -inf}, {inf, inf}},                                                // unbounded
        {{100.0f, 100.0f}, {90.0f, 90.0f}},                                        // empty
    };
    for (const auto& box : boxes) {
        const glm::vec2 lo = box.first, hi = box.second;
        auto inBox = [&](const glm::vec3& p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
        std::size_t expected = 0, visited = 0;
        for (const BoxCell* c : cells) expected += inBox(c->BodyPosition());
        index.ForEachNear(lo, hi, [&](const BoxCell*, const glm::vec3& p) { visited += inBox(p); });
        EXPECT_EQ(visited, expected) << lo.x << ", " << lo.y << " to " << hi.x << ", " << hi.y;
    }
}

}  // namespace
}  // namespace dm
