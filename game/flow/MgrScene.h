#pragma once
// MgrScene: the base of the scene controllers. Every controller registers
// itself with the hub as the current scene when it wakes; a derived
// controller that overrides Awake calls MgrScene::Awake first.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class MgrScene : public Behaviour {
public:
    static void Describe(Reflect<MgrScene>& r);

    void Awake() override;
};

}  // namespace dm
