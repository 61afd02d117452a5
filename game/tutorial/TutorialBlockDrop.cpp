/*
 * Carries out the release of a held block and the falls that follow. Drop takes the preview one
 * last step, ends the drag, then reads the flags that preview left on the block to choose one of
 * four endings: on the skateboard, sent back, joined to another block, or landed on the floor if
 * there is room. An ending that takes the block off its old place also marks the other blocks
 * above the floor as falling. FallStep then brings each marked block down a row per call. All
 * state sits in the block's own fields, so the steps here share nothing else but the grid.
 */
#include "game/tutorial/TutorialBlockDrop.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/TutorialBlockDrag.h"
#include "game/tutorial/TutorialBlockShape.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialHandGuide.h"

#include <vector>

namespace dm {
namespace {

// A falling block gives up after this many frames.
constexpr int kMaxFallSteps = 20;

}  // namespace

// ---------------------------------------------------------------------------
// Release

void TutorialBlockDrop::Drop() {
    TutorialNumberBlock& b = block_;
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    // The finger's last step may have come with the release: the block
    // follows it and shows what it would do there once more.
    b.drag_->Update();
    b.EndDrag();
    if (grid) grid->SetCarTint(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The order ranks the previews: the skateboard wins over a refusal, and a refusal over the
    // pile. The flags must be read after the Update above, which may change them.
    if (b._boardArmed)
        SetOnBoard();
    else if (b._refused)
        SendBack();
    else if (b._pileArmed)
        JoinPile();
    else
        LandOrReturn();
}

void TutorialBlockDrop::GuideAgain() {
    TutorialNumberBlock& b = block_;
    TutorialHandGuide* guide = b.handGuide.Get();
    if (!guide) return;
    // The guide's start moves by as much as the block did since the pick-up. Picked up with its
    // centre at (1, 2) and now centred at (3, 2), it shifts the gesture by (2, 0); z is dropped.
    guide->MoveStart(glm::vec2(b.drag_->CellsCentre() - b.drag_->pickUpCentre()));
    guide->ShowAgain();
}

void TutorialBlockDrop::SendBack() {
    TutorialNumberBlock& b = block_;
    b._refused = false;
    b.drag_->ReturnHome();
    b.RefreshBlock();
    b.shape_->LiftBlock({});
    // The contact marks compare cell positions, so they are renewed only once the cells are home.
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->RefreshContactEdges();
    GuideAgain();
}

void TutorialBlockDrop::LandOrReturn() {
    TutorialNumberBlock& b = block_;
    TutorialNumberBlock::PlaySound("fall_ground_number");
    bool dust = false;
    if (b.drag_->CanLand()) {
        b.SnapAndFollow(TutorialNumberBlock::Snap::ToLowRows);
        // Only a block that really moved away can leave others hanging, so the way home starts no
        // falls.
        StartOthersFalling();
        dust = true;
    } else {
        // The spot is taken: back where it was picked up.
        b.drag_->ReturnHome();
    }
    b.RefreshBlock();
    b.shape_->LiftBlock({.dust = dust});
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->RefreshContactEdges();
    // The lesson still waits: the guide shows the gesture again.
    GuideAgain();
}

void TutorialBlockDrop::JoinPile() {
    TutorialNumberBlock& b = block_;
    TutorialNumberBlock* receiver = TutorialNumberBlock::BlockOf(b._target.Get());
    // The receiver is looked up again at the release because the target is held by a Ref and may
    // be gone; a block must also never join itself, since it is destroyed below.
    if (!receiver || receiver == &b) {
        // The pile target went while the block was held: it lands as on the floor.
        b._pileArmed = false;
        b._target = Ref<Transform>();
        LandOrReturn();
        return;
    }
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("number_pile", false, 1.0f, 1.0f);
    // The anchor goes to the previewed spot first; the snap then settles it on a row and the other
    // cells follow it.
    if (GameObject* a = b._anchor.Get()) a->transform()->SetPosition(b._landingPosition);
    b.SnapAndFollow(TutorialNumberBlock::Snap::ToTallRows);
    b.shape_->LiftBlock({.duration = 0.03f});
    // The cells change parent before the receiver refreshes, because a block finds its cells among
    // its children. They also have to be out of this object before it is destroyed.
    for (TutorialBoxCell* c : b._cells) c->transform()->SetParent(receiver->transform(), true);
    receiver->FinishPileStep();
    receiver->RefreshBlock();
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (grid) grid->RefreshContactEdges();
    if (grid) grid->Forget(&b);
    // The guide that stepped aside for the held block has nothing more to show.
    if (TutorialHandGuide* guide = b.handGuide.Get()) guide->HideGuide();
    // The cells belong to the receiver now, so this block must not keep them in its list while it
    // goes.
    b._cells.clear();
    Destroy(b.gameObject());
    StartOthersFalling();
}

void TutorialBlockDrop::SetOnBoard() {
    TutorialNumberBlock& b = block_;
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    Skateboard* board = b._board.Get();
    TutorialNumberBlock::PlaySound("fall_ground_number");
    // With the gate off, OnCellPress ignores presses and releases on every cell, so nothing is
    // picked up while the board leaves.
    if (grid) grid->blockInputEnabled = false;
    // The block stands 0.05 above the previewed spot. Snap::None keeps that height, which a snap
    // to the rows could take away.
    if (GameObject* a = b._anchor.Get()) a->transform()->SetPosition(b._landingPosition + glm::vec3(0.0f, 0.05f, 0.0f));
    b.SnapAndFollow(TutorialNumberBlock::Snap::None);
    // Only the cell list and the pivot are renewed, not the whole Refresh: that would also pick a
    // new anchor and judge the shadows again.
    b.shape_->CollectCells();
    b.shape_->CenterOnCells();
    b.shape_->LiftBlock({.order = TutorialNumberBlock::kBoardOrder, .duration = 0.03f});
    if (Transform* t = b._target.Get()) b.transform()->SetParent(t, true);
    b.Unregister();
    b.drag_->ClearBoardMarks();
    StartOthersFalling();
    if (TutorialHandGuide* guide = b.handGuide.Get()) guide->HideGuide();
    if (board) b.StartRoutine(board->RideOut());
    b.FinishLoadStep();
}

// ---------------------------------------------------------------------------
// Falls

void TutorialBlockDrop::StartOthersFalling() {
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid) return;
    // The walk runs over a copy, so a change to the grid's list cannot upset it. Fall only marks a
    // block; the moving is left to FallStep.
    const std::vector<TutorialNumberBlock*> snapshot = grid->blocks;
    for (TutorialNumberBlock* other : snapshot)
        if (other && other != &block_) other->drop_->Fall();
}

void TutorialBlockDrop::Fall() {
    TutorialNumberBlock& b = block_;
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid || b.AnchorPosition().y <= b._gridMax.y) return;
    // The other cells are listed once, when the fall begins, but their positions are read at each
    // step, so blocks falling together see one another move.
    b._otherCells = grid->GetCellsExcept(b._cells);
    b._falling = true;
}

bool TutorialBlockDrop::CanFallOneRow() const {
    return block_geometry::CanFallOneRow(TutorialBlockDrag::PositionsOf(block_._cells),
                                         TutorialBlockDrag::PositionsOf(block_._otherCells));
}

void TutorialBlockDrop::FallStep() {
    TutorialNumberBlock& b = block_;
    if (!b._falling) return;
    if (CanFallOneRow()) {
        if (GameObject* a = b._anchor.Get())
            a->transform()->SetPosition(b.AnchorPosition() - glm::vec3(0.0f, kGridPitch, 0.0f));
        b.SnapAndFollow(TutorialNumberBlock::Snap::ToTallRows);
        b.RefreshBlock();
        if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->RefreshContactEdges();
    }
    // Blocked frames count too: a block may wait for the one under it to fall away, but the 21st
    // call ends the fall wherever it stands. A block three free rows up needs only three calls.
    if (++b._fallSteps > kMaxFallSteps) {
        b._falling = false;
        b._fallSteps = 0;
    }
    // The floor ends the fall early. The step count goes back to zero here as well, since Fall
    // does not reset it.
    if (b.AnchorPosition().y <= b._gridMax.y) {
        b._falling = false;
        b._fallSteps = 0;
    }
}

}  // namespace dm
