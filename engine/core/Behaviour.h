#pragma once
// Behaviour: a component with an enabled flag and the frame lifecycle.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace dm {

class Collision2D;
class Collider2D;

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

    // Visibility notices of the object's renderers, delivered by the render
    // system after a frame is drawn: the renderer came into the view of some
    // camera, or left the view of every camera (engine/render).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // 2D contact notices, delivered after each physics step (engine/physics).
    // `other` is the other collider; it is null when that collider is gone.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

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
