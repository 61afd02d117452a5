#pragma once
// MarkerD: tags an object in a scene; no behaviour.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class MarkerD : public Behaviour {
public:
    static void Describe(Reflect<MarkerD>& r);
};

}  // namespace dm
