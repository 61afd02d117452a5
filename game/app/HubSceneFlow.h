#pragma once
// HubSceneFlow: what the hub needs of the scene flow (game/flow), which
// builds on the hub: the scene loader that lives on one of the hub's
// children, and the controller of the current scene. The hub hands both out
// (App::GetMgrLevel, GetMgrScene, SetMgrScene) without knowing their types;
// game/flow installs its one implementation (App::SetSceneFlow) when it
// registers its types. An interface only, so it has no source file.

namespace dm {

class App;
class GameObject;
class MgrLevel;
class MgrScene;

class HubSceneFlow {
public:
    virtual ~HubSceneFlow() = default;

    // Finds the loader on the hub's active tree, or adds it on a new child
    // "MgrLevel", and keeps it; called while the hub sets itself up.
    virtual void AttachLoader(App& hub) = 0;
    // The kept loader; null once it is gone.
    virtual MgrLevel* loader() const = 0;
    // Forgets the loader when it lies in the tree of `root` (a copy of the
    // hub template that was refused).
    virtual void ForgetLoaderIn(const GameObject* root) = 0;

    // The current scene controller, kept by Ref: null once its object is gone.
    virtual void SetScene(MgrScene* scene) = 0;
    virtual MgrScene* scene() const = 0;
    // A bare controller on a new object "MgrScene"; it registers itself
    // (SetScene, through the hub) as it wakes.
    virtual MgrScene* MakeBareScene() = 0;
};

}  // namespace dm
