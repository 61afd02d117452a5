#pragma once
// DriftingCloud: a background sprite that drifts right along its own x axis
// and wraps around the camera: once it is more than half a band's width
// from the camera it is put at the far edge of the band, at the camera's
// height plus its own height offset (drawn once for its life), with a new
// speed and size. After 30 % of its wraps it hides for 3 s and then shows
// again at the left edge. The band is set for a 4:3 screen and rescaled to
// the main camera's aspect at start. The height offset is drawn from
// `heightRange`; a scene whose sky is a narrow band sets it, so that a cloud
// comes back into that sky after a wrap instead of under the ground or above
// the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace dm {

class SpriteRenderer;
class Transform;

class DriftingCloud : public Behaviour {
public:
    static void Describe(Reflect<DriftingCloud>& r);

    static constexpr float kHiddenSeconds = 3.0f;
    static constexpr float kHideAbove = 0.7f;

    float wrapWidth = 80.0f;
    float minSpeed = 0.1f;
    float maxSpeed = 0.5f;
    // Lowest and highest height offset above the camera.
    glm::vec2 heightRange{-6.0f, 11.0f};

    float speed = 0.0f;
    float heightOffset = 0.0f;
    bool hidden = false;
    Ref<Transform> ownTransform;
    Ref<Transform> cameraTransform;
    Ref<SpriteRenderer> cloudRenderer;

    // Shows the cloud again at the left edge of the band (the delayed re-show).
    void Reshow();

    void Start() override;
    void FixedUpdate() override;

private:
    void NewSpeedAndScale();
};

}  // namespace dm
