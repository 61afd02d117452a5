/*
 * Turns each request into a running tween: a driver is built for the property, Start wraps it in a
 * Tween with duration and ease, and the TweenSystem takes ownership and returns the handle.
 * Whole-vector and single-axis moves share Drive, while paths, shakes and getter/setter tweens
 * build their own drivers. No state is kept here; kills and queries go to the same system.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/PathDriver.h"
#include "engine/tween/PropertyDriver.h"
#include "engine/tween/ShakeDriver.h"
#include "engine/tween/TransformDriver.h"
#include "engine/tween/TweenSystem.h"

#include <memory>
#include <utility>

namespace dm {

namespace {

// The ease is set before Add takes the tween away. Ease::Unset means that the caller named none.
TweenHandle Start(std::unique_ptr<TweenDriver> driver, float duration, Ease ease = Ease::Unset) {
    auto tween = std::make_unique<Tween>(std::move(driver), duration);
    tween->SetEase(ease);
    return TweenSystem::Ensure().Add(std::move(tween));
}

// An axis of -1 drives the whole vector; 0, 1 or 2 limits it to x, y or z. The null check comes
// first, so a missing target never reaches the TweenSystem.
TweenHandle Drive(Transform* target, TransformDriver::Channel channel, const glm::vec3& to, float duration,
                  int axis = -1) {
    if (!target) return {};
    return Start(std::make_unique<TransformDriver>(target, channel, to, axis), duration);
}

// `axis` must be 0, 1 or 2, as it indexes the vector directly. OnAxis(1, 2.5f) gives (0, 2.5, 0),
// where the zeros are only filler.
glm::vec3 OnAxis(int axis, float value) {
    glm::vec3 v(0.0f);
    v[axis] = value;
    return v;
}

}  // namespace

using Channel = TransformDriver::Channel;

TweenHandle Tweens::Move(Transform* target, const glm::vec3& to, float duration) {
    return Drive(target, Channel::Position, to, duration);
}
TweenHandle Tweens::MoveLocal(Transform* target, const glm::vec3& to, float duration) {
    return Drive(target, Channel::LocalPosition, to, duration);
}
TweenHandle Tweens::Scale(Transform* target, const glm::vec3& to, float duration) {
    return Drive(target, Channel::LocalScale, to, duration);
}
// The index is passed twice and must agree: OnAxis fills that component, and the last argument
// keeps the driver from using the filler zeros.
TweenHandle Tweens::MoveX(Transform* target, float to, float duration) {
    return Drive(target, Channel::Position, OnAxis(0, to), duration, 0);
}
TweenHandle Tweens::MoveY(Transform* target, float to, float duration) {
    return Drive(target, Channel::Position, OnAxis(1, to), duration, 1);
}
TweenHandle Tweens::MoveZ(Transform* target, float to, float duration) {
    return Drive(target, Channel::Position, OnAxis(2, to), duration, 2);
}
TweenHandle Tweens::LocalMoveX(Transform* target, float to, float duration) {
    return Drive(target, Channel::LocalPosition, OnAxis(0, to), duration, 0);
}
TweenHandle Tweens::LocalMoveY(Transform* target, float to, float duration) {
    return Drive(target, Channel::LocalPosition, OnAxis(1, to), duration, 1);
}
TweenHandle Tweens::LocalMoveZ(Transform* target, float to, float duration) {
    return Drive(target, Channel::LocalPosition, OnAxis(2, to), duration, 2);
}

TweenHandle Tweens::Path(Transform* target, std::vector<glm::vec3> points, float duration, PathType type,
                         PathMode mode, int resolution, float lookAhead) {
    if (!target) return {};
    // The `false` selects world positions; LocalPath passes `true` for local ones.
    return Start(std::make_unique<PathDriver>(target, false, std::move(points), type, mode, resolution, lookAhead),
                 duration);
}

TweenHandle Tweens::LocalPath(Transform* target, std::vector<glm::vec3> points, float duration, PathType type,
                              PathMode mode, int resolution, float lookAhead) {
    if (!target) return {};
    return Start(std::make_unique<PathDriver>(target, true, std::move(points), type, mode, resolution, lookAhead),
                 duration);
}

TweenHandle Tweens::ShakePosition(Transform* target, float duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    if (!target) return {};
    // Driver and tween must get the same duration, so one argument feeds both.
    return Start(std::make_unique<ShakeDriver>(target, duration, strength, vibrato, randomness, fadeOut), duration,
                 Ease::Linear);
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                       Object* target) {
    // A null target is allowed here: the tween then belongs to no object.
    return Start(std::make_unique<PropertyDriver>(std::move(getter), std::move(setter), to, target), duration);
}

// Ensure adds the system when there is none yet, so even a query such as IsTweening can create it.
int Tweens::Kill(const Object* target, bool complete) { return TweenSystem::Ensure().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return TweenSystem::Ensure().KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return TweenSystem::Ensure().IsTweening(target); }
int Tweens::PlayingCount() { return TweenSystem::Ensure().PlayingCount(); }
void Tweens::ManualUpdate(float dt, float unscaledDt) { TweenSystem::Ensure().ManualUpdate(dt, unscaledDt); }

}  // namespace dm
