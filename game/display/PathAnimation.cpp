/*
 * Turns waypoint objects and stored settings into one tween along a path. PlayPath collects the
 * waypoints' local positions, checks the stored enumeration values, and passes everything to the
 * tween library. Waypoints are read only at that moment, so moving them later does not change
 * pathPoints_ until the next call.
 */
#include "game/display/PathAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace dm {
namespace {

// A stored enumeration value, or the default when it lies outside the list.
template <typename E>
E Checked(E value, int last, E fallback, const char* field, const PathAnimation& path) {
    // The value is loaded from the scene as an integer, so it can hold a number no enumerator has.
    // With last = 1, a stored 5 logs a warning and yields the fallback.
    const int v = static_cast<int>(value);
    if (v >= 0 && v <= last) return value;
    Log::Warningf("PathAnimation on '{}': {} {} is not one of 0 to {}; {} is used", path.name(), field, v, last,
                  static_cast<int>(fallback));
    return fallback;
}

}  // namespace

void PathAnimation::Describe(Reflect<PathAnimation>& r) {
    r.Field("moveToFirstPoint", &PathAnimation::moveToFirstPoint);
    r.Field("waypoints", &PathAnimation::waypoints);
    r.Field("pathType", &PathAnimation::pathType);
    r.Field("resolution", &PathAnimation::resolution);
    r.Field("gizmoColor", &PathAnimation::gizmoColor);
    r.Field("duration", &PathAnimation::duration);
    r.Field("delay", &PathAnimation::delay);
    r.Field("loops", &PathAnimation::loops);
    r.Field("ease", &PathAnimation::ease);
    r.Field("loopType", &PathAnimation::loopType);
    r.Field("updateType", &PathAnimation::updateType);
    r.Field("pathMode", &PathAnimation::pathMode);
    r.Field("lookAhead", &PathAnimation::lookAhead);
}

void PathAnimation::PlayPath(Transform* target) {
    // The points are collected before the target is checked, so pathPoints() is refreshed even by
    // a call with a null target.
    pathPoints_.clear();
    pathPoints_.reserve(waypoints.size());
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (const Transform* w = waypoints[i].Get())
            pathPoints_.push_back(w->localPosition());
        else
            Log::Warningf("PathAnimation on '{}': waypoint {} is missing; the path leaves it out", name(), i);
    }
    if (!target) return;
    if (pathPoints_.empty()) {
        Log::Warningf("PathAnimation on '{}': the path has no waypoints; '{}' stays where it is", name(),
                      target->name());
        return;
    }
    // Placed before the tween is created, so the target already waits at the first point during
    // any delay.
    if (moveToFirstPoint) target->SetLocalPosition(pathPoints_[0]);
    const PathType type = Checked(pathType, 1, PathType::Linear, "pathType", *this);
    const PathMode mode = Checked(pathMode, 3, PathMode::Ignore, "pathMode", *this);
    // The fallback here is Restart, although a newly made component starts with Yoyo.
    const LoopType loop = Checked(loopType, 2, LoopType::Restart, "loopType", *this);
    const UpdateType update = Checked(updateType, 3, UpdateType::Normal, "updateType", *this);
    Tweens::LocalPath(target, pathPoints_, duration, type, mode, resolution, lookAhead)
        .SetEase(ease)
        .SetLoops(loops, loop)
        .SetDelay(delay)
        .SetUpdate(update);
}

}  // namespace dm
