#pragma once
// ShapeBuffer: the outline of a collider in its body's space, before it is
// turned into Box2D shapes. Colliders fill one each physics step; the world
// compares it with the one it built from and rebuilds only when it moved.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace dm {

// A 2D affine map: linear part then origin.
struct Frame2D {
    glm::mat2 linear{1.0f};
    glm::vec2 origin{0.0f};
    glm::vec2 Apply(const glm::vec2& p) const { return linear * p + origin; }
};

class ShapeBuffer {
public:
    enum class Kind : std::uint8_t { Polygon, Circle, Edges };
    struct Piece {
        Kind kind;
        int first;  // index of its first point
        int count;  // number of points
        float radius;
    };

    void Clear();
    // A closed outline (any winding, may be concave or have many points).
    void AddPolygon(const glm::vec2* points, int count);
    void AddCircle(const glm::vec2& center, float radius);
    // An open polyline of two-sided segments.
    void AddEdges(const glm::vec2* points, int count);

    const std::vector<glm::vec2>& points() const { return points_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    bool empty() const { return pieces_.empty(); }

    // Same pieces with points and radii equal within a small tolerance, so
    // that float noise of a rotating body does not count as a change.
    bool ApproxEquals(const ShapeBuffer& other) const;

private:
    std::vector<glm::vec2> points_;
    std::vector<Piece> pieces_;
};

}  // namespace dm
