/*
 * Leads the tutorial from lesson to lesson and through its gift at the end. Each public step
 * returns a short routine that records the step as begun and starts the real work on the director
 * itself. The lesson steps share CurtainChange, which hides the swap of stages behind the curtain;
 * the gift steps drop the box, wait for a press in OnGUI, save the progress and leave for the next
 * scene. The working routines hold the director by Ref and look at it again after a wait, since it
 * may have gone with its scene.
 */
#include "game/tutorial/TutorialDirector.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/Skateboard.h"
#include "game/display/TweenHelper.h"
#include "game/flow/LoadWhenFree.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialCheck.h"

#include <algorithm>

namespace dm {

namespace {

using Method = TweenHelper::Method;
using Style = TweenHelper::Style;

void PlayTracked(const char* name, bool loop) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, loop, 1.0f, 1.0f);
}

}  // namespace

void TutorialDirector::Describe(Reflect<TutorialDirector>& r) {
    r.Field("cutTool", &TutorialDirector::cutTool);
    r.Field("curtain", &TutorialDirector::curtain);
    r.Field("battleAnchor", &TutorialDirector::battleAnchor);
    r.Field("pileStage", &TutorialDirector::pileStage);
    r.Field("cutStage", &TutorialDirector::cutStage);
    r.Field("carStage", &TutorialDirector::carStage);
    r.Field("skateboard", &TutorialDirector::skateboard);
    r.Field("battleStage", &TutorialDirector::battleStage);
    r.Field("giftBox", &TutorialDirector::giftBox);
    r.Field("giftBoxSkeleton", &TutorialDirector::giftBoxSkeleton);
    r.Field("rewardParticles", &TutorialDirector::rewardParticles);
    r.Field("rewardDisplay", &TutorialDirector::rewardDisplay);
    r.Field("giftBoxReady", &TutorialDirector::giftBoxReady);
    r.Field("giftHint", &TutorialDirector::giftHint);
}

void TutorialDirector::Start() { TutorialCheck::AtStart(); }

// --------------------------------------------------------------------------
// The step routines: each hands its work to the director, once.

Routine TutorialDirector::ShowCutLesson() {
    return HandOver(Ref<TutorialDirector>(this), Step::CutLesson, "ShowCutLesson", &CutLessonSteps);
}
Routine TutorialDirector::ShowCarLesson() {
    return HandOver(Ref<TutorialDirector>(this), Step::CarLesson, "ShowCarLesson", &CarLessonSteps);
}
Routine TutorialDirector::ShowBattleLesson() {
    return HandOver(Ref<TutorialDirector>(this), Step::BattleLesson, "ShowBattleLesson", &BattleLessonSteps);
}
Routine TutorialDirector::DropGiftBox() {
    return HandOver(Ref<TutorialDirector>(this), Step::GiftBox, "DropGiftBox", &GiftBoxSteps);
}
Routine TutorialDirector::OpenGiftBox() {
    return HandOver(Ref<TutorialDirector>(this), Step::OpenBox, "OpenGiftBox", &OpenSteps);
}

bool TutorialDirector::Begin(Step step, const char* name) {
    // A step runs once in the director's life. Each has its own bit in startedSteps_: a step of
    // value 2 sets 1 << 2, which is 4, and leaves the others alone.
    if (started(step)) {
        Log::Infof("TutorialDirector: {} has begun before; the second start does nothing", name);
        return false;
    }
    startedSteps_ |= 1u << static_cast<unsigned>(step);
    return true;
}

Routine TutorialDirector::HandOver(Ref<TutorialDirector> self, Step step, const char* name,
                                   Routine (*steps)(Ref<TutorialDirector>)) {
    TutorialDirector* d = self.Get();
    if (!d || !d->Begin(step, name)) co_return;
    // The caller's routine ends here without waiting for the lesson. The work belongs to the
    // director, so it goes on even if the object that asked for it is destroyed.
    d->StartRoutine(steps(self));
}

Routine TutorialDirector::CutLessonSteps(Ref<TutorialDirector> self) {
    co_await CurtainChange(self, Lesson::Cut, 1.0f);
}

Routine TutorialDirector::CarLessonSteps(Ref<TutorialDirector> self) {
    // The cut is done: no second cut while the stage waits for the curtain.
    if (LineCutTool* tool = self ? self->cutTool.Get() : nullptr) tool->cutEnabled = false;
    // The stages swap 1.5 s after the start (1.0 + 0.2 + 0.3); with the pause below, the
    // skateboard comes in at 2.0 s, when the curtain has had its 0.5 s to rise.
    co_await CurtainChange(self, Lesson::Car, 1.0f);
    if (!self) co_return;
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    if (Skateboard* board = self->skateboard.Get()) board->gameObject()->SetActive(true);
    else Log::Error("TutorialDirector: no skateboard to ride into the car lesson");
}

Routine TutorialDirector::BattleLessonSteps(Ref<TutorialDirector> self) {
    co_await CurtainChange(self, Lesson::Battle, 2.0f);
}

// --------------------------------------------------------------------------
// The curtain change

Routine TutorialDirector::CurtainChange(Ref<TutorialDirector> self, Lesson lesson, float lead) {
    if (!self) co_return;
    // Stays set from the request until the new stage is in place, the lead time included.
    self->changing_ = true;
    co_await WaitForSeconds(lead);
    if (!self) co_return;
    self->MoveCurtain(kCurtainDown);
    // The old stage's blocks stay where they are; the grid only forgets them,
    // and the new stage's register themselves when they first update.
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) {
        // The lists are emptied before the swap, never after it, or blocks of the new stage that
        // had already registered would be lost.
        grid->blocks.clear();
        grid->cells.clear();
    }
    co_await WaitForSeconds(0.2f);
    if (!self) co_return;
    PlayTracked("curtain_down", false);
    // This wait and the 0.2 s before it add up to the 0.5 s of the curtain's move, so the stages
    // change only once it is down.
    co_await WaitForSeconds(0.3f);
    if (!self) co_return;
    self->SwapStages(lesson);
    self->MoveCurtain(kCurtainUp);
    self->changing_ = false;
}

void TutorialDirector::SwapStages(Lesson lesson) {
    switch (lesson) {
        case Lesson::Cut:
            SetActive(pileStage, false);
            SetActive(cutStage, true);
            // Cutting is allowed only now that its stage is shown; CarLessonSteps takes it away
            // again.
            if (LineCutTool* tool = cutTool.Get()) tool->cutEnabled = true;
            else Log::Error("TutorialDirector: no line-cut tool; the cut lesson cannot be done");
            break;
        case Lesson::Car:
            // The car lesson is done by dragging, so the gate is opened whatever state the lessons
            // before left it in.
            if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->blockInputEnabled = true;
            SetActive(cutStage, false);
            SetActive(carStage, true);
            break;
        case Lesson::Battle:
            // The anchor is in its place before the battle stage is switched on, so whatever wakes
            // there finds it where it belongs.
            if (GameObject* anchor = battleAnchor.Get()) anchor->transform()->SetPosition(kBattleAnchorPlace);
            SetActive(carStage, false);
            SetActive(battleStage, true);
            break;
    }
}

void TutorialDirector::MoveCurtain(const glm::vec3& to) {
    // A missing curtain only loses the effect: the stages still change on the same timing.
    if (GameObject* go = curtain.Get()) TweenHelper::TweenPositionTo(go, 0.5f, to, Method::Linear, Style::Once, 0.0f);
}

void TutorialDirector::SetActive(const Ref<GameObject>& go, bool on) {
    // An empty reference is passed over, so an optional piece such as the hint may be left out of
    // the scene.
    if (GameObject* o = go.Get()) o->SetActive(on);
}

// --------------------------------------------------------------------------
// The gift box

Routine TutorialDirector::GiftBoxSteps(Ref<TutorialDirector> self) {
    co_await WaitForSeconds(3.0f);
    if (!self) co_return;
    co_await GiftBox::Fall(self->Gift());
    if (!self) co_return;
    // From here on OnGUI accepts a press; before the box has landed, presses do nothing.
    self->giftBoxReady = true;
    // A child who has not found the box yet gets a hand pointing at it.
    co_await WaitForSeconds(kGiftHintDelay);
    // The flag is looked at again because the box may have been opened during the wait, and the
    // hint would then appear too late.
    if (!self || !self->giftBoxReady) co_return;
    SetActive(self->giftHint, true);
}

void TutorialDirector::OnGUI() {
    // Both overlay passes of a frame come here: the flag lets one press through.
    if (!giftBoxReady || !Input::anyPressDown()) return;
    // Cleared before the routine starts, so the frame's second pass stops at the test above. Begin
    // would turn away a repeat as well.
    giftBoxReady = false;
    SetActive(giftHint, false);
    StartRoutine(OpenGiftBox());
}

void TutorialDirector::WriteProgress() {
    // The tutorial counted as done only with its car granted.
    PreferenceStore::Group together;
    SaveData::EnterGameNum(1);
    // An unlocked car stays unlocked: lowering it would replay its unveiling.
    SaveData::SetMachineLock(kRewardCar, std::max(SaveData::GetMachineLock(kRewardCar), 1));
    SaveData::FreedomPlayerMachineName(MachineCarName(kRewardCar));
}

Routine TutorialDirector::OpenSteps(Ref<TutorialDirector> self) {
    if (!self) co_return;
    // Saved before the opening plays: if the routine is cut short on the way, the tutorial still
    // counts as done and the car is kept.
    WriteProgress();
    co_await GiftBox::Open(self->Gift());
    if (!self) co_return;
    self->leaving_ = true;
    co_await LoadWhenFree(kNextScene, GiftBox::kLeaveDelay);
}

GiftBox TutorialDirector::Gift() const { return {giftBox, giftBoxSkeleton, rewardParticles, rewardDisplay}; }

}  // namespace dm
