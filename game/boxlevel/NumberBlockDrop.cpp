#include "game/boxlevel/NumberBlockDrop.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlockDrag.h"
#include "game/boxlevel/NumberBlockShape.h"
#include "game/boxlevel/NumberBoard.h"

#include <algorithm>

namespace dm {

// ---------------------------------------------------------------------------
// Release

Routine NumberBlockDrop::Drop() {
    NumberBlock& b = block_;
    Ref<NumberBlock> self(&b);
    co_await WaitForEndOfFrame();
    if (!self) co_return;

    // The finger's last step may have come with the release: the block
    // follows it and shows what it would do there once more, so that a quick
    // drag ends as a slow one does.
    b.drag_->Update();
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (ctrl) ctrl->inputReady = false;
    b.EndDrag();
    if (ctrl) ctrl->SetCarTint(Color::clear());

    NumberBoard* board = b._board.Get();
    NumberBlock* mergeInto = nullptr;
    if (b._pileArmed)
        if (Transform* t = b._target.Get()) mergeInto = t->GetComponent<NumberBlock>();

    if (b._boardArmed && board) {
        SetOnBoard(*board);
        co_return;  // the input stays closed until the next question is built
    }
    if (b._refused) {
        // Let go over the car with the error mark showing: back where it was picked up.
        b._refused = false;
        b.drag_->ReturnHome();
        if (ctrl) ctrl->RefreshContactEdges();
        co_await WaitForEndOfFrame();
    } else if (mergeInto) {
        JoinPile(*mergeInto);
        co_await WaitForEndOfFrame();
        if (self) Destroy(b.gameObject());
        co_await WaitForEndOfFrame();
    } else {
        LandOrReturn();
        co_await WaitForEndOfFrame();
    }
    // This block may be gone by now: only the controller is touched.
    if (BoxLevelController* c = BoxLevelController::instance) c->inputReady = true;
}

void NumberBlockDrop::SetOnBoard(NumberBoard& board) {
    NumberBlock& b = block_;
    NumberBlock::PlaySound("fall_ground_number");
    if (GameObject* anchor = b._anchor.Get())
        anchor->transform()->SetPosition(b._landingPosition + glm::vec3(0.0f, 0.05f, 0.0f));
    b.SnapAndFollow(NumberBlock::Snap::None);
    b.shape_->CollectCells();
    b.shape_->CenterOnCells();
    b.LiftBlock({.order = NumberBlock::kBoardOrder, .duration = 0.03f});
    if (Transform* container = b._target.Get()) b.transform()->SetParent(container, true);
    b.Unregister();
    b.drag_->ClearBoardMarks();
    StartOthersFalling();
    b.StartRoutine(board.RideOut());
}

void NumberBlockDrop::JoinPile(NumberBlock& pile) {
    NumberBlock& b = block_;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("number_pile", false, 1.0f, 1.0f);
    if (GameObject* anchor = b._anchor.Get()) anchor->transform()->SetPosition(b._landingPosition);
    b.SnapAndFollow(NumberBlock::Snap::ToTallRows);
    b.LiftBlock({.duration = 0.03f});
    for (BoxCell* cell : b._cells) cell->transform()->SetParent(pile.transform(), true);
    pile.RefreshBlock();
    if (BoxLevelController* ctrl = BoxLevelController::instance) {
        ctrl->RefreshContactEdges();
        std::erase_if(ctrl->blocks, [&b](const Ref<NumberBlock>& other) { return other.Get() == &b; });
    }
    // This block's object goes at the end of the frame: the falls run on
    // the block that now holds the cells, so they finish.
    StartOthersFallingOn(&pile);
}

void NumberBlockDrop::LandOrReturn() {
    NumberBlock& b = block_;
    NumberBlock::PlaySound("fall_ground_number");
    if (b.CanLand()) {
        b.SnapAndFollow(NumberBlock::Snap::ToLowRows);
        StartOthersFalling();
        b.RefreshBlock();
        b.LiftBlock({.dust = true});
    } else {
        b.drag_->ReturnHome();
    }
    if (BoxLevelController* ctrl = BoxLevelController::instance) ctrl->RefreshContactEdges();
}

// ---------------------------------------------------------------------------
// Falls

void NumberBlockDrop::StartOthersFalling() { StartOthersFallingOn(&block_); }

void NumberBlockDrop::StartOthersFallingOn(Behaviour* host) {
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl || !host) return;
    fallSnapshot_ = ctrl->blocks;
    for (const Ref<NumberBlock>& other : fallSnapshot_) {
        NumberBlock* b = other.Get();
        if (b && b != &block_) host->StartRoutine(b->Fall());
    }
    fallSnapshot_.clear();
}

Routine NumberBlockDrop::Fall() {
    NumberBlock& b = block_;
    Ref<NumberBlock> self(&b);
    if (!b._anchor || AtOrBelow(b.AnchorPosition().y, b._gridMax.y)) co_return;
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (ctrl)
        b._otherCells = ctrl->GetCellsExcept(b._cells);
    else
        b._otherCells.clear();
    b._falling = true;
    while (true) {
        if (!b._falling) co_return;
        if (CanFallOneRow()) {
            if (GameObject* anchor = b._anchor.Get())
                anchor->transform()->SetPosition(anchor->transform()->position() - glm::vec3(0.0f, kGridPitch, 0.0f));
            b.SnapAndFollow(NumberBlock::Snap::ToTallRows);
            b.RefreshBlock();
            if (BoxLevelController* c = BoxLevelController::instance) c->RefreshContactEdges();
        }
        ++b._fallSteps;
        if (b._fallSteps > 9) {
            b._falling = false;
            b._fallSteps = 0;
        }
        if (!b._anchor || AtOrBelow(b.AnchorPosition().y, b._gridMax.y)) {
            b._falling = false;
            b._fallSteps = 0;
        }
        co_await WaitForSeconds(0.01f);
        if (!self) co_return;
        // Cells may have left play meanwhile (a delivered or cleared block):
        // take the cells in play afresh.
        if (BoxLevelController* c = BoxLevelController::instance)
            b._otherCells = c->GetCellsExcept(b._cells);
        else
            b._otherCells.clear();
    }
}

bool NumberBlockDrop::CanFallOneRow() {
    return block_geometry::CanFallOneRow(ownCells_.Of(block_._cells), otherCells_.Of(block_._otherCells));
}

}  // namespace dm
