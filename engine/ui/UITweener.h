#pragma once
// UITweener: the base of the widget toolkit's tween components. A tweener
// drives one value of its object from `from` to `to` over `duration`
// seconds, after `delay` seconds, shaped by its method and repeated by its
// style. It plays while it is enabled (enabling plays it) and is advanced by
// the UISystem once a frame in the tween step of the frame. A tweener of
// style Once disables itself when it reaches its end and then raises
// onFinished.
//
// Progress is a factor from 0 (the `from` value) to 1 (the `to` value);
// playing in reverse runs it from where it stands back towards 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace dm {

class UITweener : public Behaviour {
public:
    // Values as scene data stores them.
    enum class Method : int { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style : int { Once = 0, Loop = 1, PingPong = 2 };

    static void Describe(Reflect<UITweener>& r);

    // The eased factor of a linear progress for a method (progress clamped to 0..1).
    static float Ease(Method method, float t);

    Method method = Method::Linear;
    Style style = Style::Once;
    float duration = 1.0f;
    float delay = 0.0f;
    bool ignoreTimeScale = false;  // advance on unscaled time (plays while the game is paused)
    int tweenGroup = 0;

    // Raised when a tweener of style Once reaches its end (after it disabled itself).
    Event<UITweener*> onFinished;

    float tweenFactor() const { return factor_; }
    // +1 while playing forward, -1 in reverse.
    int direction() const { return amountPerDelta_ < 0.0f ? -1 : 1; }
    float amountPerDelta() const;
    bool started() const { return started_; }

    // Enables the tweener, playing towards the end (forward) or the start.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction, not started, the value applied at once.
    void ResetToBeginning();
    // Applies the value at a progress factor; `finished` is true on the last sample.
    void Sample(float factor, bool finished);
    // Advances by one frame of `deltaTime` scaled and `unscaledDeltaTime` seconds.
    void Advance(float deltaTime, float unscaledDeltaTime);

    // The object's tweener of kind T in group 0, or a new one, reset to a
    // fresh run of `duration` seconds (not started, progress 0, style Once,
    // no finish handlers; method, delay and the time-scale flag kept) and
    // enabled.
    template <typename T>
    static T* Begin(GameObject* go, float duration) {
        if (!go) return nullptr;
        T* tw = nullptr;
        for (T* t : go->GetComponents<T>())
            if (t->tweenGroup == 0) {
                tw = t;
                break;
            }
        if (!tw) tw = go->AddComponent<T>();
        tw->Restart(duration);
        return tw;
    }

    void OnEnable() override;
    void OnDisable() override;
    ~UITweener() override;

protected:
    // Sets the driven value for an eased factor (0 = from, 1 = to; may leave 0..1 for bounces).
    virtual void OnUpdate(float factor, bool finished) = 0;
    // Finishes a begin call: a duration of 0 or less jumps to the end and disables the tweener.
    void JumpIfInstant();

private:
    void Restart(float newDuration);
    bool started_ = false;
    float factor_ = 0.0f;
    float delayLeft_ = 0.0f;
    float amountPerDelta_ = 1.0f;  // sign gives the direction
};

}  // namespace dm
