#pragma once
// ActivateTarget: Apply switches `target` to `state`; scene controls and
// animations call it by name. Activating a target whose children are all
// inactive activates them too, by the same rule further down.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class ActivateTarget : public Behaviour {
public:
    static void Describe(Reflect<ActivateTarget>& r);

    Ref<GameObject> target;
    bool state = true;

    void Apply();
};

}  // namespace dm
