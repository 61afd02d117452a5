#pragma once
// BattleCamera: on the main camera of a battle scene. Once told to follow
// two cars it glides sideways toward the point midway between them, never
// showing more than the battle background's width, and it shakes briefly
// whenever a shell bursts. The camera looks along z from z = -10 with its
// y at rest at 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

namespace dm {

class BattleCamera : public Behaviour {
public:
    static void Describe(Reflect<BattleCamera>& r);

    bool following = false;
    Ref<Transform> targetA;
    Ref<Transform> targetB;
    // The point the camera glides to, worked out each frame.
    glm::vec3 followPoint{0.0f, 0.0f, -10.0f};
    // Glide factor per second.
    float followSpeed = 2.0f;
    // Left and right world x of the battle background.
    glm::vec2 sceneRange{-27.0f, 27.0f};
    // The camera's x limits, from the screen's width when the camera starts.
    float minCameraX = 0.0f;
    float maxCameraX = 0.0f;

    void FollowCars(Transform* a, Transform* b);
    // A 0.8 s shake about the camera's place, back there at its end.
    void Shake();

    void Start() override;
    void LateUpdate() override;
};

}  // namespace dm
