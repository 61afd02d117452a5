#pragma once
// IslandMapScene: the controller of the island map scene ("selectlevel").
// Once the scene has loaded, before the first frame of its objects, it
// closes every level button and refreshes each island in list order: the
// islands then open the nodes reached, seat the dinosaur and start a walk,
// and the carousel's first frame centres the island last played. It is the
// scene's controller: as such it registers with the hub when it wakes.
//
// It also keeps the main camera far enough back that the view reaches at
// least `viewReach` world units to either side of the centred island's
// middle: on a narrow screen (4:3) the scene's camera would show one island
// and nothing of the next, and a child would not know there is more. A
// wider screen keeps the scene's camera size; a change of the screen's shape
// is followed on the next frame.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/flow/MgrScene.h"

#include <vector>

namespace dm {

class LevelButton;
class ThemeIsland;

class IslandMapScene : public MgrScene {
public:
    static void Describe(Reflect<IslandMapScene>& r);

    std::vector<Ref<ThemeIsland>> islands;
    std::vector<Ref<LevelButton>> levelButtons;
    // 0: the camera is left as the scene sets it.
    float viewReach = 0.0f;

    // The camera size that shows `viewReach` at `aspect`, never below the
    // scene's own size `sceneSize`.
    static float FittedSize(float sceneSize, float reach, float aspect);
    void FitView();

    // Closes the buttons and refreshes the islands; once per scene.
    void RefreshMap();
    bool refreshed() const { return refreshed_; }

    void LateUpdate() override;

protected:
    void OnSceneReady() override;

private:
    bool refreshed_ = false;
    float sceneSize_ = 0.0f;  // the camera's size as the scene set it; 0 before the first fit
    float fittedAspect_ = 0.0f;
};

}  // namespace dm
