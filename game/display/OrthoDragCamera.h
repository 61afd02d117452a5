#pragma once
// OrthoDragCamera: a PlaneDrag for the camera of a screen whose content is
// larger than the view. The player drags the view with one finger and the
// view may not leave the area: a rectangle of `areaSize` about `areaCenter`.
//
// Each time it is enabled it works out, from the main camera's orthographic
// size and aspect, the range of positions of its object that keeps the view
// inside the area, and with Left or Right first shifts the object by half
// the slack (setting its z to 0). Each drag then moves the object by the
// plane-drag rule and clamps its x and y into that range. Nothing else
// clamps it: not each frame, not when enabled, not at press or release.
//
// `areaCenter` is stored with the scene (the scene tool writes it as the
// object's position plus `centerOffset`); at run time it is only read.
#include "game/display/PlaneDrag.h"

#include <cstdint>

namespace dm {

enum class SideAlign : std::int32_t { Center = 0, Left = 1, Right = 2 };

class OrthoDragCamera : public PlaneDrag {
public:
    static void Describe(Reflect<OrthoDragCamera>& r);

    SideAlign sideAlign = SideAlign::Center;
    glm::vec2 areaSize{0.0f, 0.0f};
    glm::vec2 centerOffset{0.0f, 0.0f};
    glm::vec3 areaCenter{0.0f};

    void OnEnable() override;
    void HandleDrag(glm::vec2 delta) override;

    // The allowed x and y of the object, as (min, max).
    const glm::vec2& rangeX() const { return rangeX_; }
    const glm::vec2& rangeY() const { return rangeY_; }

private:
    void ComputeBounds();

    glm::vec2 rangeX_{0.0f};
    glm::vec2 rangeY_{0.0f};
    glm::vec3 targetPosition_{0.0f};
};

}  // namespace dm
