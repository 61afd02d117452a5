#pragma once
// PathAnimation: a path laid out in a scene as waypoint objects, and the
// settings of one move along it. PlayPath moves a transform along the
// waypoints with the tweening library's path move and returns at once; the
// library owns the move and runs it to its end (nothing here stops it, and a
// second call starts a second move).
//
// Each waypoint gives its own local position, and the move drives the moved
// transform's local position: the path means what the layout intends when
// the moved transform has the waypoints' parent (the island map makes its
// walker a child of the island whose space the waypoints are laid out in).
//
// The enumerations are stored with the scene as their integer values:
// pathType 0 linear, 1 Catmull-Rom; ease the tweening library's (1 linear);
// loopType 0 restart, 1 yoyo, 2 incremental; updateType 0 each frame, 1 after
// the frame's updates, 2 each physics step, 3 by hand; pathMode 0 ignore,
// 1 full 3D, 2 top-down 2D, 3 side-scroller 2D. A stored value outside its
// list is refused when the path plays (a warning; the default is used).
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class Transform;

class PathAnimation : public Behaviour {
public:
    static void Describe(Reflect<PathAnimation>& r);

    bool moveToFirstPoint = true;
    std::vector<Ref<Transform>> waypoints;
    PathType pathType = PathType::Linear;
    int resolution = 10;
    // Kept with the scene for an editor that draws running paths; the game draws none.
    Color gizmoColor{0.0f, 0.0f, 0.0f, 0.0f};
    float duration = 1.5f;
    float delay = 0.0f;
    int loops = 1;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Yoyo;
    UpdateType updateType = UpdateType::Normal;
    PathMode pathMode = PathMode::Ignore;
    float lookAhead = 0.0f;

    // The waypoints' local positions as the last PlayPath collected them.
    const std::vector<glm::vec3>& pathPoints() const { return pathPoints_; }

    // Starts the move of `target` along the waypoints. A path without
    // waypoints moves nothing (a warning names it).
    void PlayPath(Transform* target);

private:
    std::vector<glm::vec3> pathPoints_;
};

}  // namespace dm
