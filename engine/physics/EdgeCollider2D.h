#pragma once
// EdgeCollider2D: an open line through `points`, solid from both sides.
#include "engine/physics/Collider2D.h"

#include <vector>

namespace dm {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> pts) {
        points_ = std::move(pts);
        ShapeChanged();
    }

    void BuildOutline(const Frame2D& frame, ShapeBuffer& out) const override;
    static void Describe(Reflect<EdgeCollider2D>& r);

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    mutable std::vector<glm::vec2> scratch_;
};

}  // namespace dm
