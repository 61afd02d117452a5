#pragma once
// TweenScale: tweens its object's local scale from `from` to `to`.
#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>

namespace dm {

class TweenScale : public UITweener {
public:
    static void Describe(Reflect<TweenScale>& r);

    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

    glm::vec3 value() const;
    void SetValue(const glm::vec3& v);

    // Starts (or restarts, replacing the run) the object's scale tween
    // towards `scale` from its scale now; 0 or less jumps there at once.
    static TweenScale* Begin(GameObject* go, float duration, const glm::vec3& scale);

protected:
    void OnUpdate(float factor, bool finished) override;
};

}  // namespace dm
