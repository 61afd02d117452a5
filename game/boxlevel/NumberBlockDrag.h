#pragma once
// NumberBlockDrag: the part of a NumberBlock that the finger moves. A press
// picks the block up at the end of its frame; every frame the block follows
// the finger within its limits and previews what a release would do: above
// the board's height, with the right number, where its cells would stand on
// the board's slots; below it, the block it would join (the drop gap and the
// contact lines of both) or whether it can land. It works on its block's
// fields and lives exactly as long as its block.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/NumberBlock.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dm {

class BoxCell;
class Transform;

class NumberBlockDrag {
public:
    explicit NumberBlockDrag(NumberBlock& block) : block_(block) {}
    NumberBlockDrag(const NumberBlockDrag&) = delete;
    NumberBlockDrag& operator=(const NumberBlockDrag&) = delete;

    Routine PickUp();
    bool pickUpPending() const { return pickUpPending_; }
    void ReleaseBeforePickUp() { releasedEarly_ = pickUpPending_; }
    // Puts the block back where it was picked up, resting.
    void ReturnHome();
    void BeginDrag();
    void RefreshOtherContacts();
    // The every-frame step while the block is held.
    void Update();

    // The board preview.
    bool TryPlaceOnBoard();
    // The held block over the car would hang past an end of it or over its sign.
    bool HangsOffBoard();
    void MarkBoardSlots();
    void ClearBoardMarks();

    // The pile preview.
    void UpdateDropGap();
    Transform* FindPileTarget();
    bool IsApartFrom(Transform* block);
    void UpdatePileTarget();
    // No other cell stands where the block would snap, lowered by the drop gap.
    bool CanLand();

private:

    // The inputs a search of the previews last ran on and what it found: the
    // same inputs (bit for bit) find the same, so a frame in which nothing
    // moved skips the search.
    template <typename Result>
    struct SearchMemo {
        std::vector<glm::vec3> own, others;
        std::vector<const BoxCell*> cells;  // whose positions `others` are
        float x = 0.0f, y = 0.0f;
        std::uint64_t hierarchy = 0;  // Transform::hierarchyStamp(), where parents matter
        bool valid = false;
        Result result{};

        static bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
            return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0);
        }
        bool Holds(const std::vector<glm::vec3>& o, const std::vector<glm::vec3>& q, const std::vector<BoxCell*>& c,
                   float nx, float ny, std::uint64_t h = 0) const {
            return valid && h == hierarchy && std::memcmp(&x, &nx, sizeof x) == 0 && std::memcmp(&y, &ny, sizeof y) == 0 &&
                   SameBits(own, o) && SameBits(others, q) && cells.size() == c.size() &&
                   std::equal(cells.begin(), cells.end(), c.begin());
        }
        void Keep(const std::vector<glm::vec3>& o, const std::vector<glm::vec3>& q, const std::vector<BoxCell*>& c,
                  float nx, float ny, const Result& r, std::uint64_t h = 0) {
            hierarchy = h;
            own = o;
            others = q;
            cells.assign(c.begin(), c.end());
            x = nx;
            y = ny;
            result = r;
            valid = true;
        }
    };

    NumberBlock& block_;
    SearchMemo<float> dropGapMemo_;
    SearchMemo<block_geometry::PileSearch> pileTargetMemo_;
    SearchMemo<bool> canLandMemo_;
    std::vector<glm::vec3> snapped_;  // the own cells where they would land
    CellPositions ownCells_;
    CellPositions ownBodies_;
    CellPositions otherCells_;
    CellPositions targetCells_;
    CellPositions contactIndex_;        // the other cells' bodies for their contact lines
    std::vector<BoxCell*> targetRest_;  // cells in play without the merge target's
    Ref<GameObject> homeAnchor_;        // the anchor at pick-up (a board preview moves _anchor)
    bool pickUpPending_ = false;        // a pick-up waits for the end of the frame
    bool releasedEarly_ = false;        // ... and the finger has already let go
};

}  // namespace dm
