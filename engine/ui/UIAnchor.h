#pragma once
// UIAnchor: keeps its object at a side or corner of the screen (or of the
// viewport of its root's camera), moved by a fraction of the screen
// (`relativeOffset`) and by `pixelOffset` UI units of its root (pixels at the
// root's reference width, so that the offset scales as the widgets do). It
// places the object when
// it starts and again whenever the screen's size changes; the object's depth
// (world z) stays as it is.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <glm/glm.hpp>

namespace dm {

class UIAnchor : public Behaviour {
public:
    enum class Side : int {
        BottomLeft = 0, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center
    };

    static void Describe(Reflect<UIAnchor>& r);

    Side side = Side::Center;
    glm::vec2 relativeOffset{0.0f};
    glm::vec2 pixelOffset{0.0f};

    // The screen point the object is kept at.
    glm::vec2 ScreenPoint() const;
    // Places the object now.
    void Apply();

    void Start() override;
    void Update() override;

private:
    glm::ivec2 appliedFor_{-1, -1};
};

}  // namespace dm
