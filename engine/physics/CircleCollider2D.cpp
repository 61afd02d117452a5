/*
 * Gives the circle's mapped centre and scaled radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace dm {

void CircleCollider2D::BuildOutline(const Frame2D& frame, ShapeBuffer& out) const {
    // Column lengths are the axis scales: 2 by 3 turns radius 0.5 into 1.5.
    const float scale = std::max(glm::length(frame.linear[0]), glm::length(frame.linear[1]));
    out.AddCircle(frame.Apply(offset()), std::abs(radius_) * scale);
}

void CircleCollider2D::Describe(Reflect<CircleCollider2D>& r) {
    r.Base<Collider2D>();
    r.Field("radius", &CircleCollider2D::radius_);
}

}  // namespace dm
