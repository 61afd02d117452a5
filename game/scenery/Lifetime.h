#pragma once
// Lifetime: removes its object `seconds` of game time after it starts. The
// scenery's spawners make copies that nobody tracks; a copy that should not
// stay for ever (a ball dropped into the sea) carries one. 0 or less keeps
// the object.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class Lifetime : public Behaviour {
public:
    static void Describe(Reflect<Lifetime>& r);

    float seconds = 10.0f;

    void Start() override;
};

}  // namespace dm
