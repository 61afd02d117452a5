/*
 * Carries a shell from launch to burst. Launch turns it toward the other side, sets its body
 * moving and stores the push; FixedUpdate feeds the force until a contact with the other side's
 * car leads to Explode. Launch has to come first, because it fetches the body that FixedUpdate
 * needs.
 */
#include "game/battle/Shell.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"

#include <cmath>

namespace dm {

void Shell::Describe(Reflect<Shell>& r) {
    r.Field("launchVelocity", &Shell::launchVelocity);
    r.Field("launchForce", &Shell::launchForce);
    r.Field("accelerating", &Shell::accelerating);
    r.Field("trail", &Shell::trail);
    r.Field("hitEffect", &Shell::hitEffect);
    r.Field("hitEffectLifetime", &Shell::hitEffectLifetime);
    r.Field("launchSounds", &Shell::launchSounds);
    r.Field("hitSounds", &Shell::hitSounds);
}

// The launch values are written for a player's shell, so an enemy's shell flips only their x
// parts: a velocity of (12, 3) becomes (-12, 3), while the x scale of -1 mirrors the picture.
void Shell::SetOwner(ShellType shellOwner) {
    if (shellOwner == ShellType::PlayerShell) {
        transform()->SetLocalScale(glm::vec3(1.0f));
        velocity = launchVelocity;
        force = launchForce;
    } else if (shellOwner == ShellType::EnemyShell) {
        transform()->SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
        velocity = glm::vec2(-launchVelocity.x, launchVelocity.y);
        force = glm::vec2(-launchForce.x, launchForce.y);
    }
    owner = shellOwner;
}

void Shell::Launch(ShellType shellOwner, float shellPush, bool last) {
    SetOwner(shellOwner);
    body = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* b = body.Get()) b->SetVelocity(velocity);
    push = shellPush;
    lastShell = last;
    if (!launchSounds.empty())
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayRandomSound(launchSounds, false);
}

void Shell::FixedUpdate() {
    Rigidbody2D* b = body.Get();
    if (!accelerating || !b) return;
    // The cap looks at x alone and only withholds more force, so a shell can end a step slightly
    // above kTopSpeed.
    if (std::fabs(b->velocity().x) < kTopSpeed) b->AddForce(force);
}

void Shell::OnTriggerEnter2D(Collider2D* other) {
    // A shell that has burst is gone at the end of the frame; further
    // contacts of its last step would push and hit the car again.
    if (!other || exploded_) return;
    GameObject* hit = other->gameObject();
    const char* target = owner == ShellType::PlayerShell ? "Enemy" : "Player";
    if (!hit->CompareTag(target)) return;
    BattleCar* car = hit->GetComponentInParent<BattleCar>();
    if (!car) return;
    // The sign tells the car which side the push came from: 5 from an enemy's shell arrives as -5.
    car->BeAttacked(owner == ShellType::PlayerShell ? push : -push, lastShell);
    Explode();
}

void Shell::Explode() {
    exploded_ = true;
    if (!hitSounds.empty())
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayRandomSound(hitSounds, false);
    if (Camera* cam = Camera::main())
        if (auto* battleCamera = cam->GetComponent<BattleCamera>()) battleCamera->Shake();
    accelerating = false;
    // Taken before Destroy, so that placing the effect does not lean on a dying object.
    const glm::vec3 at = transform()->position();
    Destroy(gameObject());
    if (hitEffect) {
        if (GameObject* burst = Instantiate(hitEffect)) {
            burst->transform()->SetPosition(at);
            burst->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            Destroy(burst, hitEffectLifetime);
        }
    }
    if (ParticleSystem* t = trail.Get()) {
        // Detached, the trail outlives the shell, and particles already out get two seconds to
        // fade.
        t->transform()->SetParent(nullptr, true);
        t->Stop();
        Destroy(t->gameObject(), 2.0f);
    }
}

}  // namespace dm
