/*
 * Collects outlines into one shared point array plus a list of pieces that index into it, and
 * compares two such buffers with a tolerance.
 */
#include "engine/physics/ShapeBuffer.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
// The tolerance is 1e-4 up to size 1 and grows with the values beyond: 100 and 100.005 match
// (limit 0.01). NaN matches nothing.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}
}  // namespace

void ShapeBuffer::Clear() {
    points_.clear();
    pieces_.clear();
}

void ShapeBuffer::AddPolygon(const glm::vec2* points, int count) {
    // The start index must be taken before the points go in: a circle added after a four-point
    // polygon gets first = 4.
    pieces_.push_back({Kind::Polygon, static_cast<int>(points_.size()), count, 0.0f});
    points_.insert(points_.end(), points, points + count);
}

void ShapeBuffer::AddCircle(const glm::vec2& center, float radius) {
    pieces_.push_back({Kind::Circle, static_cast<int>(points_.size()), 1, radius});
    points_.push_back(center);
}

void ShapeBuffer::AddEdges(const glm::vec2* points, int count) {
    pieces_.push_back({Kind::Edges, static_cast<int>(points_.size()), count, 0.0f});
    points_.insert(points_.end(), points, points + count);
}

bool ShapeBuffer::ApproxEquals(const ShapeBuffer& other) const {
    if (pieces_.size() != other.pieces_.size() || points_.size() != other.points_.size()) return false;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& a = pieces_[i];
        const Piece& b = other.pieces_[i];
        // Comparing first is unnecessary, as equal counts in the same order give equal starts.
        if (a.kind != b.kind || a.count != b.count || !Near(a.radius, b.radius)) return false;
    }
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (!Near(points_[i].x, other.points_[i].x) || !Near(points_[i].y, other.points_[i].y)) return false;
    return true;
}

}  // namespace dm
