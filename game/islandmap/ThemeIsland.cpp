#include "game/islandmap/ThemeIsland.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/SaveData.h"
#include "game/display/PathAnimation.h"
#include "game/islandmap/IslandCarousel.h"
#include "game/islandmap/LevelButton.h"
#include "game/islandmap/LevelNodeBounce.h"
#include "game/islandmap/MapDinosaur.h"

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

void ThemeIsland::Refresh() {
    const int themePlayed = SaveData::BoxSceneTheme();
    const int levelPlayed = SaveData::BoxThemeLevel();
    const int max = SaveData::GetMaxBoxThemeLevel(theme);
    // A level has been entered from the map at least once.
    if (SaveData::EnterGameNum() >= 2 && themePlayed == theme) SeatMarker(levelPlayed);
    if (GameObject* hint = firstLevelHint.Get()) hint->SetActive(max == 1);
    for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
        LevelButton* button = ButtonAt(i);
        if (button && i < max && button->level <= max) button->Open(kOpenAtEntrySeconds);
    }
    if (!SaveData::GetAddMaxThemeLevel(theme)) return;
    // Cleared even when no walk can start (the island's last level).
    SaveData::SetAddMaxThemeLevel(theme, false);
    if (max < static_cast<int>(levelButtons.size())) WalkOnTo(max);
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

void ThemeIsland::WalkOnTo(int index) {
    StartRoutine(WalkToLevel(index));
    SaveData::SetMaxBoxThemeLevel(theme, index + 1);
}

Routine ThemeIsland::WalkToLevel(int index) {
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
    if (LevelButton* button = ButtonAt(index))
        button->Open(kOpenAfterWalkSeconds);
    else
        Log::Errorf("island {}: there is no level button {} to open", theme, index + 1);
    // The battles at 5 and 10 are passed: the walk goes on to the next level.
    const int newMax = SaveData::GetMaxBoxThemeLevel(theme);
    if (newMax < static_cast<int>(levelButtons.size()) && newMax % 5 == 0) WalkOnTo(newMax);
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
