#pragma once
// TweenRotation: tweens its object's local rotation from the Euler angles
// `from` to `to` (degrees), angle by angle, so that a turn of more than 360
// degrees spins the object round.
#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>

namespace dm {

class TweenRotation : public UITweener {
public:
    static void Describe(Reflect<TweenRotation>& r);

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    glm::vec3 value() const;  // local Euler angles, degrees
    void SetValue(const glm::vec3& degrees);

    // Starts (or restarts) the object's rotation tween from its rotation now
    // to `rotation`; 0 or less jumps there at once.
    static TweenRotation* Begin(GameObject* go, float duration, const glm::quat& rotation);

protected:
    void OnUpdate(float factor, bool finished) override;
};

}  // namespace dm
