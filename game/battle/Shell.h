#pragma once
// Shell: the projectile of an attack. The attacking car makes one per shot
// event of its clip and launches it; it flies as a 2D body toward the other
// side (an enemy's shell is the player's mirrored). When it touches a car of
// the other side it hands that car its push and, for the last shell of a
// volley, the hit itself; then it bursts with a sound, an effect and a
// camera shake, and is gone. A shell bursts once, however many contacts its
// last step brought.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

enum class ShellType : int { PlayerShell = 0, EnemyShell = 1 };

class Shell : public Behaviour, public ContactListener2D {
public:
    static void Describe(Reflect<Shell>& r);

    static constexpr float kTopSpeed = 40.0f;

    Ref<Rigidbody2D> body;
    // The launch velocity and the force of a player's shell (the template's).
    glm::vec2 launchVelocity{0.0f};
    glm::vec2 launchForce{0.0f};
    // The force is applied each physics step while this is set.
    bool accelerating = false;
    // The velocity and force for this shell's owner.
    glm::vec2 velocity{0.0f};
    glm::vec2 force{0.0f};
    Ref<ParticleSystem> trail;
    std::shared_ptr<Template> hitEffect;
    float hitEffectLifetime = 2.0f;
    float push = 0.0f;
    bool lastShell = false;
    ShellType owner = ShellType::PlayerShell;
    std::vector<std::string> launchSounds;
    std::vector<std::string> hitSounds;

    void Launch(ShellType shellOwner, float shellPush, bool last);
    void SetOwner(ShellType shellOwner);
    void Explode();
    bool exploded() const { return exploded_; }

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool exploded_ = false;
};

}  // namespace dm
