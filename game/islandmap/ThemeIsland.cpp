#include "game/islandmap/ThemeIsland.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/SaveData.h"
#include "game/display/PathAnimation.h"
#include "game/islandmap/IslandCarousel.h"
#include "game/islandmap/LevelButton.h"
#include "game/islandmap/LevelNodeBounce.h"
#include "game/islandmap/MapDinosaur.h"

#include <algorithm>

namespace dm {

void ThemeIsland::Describe(Reflect<ThemeIsland>& r) {
    r.Field("carousel", &ThemeIsland::carousel);
    r.Field("theme", &ThemeIsland::theme);
    r.Field("firstLevelHint", &ThemeIsland::firstLevelHint);
    r.Field("levelButtons", &ThemeIsland::levelButtons);
    r.Field("levelBounces", &ThemeIsland::levelBounces);
    r.Field("levelPaths", &ThemeIsland::levelPaths);
}

void ThemeIsland::Start() {
    UIEventListener::Get(gameObject())->onClick.Add([self = Ref<ThemeIsland>(this)](GameObject* sender) {
        if (self) self->OnIslandClick(sender);
    });
}

void ThemeIsland::OnIslandClick(GameObject* /*sender*/) {
    IslandCarousel* c = carousel.Get();
    if (c && c->inputReady) c->MoveToIsland(theme - 1);
}

LevelButton* ThemeIsland::ButtonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(levelButtons.size())) return nullptr;
    return levelButtons[static_cast<std::size_t>(index)].Get();
}

int ThemeIsland::PastBattle(int level) const {
    const int last = std::min(static_cast<int>(levelButtons.size()), SaveData::kLevelsPerTheme);
    return SaveData::IsBattleLevel(level) && level < last ? level + 1 : level;
}

void ThemeIsland::Refresh() {
    const int themePlayed = SaveData::BoxSceneTheme();
    const int levelPlayed = SaveData::BoxThemeLevel();
    int max = SaveData::GetMaxBoxThemeLevel(theme);
    int walkTo = max;
    {
        // The level's end and the walk's whole outcome reach the store
        // together, before a step is seen: leaving the map at any moment of
        // the walk keeps it, and a kill keeps all of it or none.
        PreferenceStore::Group together;
        // A highest level on a battle with the level after it closed is a
        // walk cut short by an older build: nothing would ever open the rest
        // of the island, so it opens now.
        if (const int repaired = PastBattle(max); repaired != max) {
            Log::Warningf("island {}: the highest level stood on battle {}; level {} is opened", theme, max, repaired);
            SaveData::SetMaxBoxThemeLevel(theme, repaired);
            max = walkTo = repaired;
        }
        if (SaveData::GetAddMaxThemeLevel(theme)) {
            // Cleared even when no walk can start (the island's last level).
            SaveData::SetAddMaxThemeLevel(theme, false);
            if (max < static_cast<int>(levelButtons.size())) {
                walkTo = std::min(PastBattle(max + 1), static_cast<int>(levelButtons.size()));
                SaveData::SetMaxBoxThemeLevel(theme, walkTo);
            }
        }
    }
    // A level has been entered from the map at least once.
    if (SaveData::EnterGameNum() >= 2 && themePlayed == theme) SeatMarker(levelPlayed);
    // The hint points at level 1 while it is the only level open.
    if (GameObject* hint = firstLevelHint.Get()) hint->SetActive(max == 1 && walkTo == 1);
    for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
        LevelButton* button = ButtonAt(i);
        if (button && i < max && button->level <= max) button->Open(kOpenAtEntrySeconds);
    }
    if (walkTo > max) StartRoutine(WalkToLevel(max, walkTo));
}

void ThemeIsland::SeatMarker(int levelPlayed) {
    MapDinosaur* dinosaur = MapDinosaur::current.Get();
    Transform* marker = dinosaur ? dinosaur->marker.Get() : nullptr;
    if (!marker) {
        Log::Warningf("island {}: there is no map dinosaur marker to seat on level {}", theme, levelPlayed);
        return;
    }
    LevelButton* button = ButtonAt(levelPlayed - 1);
    GameObject* anchor = button ? button->nodeAnchor.Get() : nullptr;
    if (!anchor) {
        Log::Errorf("island {}: level {} has no node to seat the dinosaur on ({} level buttons)", theme, levelPlayed,
                    levelButtons.size());
        return;
    }
    // Its world rotation and scale are kept; it stands on the node.
    marker->SetParent(anchor->transform(), true);
    marker->SetLocalPosition(glm::vec3(0.0f));
    cheerPending_ = true;
}

Routine ThemeIsland::WalkToLevel(int index, int lastLevel) {
    // The store already holds where the walk ends: this only shows it.
    const Ref<ThemeIsland> self(this);
    for (; self && index < lastLevel; ++index) {
        MapDinosaur* dinosaur = MapDinosaur::current.Get();
        const Ref<Transform> walker(dinosaur ? dinosaur->walker.Get() : nullptr);
        if (Transform* w = walker.Get())
            w->SetParent(transform(), true);
        else
            Log::Warningf("island {}: there is no map dinosaur to walk to level {}", theme, index + 1);
        co_await WaitForSeconds(kWalkStartSeconds);
        const int pathIndex = index - 1;
        PathAnimation* path = pathIndex >= 0 && pathIndex < static_cast<int>(levelPaths.size())
                                  ? levelPaths[static_cast<std::size_t>(pathIndex)].Get()
                                  : nullptr;
        if (!path)
            Log::Errorf("island {}: there is no path from level {} to level {}", theme, index, index + 1);
        else if (Transform* w = walker.Get())
            path->PlayPath(w);
        co_await WaitForSeconds(kWalkSeconds);
        if (!self) co_return;
        if (LevelButton* button = ButtonAt(index))
            button->Open(kOpenAfterWalkSeconds);
        else
            Log::Errorf("island {}: there is no level button {} to open", theme, index + 1);
        // The battles at 5 and 10 are passed: the walk goes on to the next level.
    }
}

Routine ThemeIsland::RevealLevels() {
    // Runs on the carousel: the island may go while it waits.
    const Ref<ThemeIsland> self(this);
    if (cheerPending_)
        if (MapDinosaur* dinosaur = MapDinosaur::current.Get()) dinosaur->Cheer();
    const std::vector<Ref<LevelNodeBounce>> bounces = levelBounces;
    for (const Ref<LevelNodeBounce>& bounce : bounces) {
        co_await WaitForSeconds(kBounceSpacingSeconds);
        if (!self) co_return;
        if (LevelNodeBounce* b = bounce.Get()) self->StartRoutine(b->Bounce());
    }
}

}  // namespace dm
