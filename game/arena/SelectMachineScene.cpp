/*
 * Grants the base cars and refreshes the slots' locks, at most once per scene object.
 */
#include "game/arena/SelectMachineScene.h"

#include "game/app/SaveData.h"
#include "game/arena/VehicleSlot.h"

namespace dm {

void SelectMachineScene::Describe(Reflect<SelectMachineScene>& r) {
    r.Base<MgrScene>();
    r.Field("slots", &SelectMachineScene::slots);
}

void SelectMachineScene::RefreshUnlocks() {
    if (refreshed_) return;
    refreshed_ = true;
    // Granting comes first, so that the locks are refreshed after the save data has changed.
    SaveData::GrantBaseMachines();
    for (const Ref<VehicleSlot>& slot : slots)
        if (VehicleSlot* s = slot.Get()) s->RefreshLock();
}

}  // namespace dm
