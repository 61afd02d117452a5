#include "game/app/MgrTool.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <utility>

namespace dm {

namespace {

Routine DelayRoutine(float seconds, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    if (action) action();
}

Routine OwnedDelayRoutine(float seconds, Ref<Object> owner, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    if (owner && action) action();
}

Routine EndOfFrameRoutine(std::function<void()> action) {
    co_await WaitForEndOfFrame();
    if (action) action();
}

}  // namespace

void MgrTool::Describe(Reflect<MgrTool>& /*r*/) {}

void MgrTool::DelayCall(float seconds, std::function<void()> action) {
    StartRoutine(DelayRoutine(seconds, std::move(action)));
}

void MgrTool::DelayCall(float seconds, Object* owner, std::function<void()> action) {
    StartRoutine(OwnedDelayRoutine(seconds, Ref<Object>(owner), std::move(action)));
}

void MgrTool::CallAtEndOfFrame(std::function<void()> action) { StartRoutine(EndOfFrameRoutine(std::move(action))); }

void MgrTool::AddRepeat(RepeatEntry entry) {
    entry.interval = Random::Range(entry.minInterval, entry.maxInterval);
    entry.elapsed = Random::Range(0.0f, entry.minInterval);
    repeats_.push_back(std::move(entry));
}

void MgrTool::AddRandomRepeat(GameObject* target, std::function<void()> action, float minInterval,
                              float maxInterval) {
    RepeatEntry e;
    e.target = target;
    e.action = std::move(action);
    e.minInterval = minInterval;
    e.maxInterval = maxInterval;
    AddRepeat(std::move(e));
}

void MgrTool::AddRandomRepeat(GameObject* target, std::function<void(float)> floatAction, float minInterval,
                              float maxInterval) {
    RepeatEntry e;
    e.target = target;
    e.floatAction = std::move(floatAction);
    e.minInterval = minInterval;
    e.maxInterval = maxInterval;
    AddRepeat(std::move(e));
}

void MgrTool::ClearRepeats() {
    repeats_.clear();
    ++clearCount_;
    StopAllRoutines();
}

void MgrTool::Update() { AdvanceRepeats(); }

void MgrTool::AdvanceRepeats() {
    if (repeats_.empty()) return;
    const std::uint64_t walk = clearCount_;
    const float dt = Time::deltaTime();
    // The length is read again at every step: entries that a callback adds
    // are visited in the same walk. Callbacks run on copies, because a
    // callback may add entries (moving the list) or clear it.
    for (std::size_t i = 0; i < repeats_.size();) {
        RepeatEntry& e = repeats_[i];
        if (!e.target) {
            repeats_.erase(repeats_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (e.elapsed > e.interval) {
            const float interval = e.interval;
            if (e.action) {
                const std::function<void()> action = e.action;
                action();
                if (clearCount_ != walk) return;
            }
            if (repeats_[i].floatAction) {
                const std::function<void(float)> floatAction = repeats_[i].floatAction;
                floatAction(interval);
                if (clearCount_ != walk) return;
            }
            RepeatEntry& after = repeats_[i];
            after.interval = Random::Range(after.minInterval, after.maxInterval);
            after.elapsed = 0.0f;
        } else {
            e.elapsed += dt;
        }
        ++i;
    }
}

int MgrTool::RandomExcept(int min, int max, int except) {
    // An empty range draws min, as Random::Range does.
    if (max <= min) {
        if (min == except) Log::Errorf("RandomExcept: [{}, {}) holds no value other than {}", min, max, except);
        return min;
    }
    if (except < min || except >= max) return Random::Range(min, max);
    if (static_cast<std::int64_t>(max) - min == 1) {
        Log::Errorf("RandomExcept: [{}, {}) holds no value other than {}", min, max, except);
        return min;
    }
    // One draw over the values other than `except`, shifted past it: the same
    // spread as drawing again until the value differs, but it always ends.
    const int r = Random::Range(min, max - 1);
    return r >= except ? r + 1 : r;
}

}  // namespace dm
