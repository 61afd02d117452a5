#pragma once
// Behaviour: a component with an enabled flag and the frame lifecycle.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace dm {

// Notices beyond the frame's own come through small interfaces of the
// modules that send them: contacts through engine/physics/ContactListener2D,
// visibility through engine/render/VisibilityListener.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the engine in the order of its frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines hosted on this behaviour. The first step runs inside the call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Named calls: the name is a method declared through reflection.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyCalled_ = false;  // OnDestroy ran: it never runs twice
    int updateSlot_ = -1;         // index in the engine's update list
};

}  // namespace dm
