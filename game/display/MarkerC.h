#pragma once
// MarkerC: tags an object in a scene; no behaviour.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class MarkerC : public Behaviour {
public:
    static void Describe(Reflect<MarkerC>& r);
};

}  // namespace dm
