/*
 * Moves an object along a straight line, in world or local space. Reading and writing both follow
 * `worldSpace`, so the two ends must be given in the same space.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Transform.h"

namespace dm {

void TweenPosition::Describe(Reflect<TweenPosition>& r) {
    r.Base<UITweener>();
    r.Field("from", &TweenPosition::from);
    r.Field("to", &TweenPosition::to);
    r.Field("worldSpace", &TweenPosition::worldSpace);
}

glm::vec3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenPosition::SetValue(const glm::vec3& v) {
    if (worldSpace) transform()->SetPosition(v);
    else transform()->SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float factor, bool) { SetValue(from + (to - from) * factor); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const glm::vec3& pos, bool world) {
    TweenPosition* t = UITweener::Begin<TweenPosition>(go, duration);
    if (!t) return nullptr;
    // The space must be set before value() is called, since value() uses it to choose which
    // position becomes `from`.
    t->worldSpace = world;
    t->from = t->value();
    t->to = pos;
    t->JumpIfInstant();
    return t;
}

}  // namespace dm
