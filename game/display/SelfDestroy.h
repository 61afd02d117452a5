#pragma once
// SelfDestroy: DestroyAfterDelay destroys its own object 2 s of game time
// later; scene controls and animations call it by name.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class SelfDestroy : public Behaviour {
public:
    static void Describe(Reflect<SelfDestroy>& r);

    void DestroyAfterDelay();
};

}  // namespace dm
