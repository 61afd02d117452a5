#pragma once
// ThemeIsland: one island of the island map, one box theme. It holds the
// progress rules of the map:
// - Refresh (once, when the map scene has loaded): the nodes of the levels
//   reached open; back from a level of this island the dinosaur's marker is
//   seated on that level's node; when the level was the island's highest
//   reached ("AddMaxThemeLevel<theme>"), the flag is cleared and the walk's
//   whole outcome is stored at once, in one group of the store: the next
//   level, or the one after it when the next is a battle (5 or 10), which
//   the walk passes. The dinosaur then walks there node by node and each
//   node opens as it arrives; leaving the map at any moment keeps it all.
//   A highest level stored on 5 or 10 (a walk cut short by an older build)
//   is moved past the battle, so the island opens again.
// - The first-level hint shows while level 1 is the only level reached; it
//   is gone once a walk opens level 2.
// - RevealLevels (when the carousel centres the island): the dinosaur cheers
//   when it was seated here, then the nodes bounce one after another.
// - A tap on the island (while it is off centre) slides the carousel to it.
//
// Entry i of `levelButtons` is level i + 1; entry i of `levelPaths` leads
// from the node of entry i to the node of entry i + 1, its waypoints laid
// out in the island's space. Stored values and scene lists that do not fit
// are logged and the step is left out, never read past an end.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace dm {

class GameObject;
class IslandCarousel;
class LevelButton;
class LevelNodeBounce;
class PathAnimation;

class ThemeIsland : public Behaviour {
public:
    static void Describe(Reflect<ThemeIsland>& r);

    static constexpr float kWalkStartSeconds = 0.5f;
    // The walk waits this long for the path, whatever the path's own duration.
    static constexpr float kWalkSeconds = 1.5f;
    static constexpr float kOpenAtEntrySeconds = 0.02f;
    static constexpr float kOpenAfterWalkSeconds = 0.2f;
    static constexpr float kBounceSpacingSeconds = 0.14f;

    Ref<IslandCarousel> carousel;
    int theme = 1;
    Ref<GameObject> firstLevelHint;
    std::vector<Ref<LevelButton>> levelButtons;
    std::vector<Ref<LevelNodeBounce>> levelBounces;
    std::vector<Ref<PathAnimation>> levelPaths;

    bool cheerPending() const { return cheerPending_; }

    void Start() override;
    void OnIslandClick(GameObject* sender);
    void Refresh();
    // Walks the dinosaur from the node of entry `index - 1` on to the node of
    // level `lastLevel` (entry lastLevel - 1), opening each node it reaches.
    Routine WalkToLevel(int index, int lastLevel);
    Routine RevealLevels();

private:
    LevelButton* ButtonAt(int index) const;
    void SeatMarker(int levelPlayed);
    // `level`, or the level after it when `level` is a battle the walk passes.
    int PastBattle(int level) const;

    bool cheerPending_ = false;
};

}  // namespace dm
