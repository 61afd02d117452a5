#pragma once
// MapDinosaur: the player's marker on the island map. The islands move its
// two transforms: `marker`, seated on the node of the level just played,
// and `walker`, walked along a path to a newly opened node (they may be one
// transform). It plays its idle loop with a second idle clip every 4 s, and
// cheers when the player is back on an island after a level.
// DisableMapInput, called when a level is picked, turns off the 2D
// colliders under the dinosaur's object (the scene puts the whole map
// there) and locks the carousel, for the rest of the scene.
//
// The map's one dinosaur is reached through `current`, which reads empty
// once that dinosaur is gone (a scene change), so nothing reaches into a map
// that has been left.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class IslandCarousel;
class SkeletonAnimation;
class Transform;

class MapDinosaur : public Behaviour {
public:
    static void Describe(Reflect<MapDinosaur>& r);

    static constexpr float kOtherIdleSeconds = 4.0f;

    // The dinosaur of the loaded map; the last one made wins.
    static inline Ref<MapDinosaur> current;

    Ref<IslandCarousel> carousel;
    Ref<Transform> marker;
    Ref<SkeletonAnimation> skeleton;
    Ref<Transform> walker;

    // "idle" looping, and "idle2" once every 4 s from now on.
    void StartIdle();
    // The repeating call of StartIdle.
    void DinosaurOtherIdlePlay();
    // "kaixin" at once, then the idle again.
    void Cheer();
    void DisableMapInput();

    void Awake() override;
};

}  // namespace dm
