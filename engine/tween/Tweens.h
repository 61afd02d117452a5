#pragma once
// The front door of the tweening library. Each call makes a tween that starts
// at once (at the next advance step, after its delay) from the property's
// value at that moment, and returns a weak handle to set it up further:
//   Tweens::MoveY(hopper, 1.0f, 0.25f).SetRelative().SetEase(Ease::OutQuad);
// Tweens need a running engine; the TweenSystem is added to it on first use.
// A null target gives an inactive handle. A tween whose target is destroyed
// ends quietly, without callbacks. The default ease is OutQuad (Linear for
// shakes).
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace dm {

class Object;
class Transform;

class Tweens {
public:
    // World position, local position, local scale.
    static TweenHandle Move(Transform* target, const glm::vec3& to, float duration);
    static TweenHandle MoveLocal(Transform* target, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform* target, const glm::vec3& to, float duration);
    // One axis of the world position; the other two are left alone.
    static TweenHandle MoveX(Transform* target, float to, float duration);
    static TweenHandle MoveY(Transform* target, float to, float duration);
    static TweenHandle MoveZ(Transform* target, float to, float duration);
    // One axis of the local position.
    static TweenHandle LocalMoveX(Transform* target, float to, float duration);
    static TweenHandle LocalMoveY(Transform* target, float to, float duration);
    static TweenHandle LocalMoveZ(Transform* target, float to, float duration);

    // A move from where the target is when the move begins through `points`
    // (world positions for Path, local ones for LocalPath). A mode other than
    // Ignore turns the target toward the point `lookAhead` (a fraction of the
    // path's length, at least 0.0001) further along. `resolution` is the
    // number of samples per curved segment used to keep the speed even.
    static TweenHandle Path(Transform* target, std::vector<glm::vec3> points, float duration,
                            PathType type = PathType::Linear, PathMode mode = PathMode::Ignore, int resolution = 10,
                            float lookAhead = 0.0f);
    static TweenHandle LocalPath(Transform* target, std::vector<glm::vec3> points, float duration,
                                 PathType type = PathType::Linear, PathMode mode = PathMode::Ignore,
                                 int resolution = 10, float lookAhead = 0.0f);

    // Shakes the local position about where it is when the shake begins and
    // puts it back there at the end. `vibrato`: offsets per second;
    // `randomness`: degrees (0 to 180) by which each offset strays from the
    // opposite of the last. Drawn from dm::Random when called.
    static TweenHandle ShakePosition(Transform* target, float duration, const glm::vec3& strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);

    // A float through a getter and setter. With a `target`, the tween belongs
    // to it: it can be killed by it and ends when it is destroyed.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration, Object* target = nullptr);

    // Kills the tweens of a target: a transform (or object) they were made
    // on, or the game object that carries it. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int PlayingCount();
    // Advances the tweens of update type Manual.
    static void ManualUpdate(float dt, float unscaledDt);
};

}  // namespace dm
