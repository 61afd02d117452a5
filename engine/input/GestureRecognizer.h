#pragma once
// GestureRecognizer: the scene's gesture recogniser. Put one on an object of
// the scene; while it is enabled (and its object active) the finger events
// and gestures of the frame are sent by method name to every enabled
// behaviour of the active objects that declares the method through
// reflection (see GestureEvent.h for the names):
//
//   finger down, up and move   OnFingerDown, OnFingerUp, OnFingerMove
//   tap                        OnTap: up again within tapMaxDuration, never
//                              farther than moveTolerance from the start
//   drag                       OnFingerDragBegin once the finger leaves
//                              moveTolerance, OnFingerDragMove, OnFingerDragEnd
//   swipe                      OnSwipe on release after a drag of at least
//                              swipeMinDistance at swipeMinVelocity or more
//
// The method is called without an argument; during the call CurrentEvent()
// holds the event (finger, positions, swipe direction and speed). Fingers
// are tracked whether or not a recogniser is on, so GetFinger(0) always
// tells where the first finger (or the mouse) is. Only the first recogniser
// that FindObjectOfType returns counts, so switching that one off (as the
// game's input switch does) stops every event.
//
// Gestures run on unscaled time: they arrive while the time scale is 0.
#include "engine/core/Behaviour.h"
#include "engine/input/Finger.h"
#include "engine/input/GestureEvent.h"
#include "engine/input/GestureSystem.h"

namespace dm {

template <typename T>
class Reflect;

class GestureRecognizer : public Behaviour {
public:
    static void Describe(Reflect<GestureRecognizer>& r);
    // Registers the component for scene files and templates. Idempotent.
    static void RegisterType();

    // Finger `index` (0 is the first finger). An index out of range logs an
    // error and gives a finger that is not down, at (0, 0).
    static Finger GetFinger(int index);
    // The event being sent (or the last one sent).
    static const GestureEvent& CurrentEvent();

    void Awake() override;

    // Settings, in screen pixels and seconds.
    float moveTolerance = GestureSystem::Settings{}.moveTolerance;
    float tapMaxDuration = GestureSystem::Settings{}.tapMaxDuration;
    float swipeMinDistance = GestureSystem::Settings{}.swipeMinDistance;
    float swipeMinVelocity = GestureSystem::Settings{}.swipeMinVelocity;
};

}  // namespace dm
