#pragma once
// MgrLevel: the scene loader on the hub's child object "MgrLevel". The hub
// finds or adds it when it is created and serves it through
// App::GetMgrLevel; scene loading itself lands with the scene flow.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class MgrLevel : public Behaviour {
public:
    static void Describe(Reflect<MgrLevel>& r);
};

}  // namespace dm
