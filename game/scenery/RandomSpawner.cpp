/*
 * Counts a timer down by frame time, then draws the next wait and copies the template.
 */
#include "game/scenery/RandomSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dm {

void RandomSpawner::Describe(Reflect<RandomSpawner>& r) {
    r.Field("spawnTemplate", &RandomSpawner::spawnTemplate);
    r.Field("spawnTimer", &RandomSpawner::spawnTimer);
}

void RandomSpawner::Update() {
    spawnTimer -= Time::deltaTime();
    if (spawnTimer > 0.0f) return;
    // Drawn before the template test, so a spawner without one waits too. The overshoot below zero
    // is dropped: a long frame still makes one copy at most.
    spawnTimer = Random::value() * kMaxInterval;
    if (!spawnTemplate) {
        if (!warned_) Log::Warningf("RandomSpawner on '{}' has no spawnTemplate; it makes nothing", gameObject()->name());
        warned_ = true;
        return;
    }
    GameObject* copy = Instantiate(spawnTemplate, nullptr);
    if (!copy) return;
    copy->transform()->SetPosition(transform()->position());
    copy->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace dm
