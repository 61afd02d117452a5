#pragma once
// GestureSystem: follows the fingers of Input every frame and, while the
// scene's GestureRecognizer is on, turns them into finger events and
// gestures sent by method name (see GestureRecognizer.h). It runs once the
// frame's input state is set, before scene loads and Start.
//
// Fingers are Input's touches by finger id (the held left mouse button is
// touch 0); ids outside 0..kMaxFingers-1 are ignored.
#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/input/GestureEvent.h"

#include <array>
#include <vector>

namespace dm {

class GestureRecognizer;
struct TypeInfo;

class GestureSystem : public EngineSystem {
public:
    static constexpr int kMaxFingers = 10;

    // Thresholds, in screen pixels and seconds (a recogniser carries its own).
    struct Settings {
        float moveTolerance = 20.0f;
        float tapMaxDuration = 0.5f;
        float swipeMinDistance = 50.0f;
        float swipeMinVelocity = 400.0f;
    };

    GestureSystem();

    // The running engine's gesture system, or null.
    static GestureSystem* Get();
    // The running engine's gesture system, added when missing.
    static GestureSystem& Ensure();

    // Logs an error and returns a finger that is not down for an index out of range.
    Finger finger(int index) const;
    const GestureEvent& currentEvent() const { return current_; }

    void OnInput() override;

    // A recogniser says it exists (from its Awake), so that the one that
    // counts is found without a search of the scene while it is the only one.
    void AddRecognizer(GestureRecognizer* recognizer);

private:
    static constexpr int kKinds = static_cast<int>(GestureKind::Swipe) + 1;
    struct Listener {
        Ref<Behaviour> behaviour;
        const TypeInfo* type;
    };

    // The recogniser that counts: the first that FindObjectOfType returns.
    GestureRecognizer* Recognizer();
    void Track(const Settings& settings);
    void Deliver();

    std::array<Finger, kMaxFingers> fingers_{};
    std::vector<GestureEvent> pending_;
    GestureEvent current_;
    std::array<int, kKinds> messageIds_{};
    std::vector<Ref<GestureRecognizer>> recognizers_;
    std::vector<Listener> listeners_;  // kept for its capacity
};

}  // namespace dm
