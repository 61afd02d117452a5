#include "game/flow/MgrScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/app/App.h"

namespace dm {

void MgrScene::Describe(Reflect<MgrScene>& /*r*/) {}

void MgrScene::Awake() {
    App::SetMgrScene(this);
    sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Add([self = Ref<MgrScene>(this)](const Scene& s) {
        if (self) self->HandleSceneLoaded(s);
    });
}

void MgrScene::HandleSceneLoaded(const Scene& scene) {
    if (scene.handle == gameObject()->sceneHandle()) Ready();
}

// No scene-loaded notice came (the scene was built rather than loaded): the
// scene is ready at the first frame instead.
void MgrScene::Start() { Ready(); }

void MgrScene::OnDestroy() {
    if (sceneLoadedId_ == 0) return;
    if (Engine* e = Engine::Current()) e->scenes().sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void MgrScene::Ready() {
    if (ready_) return;
    ready_ = true;
    OnSceneReady();
}

}  // namespace dm
