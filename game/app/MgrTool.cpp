#include "game/app/MgrTool.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"

#include <glm/glm.hpp>

#include <array>
#include <span>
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

// One step of a pop: a scale tween to base * factor over `seconds`, then a
// wait of the same time before the next step.
struct PopStep {
    float factor;
    float seconds;
};
constexpr std::array<PopStep, 4> kSmallPop{{{1.1f, 0.1f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.0f, 0.07f}}};
constexpr std::array<PopStep, 6> kLargePop{
    {{1.3f, 0.1f}, {0.9f, 0.09f}, {1.2f, 0.08f}, {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}}};

// A pop of the object popped last is dropped for this long after its call.
constexpr double kPopDebounce = 0.5;
// The engine's slack on time comparisons: exactly 0.5 s later is not "less".
constexpr double kTimeSlack = 1e-6;

// How long a pulse swells before it turns back, whatever its duration.
constexpr float kPulseReturnDelay = 0.1f;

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
            const Ref<GameObject> target = e.target;
            // A callback that throws is logged and ends this frame's walk;
            // its entry keeps its times, so it is called again next frame.
            const auto failed = [&target] {
                const std::string name = target ? target->name() : std::string("?");
                LogCallbackException(nullptr, "a repeating callback for '" + name + "'");
            };
            if (e.action) {
                const std::function<void()> action = e.action;
                try {
                    action();
                } catch (...) {
                    failed();
                    return;
                }
                if (clearCount_ != walk) return;
            }
            if (repeats_[i].floatAction) {
                const std::function<void(float)> floatAction = repeats_[i].floatAction;
                try {
                    floatAction(interval);
                } catch (...) {
                    failed();
                    return;
                }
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

bool MgrTool::PopAllowed(GameObject* target) const {
    if (lastPopped_.Get() != target) return true;
    return Time::timeAsDouble() - lastPopTime_ >= kPopDebounce - kTimeSlack;
}

Routine MgrTool::PopRoutine(Ref<GameObject> target, float delay, bool large) {
    // Runs inside the pop's call up to the first wait: the debounce counts
    // from the call, not from the end of the delay.
    lastPopped_ = target;
    lastPopTime_ = Time::timeAsDouble();
    glm::vec3 base = target->transform()->localScale();
    co_await WaitForSeconds(delay);
    if (large) {
        if (!target) co_return;
        base = target->transform()->localScale();
    }
    const std::span<const PopStep> steps =
        large ? std::span<const PopStep>(kLargePop) : std::span<const PopStep>(kSmallPop);
    for (const PopStep& step : steps) {
        if (!target) co_return;
        TweenScale::Begin(target.Get(), step.seconds, base * step.factor);
        co_await WaitForSeconds(step.seconds);
    }
}

void MgrTool::PopSmall(GameObject* target, float delay) {
    const Ref<GameObject> ref(target);
    if (!ref || !PopAllowed(ref.Get())) return;
    StartRoutine(PopRoutine(ref, delay, false));
}

void MgrTool::PopLarge(GameObject* target, float delay) {
    const Ref<GameObject> ref(target);
    if (!ref || !PopAllowed(ref.Get())) return;
    StartRoutine(PopRoutine(ref, delay, true));
}

void MgrTool::PulseScale(GameObject* target, float duration, float factor) {
    const Ref<GameObject> ref(target);
    if (!ref) return;
    // The scale tween that Begin would reuse: removed at once, so that a
    // running pop step or pulse stops where it is.
    for (TweenScale* running : target->GetComponents<TweenScale>()) {
        if (running->tweenGroup == 0) {
            Destroy(running);
            break;
        }
    }
    const glm::vec3 base = target->transform()->localScale();
    TweenScale::Begin(target, duration, base * factor);
    // The return replaces the swell from wherever it has got to; nothing
    // happens when the object is gone by then.
    DelayCall(kPulseReturnDelay, target, [ref, duration, base] {
        if (ref) TweenScale::Begin(ref.Get(), duration, base);
    });
}

Routine MgrTool::JumpRoutine(Ref<GameObject> parent, Ref<GameObject> item, Ref<GameObject> hopper, float height,
                             float duration, float delay, std::function<void()> action) {
    const auto allThere = [&] { return parent && item && hopper; };
    co_await WaitForSeconds(delay);
    if (!allThere()) co_return;
    Transform* moved = item->transform();
    moved->SetParent(parent->transform(), true);
    if (item == hopper) {
        // The toolkit's position tween writes the whole position each frame
        // and would wipe out the hop, leaving the object off the origin by
        // the hop's last frame. Two relative moves sum instead: the slide to
        // the origin and the hop both end where they should.
        Tweens::MoveLocal(moved, -moved->localPosition(), duration).SetRelative().SetEase(Ease::Linear);
    } else {
        TweenPosition::Begin(item.Get(), duration, glm::vec3(0.0f));
    }
    const float half = duration * 0.5f;
    Tweens::MoveY(hopper->transform(), height, half).SetRelative().SetEase(Ease::OutQuad);
    co_await WaitForSeconds(half);
    if (!allThere()) co_return;
    Tweens::MoveY(hopper->transform(), -height, half).SetRelative().SetEase(Ease::InCubic);
    co_await WaitForSeconds(half);
    if (!allThere()) co_return;
    if (action) action();
}

void MgrTool::JumpIntoParent(GameObject* parent, GameObject* item, GameObject* hopper, float height, float duration,
                             float delay, std::function<void()> action) {
    StartRoutine(JumpRoutine(parent, item, hopper, height, duration, delay, std::move(action)));
}

void MgrTool::DisableGestures(bool apply) {
    if (!apply) return;
    GestureRecognizer* recognizer = FindObjectOfType<GestureRecognizer>();
    if (recognizer && recognizer->enabled()) recognizer->SetEnabled(false);
}

void MgrTool::EnableGestures(bool apply) {
    if (!apply) return;
    GestureRecognizer* recognizer = FindObjectOfType<GestureRecognizer>();
    if (recognizer && !recognizer->enabled()) recognizer->SetEnabled(true);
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
