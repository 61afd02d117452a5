#pragma once
// RandomSpawner: makes a copy of its template at its own world position (no
// rotation, at the top of the scene) in its first frame and then again each
// time a random wait of 0 to 5 s has run out. The copies are not tracked. A
// spawner without a template makes nothing and says so once.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <memory>

namespace dm {

class RandomSpawner : public Behaviour {
public:
    static void Describe(Reflect<RandomSpawner>& r);

    static constexpr float kMaxInterval = 5.0f;

    std::shared_ptr<Template> spawnTemplate;
    float spawnTimer = 0.0f;

    void Update() override;

private:
    bool warned_ = false;
};

}  // namespace dm
