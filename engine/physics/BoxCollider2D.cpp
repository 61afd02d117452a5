/*
 * Gives the box's four corners, mapped into body space, as one polygon.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace dm {

void BoxCollider2D::BuildOutline(const Frame2D& frame, ShapeBuffer& out) const {
    // A negative size gives the same rectangle, with the corners still running counterclockwise
    // before the frame is applied.
    const glm::vec2 h(std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f);
    const glm::vec2 c = offset();
    const glm::vec2 pts[4] = {frame.Apply(c + glm::vec2(-h.x, -h.y)), frame.Apply(c + glm::vec2(h.x, -h.y)),
                              frame.Apply(c + glm::vec2(h.x, h.y)), frame.Apply(c + glm::vec2(-h.x, h.y))};
    out.AddPolygon(pts, 4);
}

void BoxCollider2D::Describe(Reflect<BoxCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("size", &BoxCollider2D::size_);
}

}  // namespace dm
