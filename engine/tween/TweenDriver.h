#pragma once
// What a tween drives: it reads its start when the tween begins and writes the
// value for a point of the tween's curve. The tween owns the timing (delay,
// loops, ease); the driver owns the property.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace dm {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    // The object the tween belongs to, if any; `owner` is the object that
    // carries it (a transform's game object) so either one can be killed by.
    void Link(Object* target, Object* owner) {
        linked_ = target != nullptr;
        target_ = Ref<Object>(target);
        owner_ = Ref<Object>(owner);
    }
    // False once a linked target has been destroyed.
    bool Alive() const { return !linked_ || target_; }
    bool Targets(const Object* o) const {
        return o && linked_ && (target_.AsObject() == o || owner_.AsObject() == o);
    }

    // The tween begins (after its delay): read the start. A relative tween
    // treats its end as an offset and adds its changes to the property.
    virtual void Begin(bool relative) = 0;
    // Writes the value at eased progress `p` (0 start, 1 end; may overshoot)
    // of the loop that follows `cycle` finished incremental loops. `backward`
    // is set while a yoyo loop runs back.
    virtual void Apply(float p, int cycle, bool backward) = 0;

private:
    Ref<Object> target_;
    Ref<Object> owner_;
    bool linked_ = false;
};

// A driver of one value with a start and an end (a float or a vector).
// Absolute tweens write from + (to - from) * p; relative ones add the change
// since their last write, so that they combine with whatever else moves the
// property. The end value is written exactly.
template <typename T>
class ValueDriver : public TweenDriver {
public:
    explicit ValueDriver(const T& to) : to_(to) {}

    void Begin(bool relative) override {
        relative_ = relative;
        from_ = relative ? T(0.0f) : Get();
        applied_ = T(0.0f);
    }

    void Apply(float p, int cycle, bool /*backward*/) override {
        const T change = relative_ ? to_ : to_ - from_;
        const T base = relative_ ? change * static_cast<float>(cycle) : from_ + change * static_cast<float>(cycle);
        const T end = cycle == 0 ? to_ : base + change;
        T v;
        if (p == 0.0f)
            v = base;
        else if (p == 1.0f)
            v = end;
        else
            v = base + (end - base) * p;
        if (relative_) {
            Set(Get() + (v - applied_));
            applied_ = v;
        } else {
            Set(v);
        }
    }

protected:
    virtual T Get() const = 0;
    virtual void Set(const T& v) = 0;

private:
    T to_;
    T from_{0.0f};
    T applied_{0.0f};
    bool relative_ = false;
};

}  // namespace dm
