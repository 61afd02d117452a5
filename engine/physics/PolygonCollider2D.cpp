/*
 * Adds the offset to each point before the frame maps it, then emits one polygon; fewer than three
 * points enclose no area and add nothing.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace dm {

void PolygonCollider2D::BuildOutline(const Frame2D& frame, ShapeBuffer& out) const {
    if (points_.size() < 3) return;
    scratch_.clear();
    for (const glm::vec2& p : points_) scratch_.push_back(frame.Apply(p + offset()));
    out.AddPolygon(scratch_.data(), static_cast<int>(scratch_.size()));
}

void PolygonCollider2D::Describe(Reflect<PolygonCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("points", &PolygonCollider2D::points_);
}

}  // namespace dm
