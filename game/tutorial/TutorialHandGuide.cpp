/*
 * Runs the hands' gesture as a chain of tweens and waits, and lets its callers pause, resume or
 * end it. Start hides the hands and schedules FingerGuideShow, which grows them and starts
 * GuideLoop; the loop ends by calling RestartGuide, which resets the pose and starts the next
 * loop. Pausing stops that chain and ComeBack enters it again at FingerGuideShow. `paused_` and
 * `hiding_` decide which calls still count, and FadeSprites keeps the alphas that ComeBack
 * restores.
 */
#include "game/tutorial/TutorialHandGuide.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"

#include <glm/gtc/quaternion.hpp>

namespace dm {

void TutorialHandGuide::Describe(Reflect<TutorialHandGuide>& r) {
    r.Field("targetPosition", &TutorialHandGuide::targetPosition);
    r.Field("depthOffset", &TutorialHandGuide::depthOffset);
    r.Field("moveDuration", &TutorialHandGuide::moveDuration);
    r.Field("fingers", &TutorialHandGuide::fingers);
    r.Field("showAgainDelay", &TutorialHandGuide::showAgainDelay);
    // Start and ShowAgain pass two of these names to Invoke as strings, so a rename has to change
    // both places.
    r.Method("FingerGuideShow", &TutorialHandGuide::FingerGuideShow);
    r.Method("ComeBack", &TutorialHandGuide::ComeBack);
    r.Method("HideGuide", &TutorialHandGuide::HideGuide);
}

void TutorialHandGuide::Start() {
    for (const MyFinger& f : fingers) {
        if (GameObject* hand = f.hand.Get()) hand->transform()->SetLocalScale(glm::vec3(0.0f));
        if (GameObject* finger = f.finger.Get())
            if (Transform* parent = finger->transform()->parent()) parent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    Invoke("FingerGuideShow", 1.0f);
}

void TutorialHandGuide::FingerGuideShow() {
    for (const MyFinger& f : fingers) {
        if (TweenScale* grow = TweenScale::Begin(f.hand.Get(), 0.5f, glm::vec3(1.0f)))
            grow->method = UITweener::Method::EaseInOut;
        // The depth tween is given just its end and its length here; GuideLoop plays it when the
        // hand sets off.
        if (TweenPosition* depth = f.depthTween.Get()) {
            depth->to = {0.0f, depthOffset, 0.0f};
            depth->duration = moveDuration;
        }
    }
    StartRoutine(GuideLoop());
}

Routine TutorialHandGuide::GuideLoop() {
    // As long as the grow tween of FingerGuideShow, so the press begins on a hand of full size.
    co_await WaitForSeconds(0.5f);
    for (const MyFinger& f : fingers) TweenScale::Begin(f.finger.Get(), 0.2f, glm::vec3(0.85f));
    co_await WaitForSeconds(0.1f);
    for (const MyFinger& f : fingers) TweenScale::Begin(f.fingerPoint.Get(), 0.2f, glm::vec3(1.0f));
    co_await WaitForSeconds(0.3f);
    // The hands set off 0.2 s apart, in order. (Read by index: the loop
    // waits between entries.)
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        const MyFinger& f = fingers[i];
        if (TweenPosition* move =
                TweenPosition::Begin(f.hand.Get(), moveDuration, {targetPosition.x, targetPosition.y, 0.0f}))
            move->method = UITweener::Method::EaseInOut;
        if (TweenPosition* depth = f.depthTween.Get()) depth->PlayForward();
        co_await WaitForSeconds(0.2f);
    }
    // Counted from 0.2 s after the last hand left. With two hands and a moveDuration of 1 they
    // leave at 0.9 s and 1.1 s, the second arrives at 2.1 s and the gesture starts over at 2.3 s.
    co_await WaitForSeconds(moveDuration);
    RestartGuide();
}

// Each tween is switched off before its value is written; one still running would overwrite the
// reset in a later frame.
void TutorialHandGuide::PutHandsBack() {
    for (const MyFinger& f : fingers) {
        if (GameObject* hand = f.hand.Get()) {
            if (auto* move = hand->GetComponent<TweenPosition>()) move->SetEnabled(false);
            hand->transform()->SetLocalPosition(glm::vec3(0.0f));
        }
        if (TweenPosition* depth = f.depthTween.Get()) {
            depth->ResetToBeginning();
            depth->SetEnabled(false);
        }
        if (GameObject* finger = f.finger.Get()) {
            if (auto* press = finger->GetComponent<TweenScale>()) press->SetEnabled(false);
            finger->transform()->SetLocalScale(glm::vec3(1.0f));
        }
        if (GameObject* point = f.fingerPoint.Get()) {
            if (auto* grow = point->GetComponent<TweenScale>()) grow->SetEnabled(false);
            point->transform()->SetLocalScale(glm::vec3(0.0f));
        }
    }
}

void TutorialHandGuide::RestartGuide() {
    // The hands keep their size; only the gesture starts over.
    PutHandsBack();
    StartRoutine(GuideLoop());
}

// `sprites` and `alphas_` are filled in step, index by index. The alphas are read before the fades
// begin; a second call on faded sprites would store 0 as the value to restore, hence the `paused_`
// checks in the callers.
void TutorialHandGuide::FadeSprites(float duration) {
    sprites.clear();
    alphas_.clear();
    for (SpriteRenderer* r : GetComponentsInChildren<SpriteRenderer>(false)) {
        sprites.emplace_back(r);
        alphas_.push_back(r->color().a);
    }
    for (const Ref<SpriteRenderer>& r : sprites)
        if (r) TweenAlpha::Begin(r->gameObject(), duration, 0.0f);
}

void TutorialHandGuide::HideGuide() {
    if (hiding_) return;  // the first call decides the moment the guide goes
    hiding_ = true;
    CancelInvoke();
    // A paused guide has faded already; what it faded stays faded.
    if (!paused_) FadeSprites(0.3f);
    // The delay equals the fade time, so the object goes when the sprites have reached alpha 0.
    Destroy(gameObject(), 0.3f);
}

void TutorialHandGuide::PauseGuide() {
    // A block picked up again before the guide came back keeps it away.
    CancelInvoke("ComeBack");
    if (hiding_ || paused_) return;
    paused_ = true;
    // Also drops the first FingerGuideShow, so a block picked up within the guide's first second
    // keeps the hands from appearing.
    CancelInvoke();
    // ComeBack starts a fresh GuideLoop; an old one left running would move the same hands beside
    // it.
    StopAllRoutines();
    FadeSprites(0.3f);
}

void TutorialHandGuide::ShowAgain() {
    if (hiding_ || !paused_) return;
    // Leaves one return pending: with a delay of 1 s, calls at 0 s and 0.6 s bring the guide back
    // at 1.6 s.
    CancelInvoke("ComeBack");
    Invoke("ComeBack", showAgainDelay);
}

// The target is relative to the guide, so it gives back what the guide gains: a guide at x 2 with
// target 5 points at 7, and after a move by 1.5 it is 3.5 plus 3.5, still 7.
void TutorialHandGuide::MoveStart(glm::vec2 by) {
    Transform* t = transform();
    t->SetPosition(t->position() + glm::vec3(by, 0.0f));
    targetPosition -= by;
}

void TutorialHandGuide::ComeBack() {
    if (hiding_ || !paused_) return;
    paused_ = false;
    // Hidden and unpressed, at full alpha again, then shown as at the start.
    PutHandsBack();
    for (const MyFinger& f : fingers)
        if (GameObject* hand = f.hand.Get()) {
            if (auto* grow = hand->GetComponent<TweenScale>()) grow->SetEnabled(false);
            hand->transform()->SetLocalScale(glm::vec3(0.0f));
        }
    // `sprites` is public while `alphas_` is private, so both lengths bound the loop. A renderer
    // that is gone is skipped without shifting the pairs.
    for (std::size_t i = 0; i < sprites.size() && i < alphas_.size(); ++i)
        if (SpriteRenderer* r = sprites[i].Get()) TweenAlpha::Begin(r->gameObject(), 0.0f, alphas_[i]);
    FingerGuideShow();
}

}  // namespace dm
