#pragma once
// MarkerB: tags an object in a scene; no behaviour.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class MarkerB : public Behaviour {
public:
    static void Describe(Reflect<MarkerB>& r);
};

}  // namespace dm
