#pragma once
// LevelNodeBounce: the squash and stretch of one level node of the island
// map: six scale steps in 0.45 s on `bounceTarget`, wide and low first, then
// narrow and tall, each smaller and shorter, ending at (1, 1, 0), with the
// `burst` particles at the start. A node that bounces ignores another
// request until its bounce is over. A touch that goes down on the node
// bounces it and plays one of `pressSounds`.
//
// The bounce is a routine that the caller starts where it likes (the island
// starts its nodes' bounces on itself when it is revealed). A bounce that is
// stopped before its end (its host switched off) puts the node back at rest
// and lets it bounce again.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEventReceiver.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace dm {

class GameObject;
class ParticleSystem;

class LevelNodeBounce : public Behaviour, public UIEventReceiver {
public:
    static void Describe(Reflect<LevelNodeBounce>& r);

    struct Step {
        float x, y, seconds;
    };
    static constexpr std::array<Step, 6> kSteps{{{1.12f, 0.88f, 0.1f},
                                                 {0.88f, 1.12f, 0.09f},
                                                 {1.07f, 0.93f, 0.08f},
                                                 {0.93f, 1.07f, 0.07f},
                                                 {1.03f, 0.97f, 0.06f},
                                                 {1.0f, 1.0f, 0.05f}}};

    // Where every bounce ends.
    static constexpr glm::vec3 kRestScale{1.0f, 1.0f, 0.0f};

    Ref<GameObject> bounceTarget;
    Ref<ParticleSystem> burst;
    std::vector<std::string> pressSounds;

    // No bounce runs.
    bool canBounce() const { return canBounce_; }

    // A new bounce routine of this node, not started.
    Routine Bounce();
    void HandlePress(bool pressed) override;
    // Ends a bounce cut short: the target at rest, its scale tween stopped, ready again.
    void EndBounce();

private:
    bool canBounce_ = true;
};

}  // namespace dm
