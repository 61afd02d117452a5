#pragma once
// TweenPosition: tweens its object's local position (or its world position
// with `worldSpace`) from `from` to `to`.
#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>

namespace dm {

class TweenPosition : public UITweener {
public:
    static void Describe(Reflect<TweenPosition>& r);

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool worldSpace = false;

    // The position the tweener drives, as it is now.
    glm::vec3 value() const;
    void SetValue(const glm::vec3& v);

    // Starts (or restarts) the object's position tween towards `pos` from
    // where the object is now; a duration of 0 or less puts it there at once.
    static TweenPosition* Begin(GameObject* go, float duration, const glm::vec3& pos, bool worldSpace = false);

protected:
    void OnUpdate(float factor, bool finished) override;
};

}  // namespace dm
