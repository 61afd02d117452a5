#pragma once
// MgrTool: the hub's timing manager on its child object "MgrTool". It runs
// delayed calls and end-of-frame calls as routines on itself, advances
// repeating callbacks at random intervals once a frame, and drops all of
// them at ClearRepeats (which the scene loader calls before every scene
// load). Time is game time: it stands still while the time scale is 0.
//
// The effects live on this class too: the scale pops of touched buttons
// (PopSmall, PopLarge) with their shared debounce, PulseScale, JumpIntoParent
// and the switch of the scene's gesture recogniser. Every one of them runs as
// a routine or delayed call on this manager, so ClearRepeats stops them all;
// the tweens they have already begun run to their own end.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace dm {

// One repeating callback. The entry is dropped once its target is gone.
struct RepeatEntry {
    Ref<GameObject> target;
    std::function<void()> action;
    std::function<void(float)> floatAction;  // called after action, with the interval that ran out
    float elapsed = 0.0f;
    float interval = 0.0f;
    float minInterval = 0.0f;
    float maxInterval = 0.0f;
};

class MgrTool : public Behaviour {
public:
    static void Describe(Reflect<MgrTool>& r);

    // Calls `action` once `seconds` of game time have passed; 0 or less means
    // the next frame, never within this call. Delayed calls have no handle:
    // only ClearRepeats cancels them, all at once.
    void DelayCall(float seconds, std::function<void()> action);
    // The same, but nothing is called when `owner` has been destroyed by then.
    // Use it for callbacks that touch their owner.
    void DelayCall(float seconds, Object* owner, std::function<void()> action);
    // Calls `action` at the end of the current frame, after it has been drawn.
    void CallAtEndOfFrame(std::function<void()> action);

    // Calls `action` (or `floatAction`) each time a random interval from
    // minInterval to maxInterval has run out, while `target` exists.
    void AddRandomRepeat(GameObject* target, std::function<void()> action, float minInterval, float maxInterval);
    void AddRandomRepeat(GameObject* target, std::function<void(float)> floatAction, float minInterval,
                         float maxInterval);
    // Drops every repeat and stops every routine of this manager: pending
    // delayed and end-of-frame calls never run.
    void ClearRepeats();
    // The per-frame walk over the repeats (run by Update).
    void AdvanceRepeats();

    // A random integer in [min, max) other than `except`. When the range holds
    // no other value, logs an error and returns min rather than spin.
    static int RandomExcept(int min, int max, int except);

    // Scale bounces of a touched object, from its scale as the base: small
    // 1.1, 0.9, 1.05, 1.0 times the base over 0.34 s; large 1.3, 0.9, 1.2,
    // 1.0, 1.05, then the base, over 0.45 s; both after `delay` seconds. The
    // small pop takes the base at the call, the large one after its delay.
    // Both share one debounce: a pop of the object popped last, less than
    // 0.5 s of game time after that pop's call, does nothing. A missing
    // target does nothing; a target destroyed meanwhile ends the sequence.
    void PopSmall(GameObject* target, float delay);
    void PopLarge(GameObject* target, float delay);
    // Swells `target` to `factor` times its scale over `duration`, and 0.1 s
    // later (whatever the duration) begins shrinking it back over `duration`.
    // Any scale tween running on it is removed first. Not debounced.
    void PulseScale(GameObject* target, float duration, float factor);
    // After `delay`, puts `item` under `parent` (keeping its place in the
    // world) and slides it to the parent's origin over `duration`, while
    // `hopper` hops `height` up and back down in world y; then calls
    // `action`, at delay + duration. Item and hopper may be one object. When
    // any of the three is missing or gone at a step, the jump ends there and
    // `action` is never called.
    void JumpIntoParent(GameObject* parent, GameObject* item, GameObject* hopper, float height, float duration,
                        float delay, std::function<void()> action);
    // Switch the scene's gesture recogniser (the first FindObjectOfType
    // returns) off or on. Nothing happens with `apply` false or without one.
    void DisableGestures(bool apply);
    void EnableGestures(bool apply);

    const std::vector<RepeatEntry>& repeats() const { return repeats_; }
    // The object on which the latest pop began (empty once it is destroyed),
    // and the game time of that pop's call.
    GameObject* lastPopped() const { return lastPopped_.Get(); }
    double lastPopTime() const { return lastPopTime_; }

    void Update() override;

private:
    void AddRepeat(RepeatEntry entry);
    // The shared debounce of the pops: false when the pop is to be dropped.
    bool PopAllowed(GameObject* target) const;
    Routine PopRoutine(Ref<GameObject> target, float delay, bool large);
    Routine JumpRoutine(Ref<GameObject> parent, Ref<GameObject> item, Ref<GameObject> hopper, float height,
                        float duration, float delay, std::function<void()> action);

    std::vector<RepeatEntry> repeats_;
    // Bumped by ClearRepeats, so that a walk interrupted by it ends.
    std::uint64_t clearCount_ = 0;
    // A Ref, so that a new object at a destroyed one's address is never
    // taken for it.
    Ref<GameObject> lastPopped_;
    double lastPopTime_ = 0.0;
};

}  // namespace dm
