/*
 * Keeps the scene flow's loader and current scene controller, and makes a bare controller object
 * on request.
 */
#include "game/flow/SceneFlowHub.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"

namespace dm {

SceneFlowHub& SceneFlowHub::Instance() {
    static SceneFlowHub hub;
    return hub;
}

void SceneFlowHub::AttachLoader(App& hub) { loader_ = hub.FindOrAddManager<MgrLevel>("MgrLevel"); }

// Topmost transforms are compared, so the loader may sit at any depth, but a `root` that has a
// parent itself matches nothing.
void SceneFlowHub::ForgetLoaderIn(const GameObject* root) {
    if (MgrLevel* held = loader_.Get(); held && held->transform()->root() == root->transform()) loader_.Reset();
}

MgrScene* SceneFlowHub::MakeBareScene() { return GameObject::Create("MgrScene")->AddComponent<MgrScene>(); }

}  // namespace dm
