#pragma once
// MarkerA: tags an object in a scene; no behaviour.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class MarkerA : public Behaviour {
public:
    static void Describe(Reflect<MarkerA>& r);
};

}  // namespace dm
