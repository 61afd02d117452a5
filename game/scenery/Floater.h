#pragma once
// Floater: marks a body that floats in a WaterBody. The body's Rigidbody2D
// sits on the same object as the collider that touches the water. The
// buoyancy box (centre `boxOffset` in the body's space, `boxSize`) sets how
// deep the body is: only its height enters the forces. A height or density
// of 0 or less would divide by zero, so such a floater gets no forces (a
// warning names it once).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <glm/glm.hpp>

namespace dm {

class Floater : public Behaviour {
public:
    static void Describe(Reflect<Floater>& r);

    glm::vec2 boxOffset{0.0f};
    glm::vec2 boxSize{0.0f};
    // The lift is divided by it: at full depth 1 lifts the weight, 0.5 twice it.
    float density = 1.0f;
    // The box's bottom counts this much higher, so the body sits deeper.
    float sinkOffset = 0.0f;
    bool keepUpright = false;
    bool bob = false;
    float bobAmplitude = 0.1f;
    float bobFrequency = 0.2f;

    // The box centre in the world.
    glm::vec3 WorldCenter() const;
    // The box height and density allow forces; warns once when they do not.
    bool Usable() const;

    // The body's rotational inertia, read when the body entered a water:
    // reading it brings the whole physics world up to date, far too dear
    // for every floater at every physics step. Not stored with the scene.
    float bodyInertia = 0.0f;

private:
    mutable bool warned_ = false;
};

}  // namespace dm
