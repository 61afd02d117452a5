#include "game/islandmap/IslandMapScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/islandmap/LevelButton.h"
#include "game/islandmap/ThemeIsland.h"

namespace dm {

void IslandMapScene::Describe(Reflect<IslandMapScene>& r) {
    r.Base<MgrScene>();
    r.Field("islands", &IslandMapScene::islands);
    r.Field("levelButtons", &IslandMapScene::levelButtons);
}

void IslandMapScene::Awake() {
    MgrScene::Awake();
    sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Add([self = Ref<IslandMapScene>(this)](const Scene& s) {
        if (self) self->HandleSceneLoaded(s);
    });
}

void IslandMapScene::HandleSceneLoaded(const Scene& scene) {
    if (scene.handle == gameObject()->sceneHandle()) RefreshMap();
}

void IslandMapScene::Start() {
    // No scene-loaded notice came (the map was built rather than loaded):
    // the refresh comes at the first frame instead.
    RefreshMap();
}

void IslandMapScene::OnDestroy() {
    if (sceneLoadedId_ == 0) return;
    if (Engine* e = Engine::Current()) e->scenes().sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void IslandMapScene::RefreshMap() {
    if (refreshed_) return;
    refreshed_ = true;
    for (const Ref<LevelButton>& button : levelButtons)
        if (LevelButton* b = button.Get()) b->clickable = false;
    for (const Ref<ThemeIsland>& island : islands)
        if (ThemeIsland* i = island.Get()) i->Refresh();
}

}  // namespace dm
