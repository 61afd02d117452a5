#pragma once
// SelectMachineScene: the controller of the vehicle choice scene
// ("selectmachine"). Once the scene has loaded (every object awake, none
// started yet) it grants the fourteen base cars and refreshes every slot's
// lock from the saved progress, so that each slot starts with its final
// lock state. As the scene's controller it registers with the hub when it
// wakes.
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/flow/MgrScene.h"

#include <vector>

namespace dm {

class VehicleSlot;

class SelectMachineScene : public MgrScene {
public:
    static void Describe(Reflect<SelectMachineScene>& r);

    // The twenty slots in car order: element i is car i + 1.
    std::vector<Ref<VehicleSlot>> slots;

    // Grants the base cars and refreshes every slot; once per visit.
    void RefreshUnlocks();
    bool refreshed() const { return refreshed_; }

protected:
    void OnSceneReady() override { RefreshUnlocks(); }

private:
    bool refreshed_ = false;
};

}  // namespace dm
