/*
 * Copies cell positions into one reused buffer, and can also sort the bodies by grid square for
 * range searches. After IndexBodies, cells_ and buffer_ run in parallel, and filed_ and unfiled_
 * hold indices into both. Refilling buffer_ through Of or BodiesOf therefore breaks the index.
 */
#include "game/boxlevel/CellPositions.h"

#include "engine/core/Transform.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/Grid.h"

#include <algorithm>

namespace dm {

const std::vector<glm::vec3>& CellPositions::Of(const std::vector<BoxCell*>& cells) {
    buffer_.clear();
    for (BoxCell* cell : cells) buffer_.push_back(cell->transform()->position());
    return buffer_;
}

const std::vector<glm::vec3>& CellPositions::BodiesOf(const std::vector<BoxCell*>& cells) {
    buffer_.clear();
    for (BoxCell* cell : cells) buffer_.push_back(cell->BodyPosition());
    return buffer_;
}

bool CellPositions::SquareOf(float v, std::int64_t& square) {
    // Far beyond any level; keeps the row and column within their halves of the key.
    constexpr float kReach = 1.0e6f;
    // Written as a negation so that NaN fails too.
    if (!(std::abs(v) < kReach)) return false;
    // Floor, not a plain cast: half a pitch below zero belongs to square -1, not 0.
    square = static_cast<std::int64_t>(std::floor(v / kGridPitch));
    return true;
}

void CellPositions::IndexBodies(const std::vector<BoxCell*>& cells) {
    cells_.clear();
    buffer_.clear();
    filed_.clear();
    unfiled_.clear();
    // A minimum above the maximum means no rows yet, and ForEachNear then searches none.
    minRow_ = 0;
    maxRow_ = -1;
    for (BoxCell* cell : cells) {
        if (!cell) continue;
        const int i = static_cast<int>(cells_.size());
        cells_.push_back(cell);
        const glm::vec3 p = cell->BodyPosition();
        buffer_.push_back(p);
        std::int64_t col, row;
        if (!SquareOf(p.x, col) || !SquareOf(p.y, row)) {
            unfiled_.push_back(i);
            continue;
        }
        if (minRow_ > maxRow_) minRow_ = maxRow_ = row;
        minRow_ = std::min(minRow_, row);
        maxRow_ = std::max(maxRow_, row);
        // Row 2, column -1 gives 2 * 2^32 - 1, just before column 0 of that row, so a row's
        // columns stay together in the sort.
        filed_.push_back({row * kRowSpan + col, i});
    }
    std::sort(filed_.begin(), filed_.end(), [](const Filed& a, const Filed& b) {
        return a.square != b.square ? a.square < b.square : a.cell < b.cell;
    });
}

}  // namespace dm
