#pragma once
// MgrTool: the hub's timing manager on its child object "MgrTool". It runs
// delayed calls and end-of-frame calls as routines on itself, advances
// repeating callbacks at random intervals once a frame, and drops all of
// them at ClearRepeats (which the scene loader calls before every scene
// load). Time is game time: it stands still while the time scale is 0.
//
// The pop effects, tweened moves and input switch live on this class too.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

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

    const std::vector<RepeatEntry>& repeats() const { return repeats_; }

    void Update() override;

private:
    void AddRepeat(RepeatEntry entry);

    std::vector<RepeatEntry> repeats_;
    // Bumped by ClearRepeats, so that a walk interrupted by it ends.
    std::uint64_t clearCount_ = 0;
    // Pop effects (lastPopped, lastPopTime) are added with them.
};

}  // namespace dm
