#pragma once
// CellPositions: the world positions of a list of cells, or of their bodies,
// written into a buffer that is kept from call to call, so that the every-
// frame tests of a drag allocate nothing once the buffer has grown. The
// returned list is valid until the next call on the same CellPositions.
//
// IndexBodies also files the bodies by placement-grid square, so that the
// cells near a point are found without a look at every cell: a contact
// refresh of n cells costs n small searches instead of n times n tests.
#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace dm {

class BoxCell;

class CellPositions {
public:
    const std::vector<glm::vec3>& Of(const std::vector<BoxCell*>& cells);
    const std::vector<glm::vec3>& BodiesOf(const std::vector<BoxCell*>& cells);

    // The body positions of the cells (null ones left out), filed by grid
    // square for ForEachNear. The index is valid until the next call on the
    // same CellPositions, and as long as the cells neither move nor go.
    void IndexBodies(const std::vector<BoxCell*>& cells);
    // Calls visit(cell, bodyPosition) for every indexed cell whose body lies
    // within [lo, hi] in x and y, and perhaps for a few beyond it (callers
    // test the exact distance); all of them when the bounds are not finite.
    template <typename F>
    void ForEachNear(glm::vec2 lo, glm::vec2 hi, F&& visit) const;

private:
    struct Filed {
        std::int64_t square;  // row and column, row major
        int cell;             // in cells_
    };
    static constexpr std::int64_t kRowSpan = std::int64_t{1} << 32;
    // The grid square of a world coordinate, for finite ones within reach.
    static bool SquareOf(float v, std::int64_t& square);
    std::vector<glm::vec3> buffer_;
    std::vector<BoxCell*> cells_;
    std::vector<Filed> filed_;  // sorted by square
    std::vector<int> unfiled_;  // bodies at no finite position
    std::int64_t minRow_ = 0, maxRow_ = -1;
};

template <typename F>
void CellPositions::ForEachNear(glm::vec2 lo, glm::vec2 hi, F&& visit) const {
    for (int i : unfiled_) visit(cells_[static_cast<std::size_t>(i)], buffer_[static_cast<std::size_t>(i)]);
    std::int64_t x0, x1, y0, y1;
    // A square more on every side: a body on the edge of a square may round either way.
    if (!SquareOf(lo.x, x0) || !SquareOf(hi.x, x1) || !SquareOf(lo.y, y0) || !SquareOf(hi.y, y1)) {
        for (const Filed& f : filed_) visit(cells_[static_cast<std::size_t>(f.cell)], buffer_[static_cast<std::size_t>(f.cell)]);
        return;
    }
    --x0, ++x1;
    y0 = y0 - 1 < minRow_ ? minRow_ : y0 - 1;
    y1 = y1 + 1 > maxRow_ ? maxRow_ : y1 + 1;
    for (std::int64_t row = y0; row <= y1; ++row) {
        const std::int64_t first = row * kRowSpan + x0, last = row * kRowSpan + x1;
        auto it = filed_.begin(), end = filed_.end();
        // Binary search for the first square of the row's range.
        for (auto count = end - it; count > 0;) {
            const auto half = count / 2;
            if ((it + half)->square < first) {
                it += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        for (; it != end && it->square <= last; ++it)
            visit(cells_[static_cast<std::size_t>(it->cell)], buffer_[static_cast<std::size_t>(it->cell)]);
    }
}

}  // namespace dm
