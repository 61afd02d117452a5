#pragma once
// BoxCollider2D: a rectangle of `size` centred on the offset.
#include "engine/physics/Collider2D.h"

namespace dm {

class BoxCollider2D : public Collider2D {
public:
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& s) {
        size_ = s;
        ShapeChanged();
    }

    void BuildOutline(const Frame2D& frame, ShapeBuffer& out) const override;
    static void Describe(Reflect<BoxCollider2D>& r);

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace dm
