#pragma once
// The geometry of a path move: straight segments or a Catmull-Rom curve
// through a list of points, walked by length so that a linear ease moves at
// constant speed.
#include <glm/glm.hpp>

#include <vector>

namespace dm {

// Stored in scene data as integers: the order is fixed.
enum class PathType : int { Linear = 0, CatmullRom = 1 };
// How a path move turns the object toward a point ahead on the path.
enum class PathMode : int {
    Ignore = 0,          // no turning
    Full3D = 1,          // forward (+z) toward the point, world up kept up
    TopDown2D = 2,       // turned about y only, forward (+z) toward the point
    SideScroller2D = 3,  // turned about z only, right (+x) toward the point
};

class TweenPath {
public:
    TweenPath() = default;
    // `resolution`: samples per curved segment used to measure its length (at least 1).
    // Repeated neighbouring points are dropped: they add no length.
    TweenPath(std::vector<glm::vec3> points, PathType type, int resolution);

    // The point at fraction `u` (clamped to [0, 1]) of the path's length. The
    // ends are the first and last points exactly; a curve passes every point.
    glm::vec3 At(float u) const;
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<glm::vec3>& points() const { return points_; }
    // The fraction of the length at which the path reaches point `i` (of points()).
    float FractionAtPoint(int i) const;

private:
    glm::vec3 Segment(int i, float t) const;

    std::vector<glm::vec3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;               // samples per segment
    std::vector<float> cumulative_;  // length from the start to each sample
};

}  // namespace dm
