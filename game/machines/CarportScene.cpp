#include "game/machines/CarportScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/app/SaveData.h"
#include "game/machines/MachineCarButton.h"

namespace dm {

void CarportScene::Describe(Reflect<CarportScene>& r) {
    r.Base<MgrScene>();
    r.Field("carButtons", &CarportScene::carButtons);
}

void CarportScene::Awake() {
    MgrScene::Awake();
    sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Add([self = Ref<CarportScene>(this)](const Scene& s) {
        if (self) self->HandleSceneLoaded(s);
    });
}

void CarportScene::HandleSceneLoaded(const Scene& scene) {
    if (scene.handle == gameObject()->sceneHandle()) RefreshUnlocks();
}

void CarportScene::Start() {
    // No scene-loaded notice came (the garage was built rather than loaded):
    // the refresh comes at the first frame instead, still before the screen
    // looks at the buttons (0.1 s after its first frame).
    RefreshUnlocks();
}

void CarportScene::OnDestroy() {
    if (sceneLoadedId_ == 0) return;
    if (Engine* e = Engine::Current()) e->scenes().sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void CarportScene::RefreshUnlocks() {
    if (refreshed_) return;
    refreshed_ = true;
    SaveData::GrantBaseMachines();
    for (const Ref<MachineCarButton>& button : carButtons)
        if (MachineCarButton* b = button.Get()) b->RefreshFromProgress();
}

}  // namespace dm
