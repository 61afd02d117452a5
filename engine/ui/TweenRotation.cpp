/*
 * Turns an object by blending three Euler angles separately instead of blending quaternions. From
 * 0 to 720 degrees, a factor of 0.5 gives 360, one full turn.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Transform.h"

namespace dm {

void TweenRotation::Describe(Reflect<TweenRotation>& r) {
    r.Base<UITweener>();
    r.Field("from", &TweenRotation::from);
    r.Field("to", &TweenRotation::to);
}

glm::vec3 TweenRotation::value() const { return transform()->localEulerAngles(); }
void TweenRotation::SetValue(const glm::vec3& degrees) { transform()->SetLocalEulerAngles(degrees); }
void TweenRotation::OnUpdate(float factor, bool) { SetValue(from + (to - from) * factor); }

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, const glm::quat& rotation) {
    TweenRotation* t = UITweener::Begin<TweenRotation>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    // A quaternion holds no count of whole turns, so multi-turn spins need `from` and `to` set
    // directly.
    t->to = Transform::QuatToEuler(rotation);
    t->JumpIfInstant();
    return t;
}

}  // namespace dm
