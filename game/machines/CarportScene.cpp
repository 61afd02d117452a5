/*
 * Runs the garage's progress step, grants first and buttons second, behind a flag that makes
 * repeated calls return at once.
 */
#include "game/machines/CarportScene.h"

#include "game/app/SaveData.h"
#include "game/machines/MachineCarButton.h"

namespace dm {

void CarportScene::Describe(Reflect<CarportScene>& r) {
    r.Base<MgrScene>();
    r.Field("carButtons", &CarportScene::carButtons);
}

void CarportScene::RefreshUnlocks() {
    if (refreshed_) return;
    refreshed_ = true;
    // Comes before the loop so that the buttons refresh from progress that already includes the
    // grants.
    SaveData::GrantBaseMachines();
    for (const Ref<MachineCarButton>& button : carButtons)
        if (MachineCarButton* b = button.Get()) b->RefreshFromProgress();
}

}  // namespace dm
