#pragma once
// DriftMover: moves its object slowly along its own right axis at a random
// speed (world units a second, drawn from [minSpeed, maxSpeed] at start and
// at each wrap) and, once its local x passes wrapWidth / 2, puts it back at
// -wrapWidth / 2 (same local y, z 0): drifting clouds and the like.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace dm {

class DriftMover : public Behaviour {
public:
    static void Describe(Reflect<DriftMover>& r);

    std::int32_t wrapWidth = 4096;
    float minSpeed = 0.01f;
    float maxSpeed = 0.05f;
    float speed = 0.0f;
    Ref<Transform> cachedTransform;

    void Start() override;
    void Update() override;
};

}  // namespace dm
