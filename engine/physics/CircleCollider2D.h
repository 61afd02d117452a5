#pragma once
// CircleCollider2D: a circle of `radius` around the offset. Under a
// non-uniform scale it stays a circle, scaled by the larger axis.
#include "engine/physics/Collider2D.h"

namespace dm {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    void BuildOutline(const Frame2D& frame, ShapeBuffer& out) const override;
    static void Describe(Reflect<CircleCollider2D>& r);

private:
    float radius_ = 0.5f;
};

}  // namespace dm
