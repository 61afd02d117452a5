#include "game/islandmap/IslandMapScene.h"

#include "game/islandmap/LevelButton.h"
#include "game/islandmap/ThemeIsland.h"

namespace dm {

void IslandMapScene::Describe(Reflect<IslandMapScene>& r) {
    r.Base<MgrScene>();
    r.Field("islands", &IslandMapScene::islands);
    r.Field("levelButtons", &IslandMapScene::levelButtons);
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
