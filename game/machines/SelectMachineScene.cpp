/*
 * Readies the vehicle choice once per instance: the base machines are granted, then each slot
 * refreshes its lock. Two paths lead to that work, the sceneLoaded notice registered in Awake and
 * the call in Start, and refreshed_ lets only the first to arrive do it. OnDestroy gives the
 * registration back.
 */
#include "game/machines/SelectMachineScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/app/SaveData.h"
#include "game/arena/VehicleSlot.h"

namespace dm {

void SelectMachineScene::Describe(Reflect<SelectMachineScene>& r) {
    r.Base<MgrScene>();
    r.Field("slots", &SelectMachineScene::slots);
}

void SelectMachineScene::Awake() {
    MgrScene::Awake();
    sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Add([self = Ref<SelectMachineScene>(this)](const Scene& s) {
        if (self) self->HandleSceneLoaded(s);
    });
}

void SelectMachineScene::HandleSceneLoaded(const Scene& scene) {
    if (scene.handle == gameObject()->sceneHandle()) RefreshUnlocks();
}

void SelectMachineScene::Start() {
    // Built rather than loaded: no notice came, so the refresh runs now.
    RefreshUnlocks();
}

void SelectMachineScene::OnDestroy() {
    if (sceneLoadedId_ == 0) return;
    if (Engine* e = Engine::Current()) e->scenes().sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void SelectMachineScene::RefreshUnlocks() {
    if (refreshed_) return;
    refreshed_ = true;
    // The grant comes first, so that the slots refresh with the base machines already in the
    // store.
    SaveData::GrantBaseMachines();
    for (const Ref<VehicleSlot>& slot : slots)
        if (VehicleSlot* s = slot.Get()) s->RefreshLock();
}

}  // namespace dm
