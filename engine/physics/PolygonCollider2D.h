#pragma once
// PolygonCollider2D: a closed outline through `points` (moved by the offset).
// Concave outlines and ones with more vertices than Box2D takes are split
// into convex pieces. With fewer than three points it has no shape.
#include "engine/physics/Collider2D.h"

#include <vector>

namespace dm {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> pts) {
        points_ = std::move(pts);
        ShapeChanged();
    }

    void BuildOutline(const Frame2D& frame, ShapeBuffer& out) const override;
    static void Describe(Reflect<PolygonCollider2D>& r);

private:
    std::vector<glm::vec2> points_;
    mutable std::vector<glm::vec2> scratch_;
};

}  // namespace dm
