/*
 * Fades an object through its panel or, without one, through the alpha channel of its colour.
 * Begin captures the current alpha as the start, and OnUpdate feeds each blended value to
 * SetValue.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/TweenColor.h"
#include "engine/ui/UIPanel.h"

namespace dm {

void TweenAlpha::Describe(Reflect<TweenAlpha>& r) {
    r.Base<UITweener>();
    r.Field("from", &TweenAlpha::from);
    r.Field("to", &TweenAlpha::to);
}

float TweenAlpha::value() const {
    if (auto* p = GetComponent<UIPanel>()) return p->alpha();
    Color c = Color::white();
    TweenColor::ReadColor(gameObject(), c);
    return c.a;
}

void TweenAlpha::SetValue(float a) {
    // The lookup runs only while neither reference is live, so later frames reuse what was found.
    if (!panel_.Get() && !target_.component.Get()) {
        if (auto* p = GetComponent<UIPanel>()) panel_ = Ref<UIPanel>(p);
        else target_.Find(gameObject());
    }
    if (UIPanel* p = panel_.Get()) return p->SetAlpha(a);
    // The colour is read back first so that only its alpha changes and red, green and blue
    // survive.
    Color c;
    if (!target_.Read(c)) return;
    c.a = a;
    target_.Write(c);
}

void TweenAlpha::OnUpdate(float factor, bool) { SetValue(from + (to - from) * factor); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    TweenAlpha* t = UITweener::Begin<TweenAlpha>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = alpha;
    t->JumpIfInstant();
    return t;
}

}  // namespace dm
