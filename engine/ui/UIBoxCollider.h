#pragma once
// UIBoxCollider: makes its object touchable by the widget toolkit's event
// system, over a box in the object's local units: the rectangle of the
// widget on the object when `fitWidget` is on (and there is one), otherwise
// `center` and `size`. Widget colliders are tested before 2D colliders, the
// topmost first (panel depth, then widget depth), and only inside the clip
// rectangles of their panels.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class UIBoxCollider : public Behaviour {
public:
    static void Describe(Reflect<UIBoxCollider>& r);

    glm::vec2 center{0.0f};
    glm::vec2 size{100.0f};
    bool fitWidget = true;

    // The box in local units: (x, y) bottom-left, (z, w) width and height.
    glm::vec4 LocalBox() const;
    // The screen point lies inside the box (and inside the clips of its panels).
    bool Contains(glm::vec2 screen) const;
    // Draw order of the touched object: (panel depth, widget depth).
    glm::ivec2 Order() const;

    // Enabled colliders of active objects, in the order they were enabled.
    static const std::vector<UIBoxCollider*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~UIBoxCollider() override;
};

}  // namespace dm
