/*
 * Fits the garage to the screen's width, wires its input and starts the unveiling of cars whose
 * unlock is pending. Awake measures the camera's left edge, places the return button by it and
 * lets FitRow decide whether the row stands still or slides. Start then opens the tap guard, hooks
 * the return click, passes pulls on the cars to the first drag area and runs UnveilEarnedCars
 * beside it all.
 */
#include "game/machines/CarportScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/display/ElasticDragArea.h"
#include "game/display/UIHook.h"
#include "game/flow/MgrLevel.h"
#include "game/machines/MachineCarButton.h"

namespace dm {

void CarportScreen::Describe(Reflect<CarportScreen>& r) {
    r.Field("_ReturnButton", &CarportScreen::returnButton_);
    r.Field("_DragAreas", &CarportScreen::dragAreas_);
    r.Field("_CarButtons", &CarportScreen::carButtons_);
    // The field belongs to CarTapGuard; it is listed here because this Describe names no base.
    r.Field("_CanClick", &CarportScreen::canClick_);
    r.Method("ShiftReturnButton", &CarportScreen::ShiftReturnButton);
}

void CarportScreen::Awake() {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("carport: there is no main camera; the return button and the row stay where the scene put them");
    } else {
        // Screen x 0 is the left edge of the view, so `left` is that edge in world units and moves
        // with the screen's shape.
        const float left = camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).x;
        if (GameObject* back = returnButton_.Get())
            back->transform()->SetPosition({left + kReturnInset, kReturnHeight, 0.0f});
        FitRow(left);
    }
    // Hooked after the button is placed: SetPosition overwrites the position, so a shift made
    // earlier would be lost.
    UIHook::HookScreen(gameObject(), [self = Ref<CarportScreen>(this)] {
        if (self) self->ShiftReturnButton();
    }, true);
}

void CarportScreen::FitRow(float leftEdge) {
    // A wider view puts its left edge further left, so a smaller value means a wider screen; an
    // edge exactly at kNarrowEdge still counts as wide.
    if (leftEdge <= kNarrowEdge) {
        // The whole row is on screen: it stands still.
        for (const Ref<ElasticDragArea>& area : dragAreas_)
            if (ElasticDragArea* a = area.Get()) a->active = false;
        return;
    }
    for (const Ref<ElasticDragArea>& area : dragAreas_)
        if (ElasticDragArea* a = area.Get()) {
            // Both y bounds are 0, so the row slides sideways only, by the same reach to either
            // side.
            a->minBounds = {-kNarrowBound, 0.0f};
            a->maxBounds = {kNarrowBound, 0.0f};
        }
    // Every area gets the bounds, but only the first one's object glides; ForwardPullsOnCars uses
    // that same first area.
    ElasticDragArea* first = dragAreas_.empty() ? nullptr : dragAreas_.front().Get();
    if (!first) {
        Log::Warning("carport: a narrow screen, but there is no drag area; the cars beyond its edges cannot be reached");
        return;
    }
    // The glide lives on the object the area moves (its own unless it names one).
    Transform* moved = first->target ? first->target.Get() : first->transform();
    if (auto* tween = moved->gameObject()->GetComponent<TweenPosition>())
        tween->SetEnabled(true);
    else
        Log::Warningf("carport: the row '{}' has no position tween; it does not glide", moved->gameObject()->name());
}

void CarportScreen::Start() {
    canClick_ = true;
    if (GameObject* back = returnButton_.Get()) {
        UIEventListener::Get(back)->onClick.Add([self = Ref<CarportScreen>(this)](GameObject* sender) {
            if (self) self->OnReturnClick(sender);
        });
    } else {
        Log::Error("carport: the return button is not set; the garage can be left only by a car or the back key");
    }
    ForwardPullsOnCars();
    StartRoutine(UnveilEarnedCars());
}

void CarportScreen::ForwardPullsOnCars() {
    // The cars cover most of the row: a finger put on one and pulled moves
    // the row as the wall between them does. A pull is no click (the
    // widget toolkit sends no click once the finger has moved), so no car
    // is chosen by it.
    const Ref<ElasticDragArea> area = dragAreas_.empty() ? Ref<ElasticDragArea>() : dragAreas_.front();
    // With no area the cars get no extra handlers.
    if (!area) return;
    for (const Ref<MachineCarButton>& button : carButtons_) {
        MachineCarButton* b = button.Get();
        if (!b) continue;
        UIEventListener* listener = UIEventListener::Get(b->gameObject());
        // Both the press and the release are passed on, so the area learns when a pull ends as
        // well as when it starts.
        listener->onPress.Add([area](GameObject* /*sender*/, bool pressed) {
            if (ElasticDragArea* a = area.Get()) a->HandlePress(pressed);
        });
        listener->onDrag.Add([area](GameObject* /*sender*/, glm::vec2 delta) {
            if (ElasticDragArea* a = area.Get()) a->HandleDrag(delta);
        });
    }
}

Routine CarportScreen::UnveilEarnedCars() {
    // Only pending cars cost a gap. If just entries 2 and 5 are pending, entry 2 starts one gap
    // after this wait and entry 5 one gap later, however many cars lie between them.
    co_await WaitForSeconds(kUnveilStartSeconds);
    // A button may go while the walk waits: each is looked at through its Ref.
    for (std::size_t i = 0; i < carButtons_.size(); ++i) {
        MachineCarButton* button = carButtons_[i].Get();
        if (!button || !button->UnlockPending) continue;
        co_await WaitForSeconds(kUnveilGapSeconds);
        // Looked up again because the button may have gone during the gap. The unveiling is
        // started and not awaited, so the next gap counts from its start and two unveilings can
        // overlap.
        if (MachineCarButton* still = carButtons_[i].Get()) StartRoutine(still->UnlockRoutine());
    }
}

void CarportScreen::OnReturnClick(GameObject* /*sender*/) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(kReturnSound, false, 1.0f, 1.0f);
    if (MgrTool* tool = App::GetMgrTool(); tool && returnButton_) tool->PulseScale(returnButton_.Get(), 0.2f, 1.2f);
    // The sound and the pulse are optional extras: the load is asked for even when either manager
    // is absent.
    if (MgrLevel* loader = App::GetMgrLevel()) loader->LoadScene(kReturnScene, 0.0f, LoadMode::StreamFadeAsync);
}

void CarportScreen::ShiftReturnButton() {
    if (GameObject* back = returnButton_.Get()) {
        glm::vec3 p = back->transform()->localPosition();
        // Relative to where the button stands, so calls add up: from local x -5, two calls leave
        // it at -3.
        p.x += 1.0f;
        back->transform()->SetLocalPosition(p);
    }
}

}  // namespace dm
