/*
 * Once the scene is ready, fits the main camera's view to the map's width and then refreshes the
 * islands; later changes of the screen's shape repeat only the fit.
 */
#include "game/islandmap/IslandMapScene.h"

#include "engine/render/Camera.h"
#include "game/islandmap/LevelButton.h"
#include "game/islandmap/ThemeIsland.h"

#include <algorithm>

namespace dm {

void IslandMapScene::Describe(Reflect<IslandMapScene>& r) {
    r.Base<MgrScene>();
    r.Field("islands", &IslandMapScene::islands);
    r.Field("levelButtons", &IslandMapScene::levelButtons);
    r.Field("viewReach", &IslandMapScene::viewReach);
}

void IslandMapScene::OnSceneReady() {
    FitView();
    RefreshMap();
}

// Half the view's width is size times aspect, so reach 12 at aspect 1.5 needs size 8; a scene size
// of 10 would stay.
float IslandMapScene::FittedSize(float sceneSize, float reach, float aspect) {
    if (!(reach > 0.0f) || !(aspect > 0.0f)) return sceneSize;
    return std::max(sceneSize, reach / aspect);
}

void IslandMapScene::FitView() {
    Camera* camera = Camera::main();
    if (!camera || !(viewReach > 0.0f)) return;
    // Taken once: a later read would return an already fitted size, and the view could not shrink
    // back.
    if (!(sceneSize_ > 0.0f)) sceneSize_ = camera->orthographicSize();
    fittedAspect_ = camera->aspect();
    camera->SetOrthographicSize(FittedSize(sceneSize_, viewReach, fittedAspect_));
}

void IslandMapScene::LateUpdate() {
    if (!(sceneSize_ > 0.0f)) return;
    if (const Camera* camera = Camera::main(); camera && camera->aspect() != fittedAspect_) FitView();
}

void IslandMapScene::RefreshMap() {
    if (refreshed_) return;
    refreshed_ = true;
    // Buttons are shut before the islands refresh, so nothing Refresh sets on them is undone here.
    for (const Ref<LevelButton>& button : levelButtons)
        if (LevelButton* b = button.Get()) b->clickable = false;
    for (const Ref<ThemeIsland>& island : islands)
        if (ThemeIsland* i = island.Get()) i->Refresh();
}

}  // namespace dm
