/*
 * Resizes an object by blending each component of its local scale. From 1 to 3, a factor of 0.25
 * gives 1.5.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Transform.h"

namespace dm {

void TweenScale::Describe(Reflect<TweenScale>& r) {
    r.Base<UITweener>();
    r.Field("from", &TweenScale::from);
    r.Field("to", &TweenScale::to);
}

glm::vec3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::SetValue(const glm::vec3& v) { transform()->SetLocalScale(v); }
void TweenScale::OnUpdate(float factor, bool) { SetValue(from + (to - from) * factor); }

TweenScale* TweenScale::Begin(GameObject* go, float duration, const glm::vec3& scale) {
    TweenScale* t = UITweener::Begin<TweenScale>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = scale;
    // Comes last because both ends must be set before a possible immediate jump.
    t->JumpIfInstant();
    return t;
}

}  // namespace dm
