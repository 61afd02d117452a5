#pragma once
// IslandMapScene: the controller of the island map scene ("selectlevel").
// Once the scene has loaded, before the first frame of its objects, it
// closes every level button and refreshes each island in list order: the
// islands then open the nodes reached, seat the dinosaur and start a walk,
// and the carousel's first frame centres the island last played. It is the
// scene's controller: as such it registers with the hub when it wakes.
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

    // Closes the buttons and refreshes the islands; once per scene.
    void RefreshMap();
    bool refreshed() const { return refreshed_; }

protected:
    void OnSceneReady() override { RefreshMap(); }

private:
    bool refreshed_ = false;
};

}  // namespace dm
