#pragma once
// AspectFollowCamera: an orthographic camera that follows a target in x and
// y after each frame's updates, inside limits of its x and y. The x limits
// are laid out for a reference screen (1024 x 768); when the component
// wakes they are narrowed by k = (aspect - reference aspect) x orthographic
// size on each side for a wider screen (widened for a narrower one), so the
// visible edge stays where the layout puts it. Limits of (0, 0) and (0, 0)
// mean no limits.
//
// The follow interpolates with the whole running time of the game, not the
// frame's: each frame the camera goes the fraction t x speed of the way to
// its goal, so from 1 s of running time on (at speed 1) it sits exactly on
// the goal. The goal is the target's position plus the offset: the offset
// is part of where the camera heads for, so it never piles up over the
// frames of that first second.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace dm {

class Transform;

class AspectFollowCamera : public Behaviour {
public:
    static void Describe(Reflect<AspectFollowCamera>& r);

    glm::vec2 referenceResolution{1024.0f, 768.0f};
    float followSpeedX = 1.0f;
    float followSpeedY = 1.0f;
    glm::vec2 maxPosition{0.0f};
    glm::vec2 minPosition{0.0f};
    Ref<Transform> target;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    bool bounded() const { return bounded_; }

    void Awake() override;
    void LateUpdate() override;

private:
    bool bounded_ = false;
};

}  // namespace dm
