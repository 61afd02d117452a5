/*
 * Adds the offset to each point, maps it through the frame and hands the buffer an open line;
 * fewer than two points add nothing.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace dm {

void EdgeCollider2D::BuildOutline(const Frame2D& frame, ShapeBuffer& out) const {
    if (points_.size() < 2) return;
    scratch_.clear();
    for (const glm::vec2& p : points_) scratch_.push_back(frame.Apply(p + offset()));
    out.AddEdges(scratch_.data(), static_cast<int>(scratch_.size()));
}

void EdgeCollider2D::Describe(Reflect<EdgeCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("points", &EdgeCollider2D::points_);
}

}  // namespace dm
