#pragma once
// Rotator: one second after it starts (game time), spins its object about
// its own z axis at 20 degrees a second of game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace dm {

class Rotator : public Behaviour {
public:
    static void Describe(Reflect<Rotator>& r);

    bool rotating = false;

    Routine BeginRotation();

    void Start() override;
    void Update() override;
};

}  // namespace dm
