#pragma once
// VisibilityNotifier: passes the notices that its object's renderer came
// into or left the view of the cameras on to handlers added by other code.
// Get() fetches the object's notifier or adds one. Handlers given an owner
// are dropped once the owner is destroyed, so the notifier never calls into
// a component that has gone before it.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/render/VisibilityListener.h"
#include "game/display/HandlerList.h"

namespace dm {

class GameObject;

class VisibilityNotifier : public Behaviour, public VisibilityListener {
public:
    static void Describe(Reflect<VisibilityNotifier>& r);
    // The notifier on `go`, added when it has none; null for a null object.
    static VisibilityNotifier* Get(GameObject* go);

    HandlerList<> onVisible;
    HandlerList<> onInvisible;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnApplicationQuit() override;
};

}  // namespace dm
