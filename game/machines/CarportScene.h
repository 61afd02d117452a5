#pragma once
// CarportScene: the controller of the garage scene ("carport"). Once the
// scene has loaded, before the first frame of its objects, it makes the
// fourteen base cars available (SaveData::GrantBaseMachines: a stored
// "MachineLock<n>" below 1 of cars 1 to 14 becomes 1, their unveiling due)
// and refreshes every car button from the stored progress, in car order.
// Cars 15 to 20 are earned elsewhere; their stored state alone decides how
// they show. As the scene's controller it registers with the hub when it
// wakes.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/flow/MgrScene.h"

#include <vector>

namespace dm {

class MachineCarButton;

class CarportScene : public MgrScene {
public:
    static void Describe(Reflect<CarportScene>& r);

    // The garage's twenty buttons in car order: element i is car i + 1.
    std::vector<Ref<MachineCarButton>> carButtons;

    // Grants the base cars and refreshes the buttons; once a visit.
    void RefreshUnlocks();
    bool refreshed() const { return refreshed_; }

protected:
    void OnSceneReady() override { RefreshUnlocks(); }

private:
    bool refreshed_ = false;
};

}  // namespace dm
