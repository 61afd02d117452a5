/*
 * Measures a path once by sampling it, then finds points on it by distance. The constructor
 * evaluates Segment at resolution_ steps per segment and stores the running length in cumulative_.
 * At searches that table for the wanted length and turns the hit back into a segment and a local
 * parameter. With fewer than two points left after dropping repeats the table stays empty, and its
 * readers treat the path as having no length.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace dm {

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, int resolution) : type_(type) {
    for (const glm::vec3& p : points)
        if (points_.empty() || p != points_.back()) points_.push_back(p);
    // One sample measures a straight segment fully, since distance along it grows evenly with t.
    resolution_ = type_ == PathType::Linear ? 1 : std::clamp(resolution, 1, 1000);
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return;
    cumulative_.reserve(static_cast<std::size_t>(segments * resolution_ + 1));
    cumulative_.push_back(0.0f);
    glm::vec3 prev = points_[0];
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= resolution_; ++k) {
            const glm::vec3 p = Segment(s, static_cast<float>(k) / static_cast<float>(resolution_));
            cumulative_.push_back(cumulative_.back() + glm::length(p - prev));
            prev = p;
        }
}

glm::vec3 TweenPath::Segment(int i, float t) const {
    const glm::vec3& p1 = points_[static_cast<std::size_t>(i)];
    const glm::vec3& p2 = points_[static_cast<std::size_t>(i) + 1];
    if (t <= 0.0f) return p1;
    if (t >= 1.0f) return p2;
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    // The ends get mirrored neighbours, so the curve leaves the first point
    // toward the second and arrives at the last from the one before.
    const int last = static_cast<int>(points_.size()) - 1;
    const glm::vec3 p0 = i > 0 ? points_[static_cast<std::size_t>(i) - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = i + 2 <= last ? points_[static_cast<std::size_t>(i) + 2] : 2.0f * p2 - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 TweenPath::At(float u) const {
    if (points_.empty()) return glm::vec3(0.0f);
    // Written as a negated test so that NaN also gives the first point.
    if (cumulative_.empty() || !(u > 0.0f)) return points_.front();
    if (u >= 1.0f) return points_.back();
    const float target = u * cumulative_.back();
    // The first sample whose length reaches the target.
    const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), target);
    // The search began at entry 1, so j - 1 is a valid index.
    const std::size_t j = static_cast<std::size_t>(it - cumulative_.begin());
    if (j >= cumulative_.size()) return points_.back();
    const float span = cumulative_[j] - cumulative_[j - 1];
    const float f = span > 0.0f ? (target - cumulative_[j - 1]) / span : 0.0f;
    // Sample j - 1 is at parameter (j - 1) / resolution along the whole path.
    const float param = (static_cast<float>(j - 1) + f) / static_cast<float>(resolution_);
    const int segments = static_cast<int>(points_.size()) - 1;
    // At the path's end param can equal the segment count; the last segment is then taken with t =
    // 1.
    const int s = std::min(static_cast<int>(param), segments - 1);
    return Segment(s, param - static_cast<float>(s));
}

float TweenPath::FractionAtPoint(int i) const {
    if (cumulative_.empty() || cumulative_.back() <= 0.0f) return 0.0f;
    const int segments = static_cast<int>(points_.size()) - 1;
    // Point i is sample i * resolution_, so with resolution 10 point 2 is at cumulative_[20]. An
    // index out of range is moved to the nearest end.
    const std::size_t j = static_cast<std::size_t>(std::clamp(i, 0, segments) * resolution_);
    return cumulative_[j] / cumulative_.back();
}

}  // namespace dm
