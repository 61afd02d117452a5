#include "game/display/FingerGuide.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"

namespace dm {
namespace {

template <typename T>
void PlayForward(const Ref<GameObject>& child) {
    if (GameObject* go = child.Get())
        if (T* tw = go->GetComponent<T>()) tw->PlayForward();
}

}  // namespace

void FingerGuide::Describe(Reflect<FingerGuide>& r) {
    r.Field("showDelay", &FingerGuide::showDelay);
    r.Field("scaleChild", &FingerGuide::scaleChild);
    r.Field("pulseChild1", &FingerGuide::pulseChild1);
    r.Field("pulseChild2", &FingerGuide::pulseChild2);
    r.Field("pulseChild3", &FingerGuide::pulseChild3);
    r.Method("FingerGuideShow", &FingerGuide::FingerGuideShow);
    r.Method("HideGuide", &FingerGuide::HideGuide);
}

void FingerGuide::Start() {
    transform()->SetLocalScale(glm::vec3(0.0f));
    Invoke("FingerGuideShow", showDelay);
}

void FingerGuide::OnEnable() {
    if (showDue_) FingerGuideShow();
}

void FingerGuide::FingerGuideShow() {
    if (hiding_) return;
    showDue_ = true;
    // Asleep (its screen's part out of view) the show waits: it starts, or
    // starts again when it was cut short, as soon as the guide wakes.
    if (!isActiveAndEnabled()) return;
    if (TweenScale* grow = TweenScale::Begin(gameObject(), 0.5f, glm::vec3(1.0f)))
        grow->method = UITweener::Method::EaseInOut;
    StartRoutine(ShowRoutine());
}

Routine FingerGuide::ShowRoutine() {
    co_await WaitForSeconds(0.5f);
    PlayForward<TweenScale>(scaleChild);
    for (const Ref<GameObject>* pulse : {&pulseChild1, &pulseChild2, &pulseChild3}) {
        PlayForward<TweenScale>(*pulse);
        PlayForward<TweenAlpha>(*pulse);
    }
    showDue_ = false;
}

void FingerGuide::HideGuide() {
    // A show still pending would bring back a guide that is on its way out.
    CancelInvoke("FingerGuideShow");
    fadeRenderers.clear();
    for (SpriteRenderer* r : GetComponentsInChildren<SpriteRenderer>(false)) fadeRenderers.emplace_back(r);
    for (const Ref<SpriteRenderer>& r : fadeRenderers)
        if (r) TweenAlpha::Begin(r->gameObject(), 0.3f, 0.0f);
    // The first call decides the moment the guide goes.
    if (!hiding_) Destroy(gameObject(), 0.3f);
    hiding_ = true;
}

}  // namespace dm
