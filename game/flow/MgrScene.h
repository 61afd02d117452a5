#pragma once
// MgrScene: the base of the scene controllers. Every controller registers
// itself with the hub as the current scene when it wakes, and is told once
// that its scene is ready (`OnSceneReady`): when the scene-loaded notice of
// its own scene comes (every object of the scene awake, none started yet),
// or, for a scene built in code that no notice announces, at its first
// frame. A derived controller that overrides Awake, Start or OnDestroy
// calls the base's first.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

struct Scene;

class MgrScene : public Behaviour {
public:
    static void Describe(Reflect<MgrScene>& r);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // The scene is ready; once a controller's life.
    virtual void OnSceneReady() {}

private:
    void HandleSceneLoaded(const Scene& scene);
    void Ready();
    int sceneLoadedId_ = 0;
    bool ready_ = false;
};

}  // namespace dm
