/*
 * Joins a tutorial block to the shared grid, passes its presses and frame updates on to its three
 * parts, and reports finished lessons. Start enters the block and its cells in the grid's lists
 * and copies the grid's board and limits; Unregister takes block and cells out again, while
 * OnDestroy removes the block alone. The Finish steps share one path: fade the hint, switch block
 * input off, start the director's next step.
 */
#include "game/tutorial/TutorialNumberBlock.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/Skateboard.h"
#include "game/display/TweenHelper.h"
#include "game/tutorial/TutorialBlockDrag.h"
#include "game/tutorial/TutorialBlockDrop.h"
#include "game/tutorial/TutorialBlockShape.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialDirector.h"
#include "game/tutorial/TutorialHandGuide.h"

#include <algorithm>

namespace dm {

// Each part gets a reference to this block, so the block has to stay at its address; the header
// deletes copying for it.
TutorialNumberBlock::TutorialNumberBlock()
    : shape_(std::make_unique<TutorialBlockShape>(*this)),
      drag_(std::make_unique<TutorialBlockDrag>(*this)),
      drop_(std::make_unique<TutorialBlockDrop>(*this)) {}

// Defined here because the header merely declares the part classes, and unique_ptr needs their
// full types to delete them.
TutorialNumberBlock::~TutorialNumberBlock() = default;

void TutorialNumberBlock::Describe(Reflect<TutorialNumberBlock>& r) {
    r.Field("badge", &TutorialNumberBlock::_numberBadge);
    r.Field("digit", &TutorialNumberBlock::_numberSign);
    r.Field("digitSprites", &TutorialNumberBlock::_signSprites);
    r.Field("dustLeft", &TutorialNumberBlock::_dustLeft);
    r.Field("dustRight", &TutorialNumberBlock::_dustRight);
    r.Field("handGuide", &TutorialNumberBlock::handGuide);
    r.Field("director", &TutorialNumberBlock::director);
    r.Field("hint", &TutorialNumberBlock::hint);
}

TutorialNumberBlock* TutorialNumberBlock::BlockOf(Transform* blockObject) {
    return blockObject ? blockObject->gameObject()->GetComponent<TutorialNumberBlock>() : nullptr;
}

void TutorialNumberBlock::PlaySound(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(name, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// In play

void TutorialNumberBlock::Start() {
    TutorialCheck::AtStart();
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid) {
        Log::Warning("tutorial block: there is no tutorial grid; the block stays where it is");
        return;
    }
    grid->blocks.push_back(this);
    _board = grid->skateboard;
    // The first and last entries serve as minimum and maximum, which needs both lists in ascending
    // order: columns at 0, 1.5 and 3 give x limits 0 and 3. Without columns both x limits are 0.
    _gridMin = {grid->columnXs.empty() ? 0.0f : grid->columnXs.front(), grid->lowRowYs.front()};
    _gridMax = {grid->columnXs.empty() ? 0.0f : grid->columnXs.back(), grid->lowRowYs.back()};
    // Collects `_cells`, so it has to run before the loop that lists them.
    RefreshBlock();
    // The cells of this block may start after it in this frame: they are
    // listed now, once, so that the first contact refresh sees them.
    for (TutorialBoxCell* c : _cells)
        if (std::find(grid->cells.begin(), grid->cells.end(), c) == grid->cells.end()) grid->cells.push_back(c);
    shape_->LiftBlock({});
    // Comes last, when the block and its cells are listed and the block has been lifted to its
    // place.
    grid->RefreshContactEdges();
}

void TutorialNumberBlock::OnDestroy() {
    // The grid may be gone before its blocks, so the instance is looked up anew instead of being
    // kept from Start.
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->Forget(this);
}

void TutorialNumberBlock::Unregister() {
    TutorialBoxGrid* grid = TutorialBoxGrid::instance;
    if (!grid) return;
    grid->Forget(this);
    for (TutorialBoxCell* c : _cells) grid->Forget(c);
}

// Tween and destruction share the 0.3 s; a shorter delay would cut the shrinking off. The block is
// not taken off the grid's lists here: that happens in OnDestroy, or earlier through Unregister.
void TutorialNumberBlock::ShrinkAndDestroy() {
    TweenHelper::TweenScaleTo(gameObject(), 0.3f, glm::vec3(0.0f), UITweener::Method::EaseInOut,
                              UITweener::Style::Once, 0.0f);
    Destroy(gameObject(), 0.3f);
}

// ---------------------------------------------------------------------------
// The parts' work

void TutorialNumberBlock::RefreshBlock() { shape_->Refresh(); }
void TutorialNumberBlock::PickUp() { drag_->PickUp(); }
void TutorialNumberBlock::Update() { drag_->Update(); }
void TutorialNumberBlock::Drop() { drop_->Drop(); }
void TutorialNumberBlock::LateUpdate() { drop_->FallStep(); }

// ---------------------------------------------------------------------------
// The lesson steps

void TutorialNumberBlock::FadeHint(bool clearDelay) {
    GameObject* h = hint.Get();
    if (!h) return;
    if (TweenAlpha* fade = TweenAlpha::Begin(h, 0.5f, 0.0f)) {
        // A looping blink set on the hint ends with this fade.
        fade->style = UITweener::Style::Once;
        // With false the tween keeps the delay it has; the cut step passes true, so its hint
        // begins to fade at once.
        if (clearDelay) fade->delay = 0.0f;
    }
}

namespace {

// Block input goes off first, so that no block is picked up during the
// change; the director runs the change on itself (the change hides the
// reporting block's stage) and moves the tutorial on once however often a
// step is reported.
void StartLessonChange(TutorialDirector* director, Routine (TutorialDirector::*change)(), const char* what) {
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->blockInputEnabled = false;
    // Checked before the member pointer is used, since `change` needs an object to be called on.
    if (!director) {
        TutorialCheck::GiveUp(fmt::format("a block has no director to report the {} lesson to", what));
        return;
    }
    director->StartRoutine((director->*change)());
}

}  // namespace

void TutorialNumberBlock::FinishPileStep() {
    FadeHint(false);
    // The routine names the lesson that comes next, the string the one just done; the string is
    // used in the message about a missing director.
    StartLessonChange(director.Get(), &TutorialDirector::ShowCutLesson, "pile");
}

void TutorialNumberBlock::FinishCutStep() {
    // HideGuide ignores repeated calls, so a cut reported twice does not restart the fade.
    if (TutorialHandGuide* guide = handGuide.Get()) guide->HideGuide();
    FadeHint(true);
    StartLessonChange(director.Get(), &TutorialDirector::ShowCarLesson, "cut");
}

void TutorialNumberBlock::FinishLoadStep() {
    FadeHint(false);
    StartLessonChange(director.Get(), &TutorialDirector::ShowBattleLesson, "load");
}

}  // namespace dm
