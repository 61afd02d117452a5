// BoxCell: seam and contact lines on its four sides, the bottom line on the
// board's slots, lifting, grid snapping and the press that starts its
// block's pick-up or drop.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "tests/game/support/BoxLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

class BoxCellTest : public ::testing::Test {
protected:
    test::BoxLevelFixture fx;

    // One letter per side, top, bottom, left, right: '.' nothing, 's' seam, 'c' contact.
    std::string Sides(const BoxCell* cell) const {
        std::string s;
        for (const Ref<SpriteRenderer>* edge : {&cell->edgeTop, &cell->edgeBottom, &cell->edgeLeft, &cell->edgeRight}) {
            const auto sprite = (*edge)->sprite();
            s += !sprite ? '.' : sprite == fx.seam ? 's' : sprite == fx.contact ? 'c' : '?';
        }
        return s;
    }
    void SetSides(BoxCell* cell, const std::string& sides) {
        const Ref<SpriteRenderer>* edges[] = {&cell->edgeTop, &cell->edgeBottom, &cell->edgeLeft, &cell->edgeRight};
        for (int i = 0; i < 4; ++i)
            (*edges[i])->SetSprite(sides[i] == 's' ? fx.seam : sides[i] == 'c' ? fx.contact : nullptr);
    }
    BoxCell* Cell(NumberBlock* block, int i = 0) { return block->_cells[static_cast<std::size_t>(i)]; }
    std::vector<BoxCell*> AllCells() { return fx.controller->GetCellsExcept({}); }
};

TEST_F(BoxCellTest, SeamsFaceTheCellsOfTheOwnBlock) {
    struct Case {
        std::vector<glm::vec2> offsets;
        std::vector<std::string> sides;  // per cell, after UpdateSeamEdges
    };
    const Case cases[] = {
        {{{0, 0}, {1.5f, 0}}, {"...s", "..s."}},          // side by side
        {{{0, 0}, {0, 1.5f}}, {"s...", ".s.."}},          // one on the other
        {{{0, 0}, {1.5f, 1.5f}}, {"....", "...."}},       // diagonal: nothing
        {{{0, 0}, {3.0f, 0}}, {"....", "...."}},          // a gap between
        {{{0, 0}, {1.5f, 0}, {0, 1.5f}}, {"s..s", "..s.", ".s.."}},
    };
    float x = -9.75f;
    for (const Case& c : cases) {
        NumberBlock* block = fx.MakeBlock({x, -6.5f}, c.offsets);
        x += 6.0f;
        fx.Frame();
        for (std::size_t i = 0; i < c.sides.size(); ++i) {
            BoxCell* cell = Cell(block, static_cast<int>(i));
            SetSides(cell, "cccc");  // everything is wiped first
            cell->UpdateSeamEdges();
            EXPECT_EQ(Sides(cell), c.sides[i]) << "case at x " << x - 6.0f << ", cell " << i;
        }
    }
}

TEST_F(BoxCellTest, ContactLinesFollowTheBodiesOfOtherBlocks) {
    struct Case {
        glm::vec2 offset;  // of the other block's body from the own one
        float topReach, bottomReach;
        const char* sides;
    };
    const Case cases[] = {
        {{0, 1.5f}, 0, 0, "c..."},       {{0, 2.25f}, 0, 0, "...."},      {{0, 2.7f}, 0.5f, 0, "c..."},
        {{0, 2.75f}, 0.5f, 0, "...."},   {{0, -1.5f}, 0, 0, ".c.."},      {{0, -2.7f}, 0, 0.5f, ".c.."},
        {{0, -2.7f}, 0.5f, 0, "...."},   {{-1.5f, 0}, 0, 0, "..c."},      {{1.5f, 0}, 0, 0, "...c"},
        {{2.25f, 0}, 0, 0, "...."},      {{1.5f, 0.74f}, 0, 0, "...c"},   {{1.5f, 0.75f}, 0, 0, "...."},
        {{0.75f, 1.5f}, 0, 0, "...."},   {{0.5f, -1.5f}, 0, 0, ".c.."},
    };
    NumberBlock* a = fx.MakeBlock({0.75f, -3.5f}, {{0, 0}});
    NumberBlock* b = fx.MakeBlock({8.25f, -6.5f}, {{0, 0}});
    fx.Frames(20);  // the blocks have set down
    BoxCell* own = Cell(a);
    BoxCell* other = Cell(b);
    const std::vector<BoxCell*> all = AllCells();
    ASSERT_EQ(all.size(), 2u);
    for (const Case& c : cases) {
        const glm::vec3 p = own->transform()->position();
        other->transform()->SetPosition({p.x + c.offset.x, p.y + c.offset.y, 0.0f});
        own->topReach = c.topReach;
        own->bottomReach = c.bottomReach;
        own->UpdateSeamEdges();
        own->UpdateContactEdges(&all);
        EXPECT_EQ(Sides(own), c.sides) << "offset (" << c.offset.x << ", " << c.offset.y << ")";
    }

    // A lifted body is measured where it is drawn: the other cell stands 1.5
    // above, but its body is raised 1.4 within it, out of reach.
    other->transform()->SetPosition(own->transform()->position() + glm::vec3(0.0f, 1.5f, 0.0f));
    own->topReach = 0.0f;
    other->boxBody->transform()->SetLocalPosition({0.0f, 1.4f, 0.0f});
    own->UpdateContactEdges(&all);
    EXPECT_EQ(Sides(own), "....");
}

TEST_F(BoxCellTest, ContactLinesNeverReplaceOrClearASeam) {
    // Two cells side by side: the left one has a seam on its right side.
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    NumberBlock* b = fx.MakeBlock({8.25f, -6.5f}, {{0, 0}});
    fx.Frame();
    BoxCell* left = Cell(a, 0);
    BoxCell* other = Cell(b);
    const std::vector<BoxCell*> all = AllCells();
    left->UpdateSeamEdges();
    ASSERT_EQ(Sides(left), "...s");

    // Another block on top gets a line there; the own neighbour on the right never does.
    const glm::vec3 p = left->transform()->position();
    other->transform()->SetPosition(p + glm::vec3(0.0f, 1.5f, 0.0f));
    left->UpdateContactEdges(&all);
    EXPECT_EQ(Sides(left), "c..s");
    // It touches the seamed side instead: the seam stays, the top line goes.
    other->transform()->SetPosition(p + glm::vec3(1.0f, 0.5f, 0.0f));
    left->UpdateContactEdges(&all);
    EXPECT_EQ(Sides(left), "...s");
    // Nothing touches: the seam is still left.
    other->transform()->SetPosition(p + glm::vec3(6.0f, 0.0f, 0.0f));
    left->UpdateContactEdges(&all);
    EXPECT_EQ(Sides(left), "...s");

    // With no array only contact lines go.
    SetSides(left, "csc.");
    left->UpdateContactEdges(nullptr);
    EXPECT_EQ(Sides(left), ".s..");
}

TEST_F(BoxCellTest, BottomLineStandsOnASlotWithBothBoundsIncluded) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    fx.Frame();
    BoxCell* cell = Cell(a);
    GameObject* slotObject = GameObject::Create("Slot");
    Transform* slot = slotObject->transform();
    const std::vector<Transform*> slots{slot};
    struct Case {
        glm::vec2 slotAt;  // world
        float distance;
        bool stands;
    };
    const Case cases[] = {
        {{1.5f, -7.5f}, 1.0f, true},    // exactly 0.75 aside and exactly `distance` below
        {{0.0f, -7.5f}, 1.0f, true},
        {{1.51f, -7.5f}, 1.0f, false},  // just past the side
        {{0.75f, -7.51f}, 1.0f, false}, // just too far below
        {{0.75f, -3.0f}, 1.0f, true},   // a slot above also counts
    };
    for (const Case& c : cases) {
        slot->SetPosition({c.slotAt.x, c.slotAt.y, 0.0f});
        SetSides(cell, "....");
        cell->UpdateBottomEdge(&slots, c.distance);
        EXPECT_EQ(Sides(cell), c.stands ? ".c.." : "....") << c.slotAt.x << ", " << c.slotAt.y;
        // Only the bottom's contact line is ever touched; a seam there stays.
        SetSides(cell, "cscc");
        cell->UpdateBottomEdge(&slots, c.distance);
        EXPECT_EQ(Sides(cell), "cscc");
    }
    SetSides(cell, "cccc");
    cell->UpdateBottomEdge(nullptr, 1.0f);
    EXPECT_EQ(Sides(cell), "c.cc");
    const std::vector<Transform*> none;
    SetSides(cell, ".c..");
    cell->UpdateBottomEdge(&none, 1.0f);
    EXPECT_EQ(Sides(cell), "....");
}

TEST_F(BoxCellTest, ASecondLiftReplacesTheFirstsTweens) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    fx.Frames(20);  // the block's own set-down has finished
    BoxCell* cell = Cell(a);
    cell->Lift(120, 0.5f, {0.9f, 0.8f, 1.0f}, 0.13f);
    const TweenHandle firstMove = cell->liftTween;
    const TweenHandle firstScale = cell->shadowTween;
    ASSERT_TRUE(firstMove.IsPlaying());
    ASSERT_TRUE(firstScale.IsPlaying());
    fx.Frame();
    cell->Lift(100, 0.0f, {1.0f, 1.0f, 1.0f}, 0.13f);
    EXPECT_FALSE(firstMove.IsActive());
    EXPECT_FALSE(firstScale.IsActive());
    EXPECT_TRUE(cell->liftTween.IsPlaying());
    EXPECT_TRUE(cell->shadowTween.IsPlaying());
    EXPECT_EQ(cell->boxBody->GetComponent<SpriteRenderer>()->sortingOrder(), 100);
    EXPECT_EQ(cell->edgeTop->sortingOrder(), 102);
    EXPECT_EQ(cell->edgeRight->sortingOrder(), 102);

    fx.Seconds(0.3);
    EXPECT_NEAR(cell->boxBody->transform()->localPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(Near(cell->boxShadow->transform()->localScale(), {1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(cell->liftTween.IsActive());
}

TEST_F(BoxCellTest, SnapsItsOwnPositionHalfACellUpOntoTheGrid) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    fx.Frames(20);
    BoxCell* cell = Cell(a);
    const glm::vec3 body = cell->boxBody->transform()->localPosition();
    struct Case {
        glm::vec3 at;
        bool fullHeight;
        glm::vec3 snapped;
    };
    const Case cases[] = {
        {{0.1f, 1.0f, 5.0f}, true, {0.75f, 1.0f, 0.0f}},    // looks at 1.5: 1.0 is nearer than 2.5
        {{0.1f, 1.3f, 5.0f}, true, {0.75f, 2.5f, 0.0f}},    // looks at 1.8
        {{0.1f, 1.3f, 5.0f}, false, {0.75f, 1.0f, 0.0f}},   // the ground rows end at 1.0
        {{-3.0f, 8.0f, 2.0f}, false, {-2.25f, 1.0f, 0.0f}}, // x ties go to the later column
        {{0.0f, -6.25f, 0.0f}, true, {0.75f, -5.0f, 0.0f}}, // looks at -5.75, a tie of rows
    };
    for (const Case& c : cases) {
        cell->transform()->SetPosition(c.at);
        const glm::vec3 got = cell->SnapToGrid(c.fullHeight);
        EXPECT_TRUE(Near(got, c.snapped)) << c.at.x << ", " << c.at.y << " -> " << got.x << ", " << got.y << ", " << got.z;
        EXPECT_TRUE(Near(cell->transform()->position(), c.snapped));
        // The cell moves, not its body within it.
        EXPECT_TRUE(Near(cell->BodyPosition() - cell->transform()->position(), body));
    }

    // The snapped point of an offset, always over the full height, moves nothing.
    cell->transform()->SetPosition({0.1f, 1.3f, 5.0f});
    EXPECT_TRUE(Near(cell->GetSnappedPosition({1.5f, 0.0f, 0.0f}), {2.25f, 2.5f, 0.0f}));
    EXPECT_TRUE(Near(cell->GetSnappedPosition({0.0f, 6.0f, 0.0f}), {0.75f, 8.5f, 0.0f}));
    EXPECT_TRUE(Near(cell->transform()->position(), {0.1f, 1.3f, 5.0f}));
}

TEST_F(BoxCellTest, FollowsItsAnchorAtTheRecordedOffset) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    fx.Frame();
    BoxCell* anchor = Cell(a, 0);
    BoxCell* cell = Cell(a, 1);
    cell->SetFollowOffset(anchor->gameObject());
    EXPECT_TRUE(Near(cell->followOffset, {1.5f, 0.0f, 0.0f}));
    anchor->transform()->SetPosition({-3.0f, 4.0f, 1.0f});
    EXPECT_TRUE(Near(cell->FollowWithOffset(anchor->gameObject()), {-1.5f, 4.0f, 1.0f}));
    EXPECT_TRUE(Near(cell->transform()->position(), {-1.5f, 4.0f, 1.0f}));
}

TEST_F(BoxCellTest, StartDressesTheCellAndJoinsTheLevel) {
    fx.controller->boxSkinTier = 3;
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    BoxCell* cell = Cell(a);
    const std::vector<std::shared_ptr<Sprite>> skins{Sprite::Placeholder("s1"), Sprite::Placeholder("s2"),
                                                     Sprite::Placeholder("s3")};
    cell->boxTrait.boxSkin = skins;
    cell->liftTween.Kill();  // the block's own set-down would move the body meanwhile
    cell->boxBody->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(fx.controller->cells.empty());
    fx.Frame();
    EXPECT_EQ(cell->boxBody->GetComponent<SpriteRenderer>()->sprite(), skins[2]);
    EXPECT_TRUE(Near(cell->boxBody->transform()->localPosition(), {0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(cell->contactLine, fx.contact);
    ASSERT_EQ(fx.controller->cells.size(), 1u);
    EXPECT_EQ(fx.controller->cells[0].Get(), cell);
}

TEST_F(BoxCellTest, PressesStartThePickUpAndReleasesTheDropOnTheCell) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    fx.Frame();
    BoxCell* cell = Cell(a, 1);
    GameObject* go = cell->gameObject();
    auto& listener = UIEventListener::Get(go)->onPress;
    RoutineScheduler& routines = fx.engine->routines();
    auto press = [&](bool down) {
        listener.Invoke(go, down);
        return routines.CountFor(cell);
    };

    // Input off: neither a press nor a release starts anything.
    fx.controller->inputReady = false;
    EXPECT_EQ(press(true), 0);
    fx.Frame();
    EXPECT_FALSE(a->_dragging);
    fx.controller->inputReady = true;
    EXPECT_EQ(press(false), 0);  // a release of a block that is not held

    // A press starts the pick-up on the cell, not on the block.
    EXPECT_EQ(press(true), 1);
    EXPECT_EQ(routines.CountFor(a), 0);
    fx.Frame();
    EXPECT_TRUE(a->_dragging);
    EXPECT_EQ(press(true), 0);  // already held

    fx.controller->inputReady = false;
    EXPECT_EQ(press(false), 0);
    fx.controller->inputReady = true;
    EXPECT_EQ(press(false), 1);  // the drop
}

// A tap so quick that the release comes in the frame of the press: the
// pick-up still runs at the end of that frame, and the block then sits down
// at home instead of staying held with no finger on it.
TEST_F(BoxCellTest, APressAndAReleaseInOneFrameLeaveTheBlockAtHome) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}, {1.5f, 0}});
    NumberBlock* b = fx.MakeBlock({-3.75f, -6.5f}, {{0, 0}});
    fx.Seconds(0.3);  // everything at rest
    BoxCell* cell = Cell(a, 1);
    GameObject* go = cell->gameObject();
    auto& listener = UIEventListener::Get(go)->onPress;
    const glm::vec3 home0 = Cell(a, 0)->transform()->position();
    const glm::vec3 home1 = cell->transform()->position();
    const float rest = cell->boxBody->transform()->localPosition().y;

    fx.SetFinger({6.75f, -2.0f});  // wherever the finger goes next, nothing follows it
    listener.Invoke(go, true);
    listener.Invoke(go, false);
    EXPECT_TRUE(a->PickUpPending());
    fx.Frame();
    EXPECT_FALSE(a->_dragging);
    EXPECT_FALSE(a->PickUpPending());
    fx.Seconds(0.3);
    EXPECT_FALSE(a->_dragging);
    EXPECT_TRUE(Near(Cell(a, 0)->transform()->position(), home0));
    EXPECT_TRUE(Near(cell->transform()->position(), home1));
    EXPECT_NEAR(cell->boxBody->transform()->localPosition().y, rest, 1e-3f);  // set down again
    EXPECT_EQ(cell->boxBody->GetComponent<SpriteRenderer>()->sortingOrder(), 100);
    EXPECT_TRUE(fx.controller->inputReady);
    EXPECT_EQ(Sides(Cell(b)), "....");  // nothing was left touching

    // The tap leaves nothing behind: the next press takes the block up for good.
    listener.Invoke(go, true);
    fx.Frame();
    EXPECT_TRUE(a->_dragging);
    listener.Invoke(go, false);
    fx.Frame();
    EXPECT_FALSE(a->_dragging);
}

TEST_F(BoxCellTest, WithoutAControllerACellStaysWhereItIs) {
    NumberBlock* a = fx.MakeBlock({0.75f, -6.5f}, {{0, 0}});
    fx.Frame();
    BoxCell* cell = Cell(a);
    BoxLevelController::instance = nullptr;
    cell->transform()->SetPosition({0.1f, 1.3f, 5.0f});
    EXPECT_TRUE(Near(cell->SnapToGrid(true), {0.1f, 1.3f, 5.0f}));
    UIEventListener::Get(cell->gameObject())->onPress.Invoke(cell->gameObject(), true);
    EXPECT_EQ(fx.engine->routines().CountFor(cell), 0);
    fx.Frame();
    EXPECT_FALSE(a->_dragging);
}

}  // namespace
}  // namespace dm
