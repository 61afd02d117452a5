#pragma once
// LineCutBase: the stroke and the cut of a line cutter, shared by the box
// levels' cutter and the tutorial's cut tool, which differ only in their
// gate and in what a cut does with the cells it collected. A stroke starts off the blocks (a finger put down on a cell
// belongs to that block's pick-up); once it has crossed a block from the
// first cell it touched to the block's far edge, the cells on the first
// cell's side of the cut line are collected in `_cutCells` and the derived
// cutter's PerformCut moves them into a new block.
//
// `Cell` is the unit box component on colliders tagged "MathBox" (a
// BoxCellBase: the finger is read from its `Ground()`); `Block` the block
// component on the cell's object or its nearest ancestor (a NumberBlockBase,
// whose `_cells` and `_cellPositions` the search reads).
// Positions compare with SameSpot.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/boxlevel/BlockGround.h"
#include "game/boxlevel/Grid.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dm {

enum class CutAxis { None, Horizontal, Vertical };
enum class CutDirection { None, HorizontalUp, HorizontalDown, VerticalRight, VerticalLeft };

template <typename Cell, typename Block>
class LineCutBase : public Behaviour {
public:
    static constexpr int kLineSortingOrder = 200;

    Ref<LineRenderer> _lineRender;
    bool _isDrawing = false;
    Ref<Cell> _firstCell;
    Ref<Block> _targetBlock;
    CutAxis _cutAxis = CutAxis::None;
    std::vector<Cell*> _cutCells;
    std::vector<Cell*> _farCells;
    int _linePointCount = 10;
    std::vector<glm::vec3> _linePoints;
    int _recordedPointCount = 0;
    glm::vec3 _fingerPoint{0.0f};
    glm::vec3 _lastLinePoint{0.0f};
    glm::vec2 _fingerPoint2D{0.0f};
    glm::vec2 _previousPoint2D{0.0f};
    glm::vec3 _cutStep{0.0f};

    // Gesture messages.
    void OnFingerDown() {
        if (!FingerGateOpen()) return;
        const glm::vec3 p = FingerWorld();
        // A finger put down on a cell belongs to that block's pick-up.
        if (IsOverMathBox(p)) return;
        _fingerPoint = p;
        _lastLinePoint = p;
        _isDrawing = true;
    }
    void OnFingerUp() {
        // With the gate closed the stroke goes on.
        if (FingerUpIgnored()) return;
        _isDrawing = false;
        ClearLine();
        ResetCut();
    }

    void FixedUpdate() override {
        if (!_isDrawing) return;
        if (!HasFingerSource()) {
            // Nothing left to cut against: the stroke ends.
            _isDrawing = false;
            ClearLine();
            ResetCut();
            return;
        }
        UpdateLine();
        DetectCut();
    }

protected:
    // Whether a finger-down may start a stroke.
    virtual bool FingerGateOpen() const = 0;
    // Whether a finger-up leaves the stroke as it is.
    virtual bool FingerUpIgnored() const = 0;
    // Whether there is a ground to read the finger from, and the finger there.
    static bool HasFingerSource() { return Cell::Ground() != nullptr; }
    static glm::vec3 FingerWorld() { return Cell::Ground()->FingerWorldPosition(); }
    // Moves `_cutCells` out of `_targetBlock`; ends the stroke and resets the attempt.
    virtual void PerformCut() = 0;

    // The line renderer drawn above the blocks, with its points, cleared.
    void SetUpLine() {
        if (LineRenderer* line = _lineRender.Get()) {
            line->SetSortingOrder(kLineSortingOrder);
            line->SetPositionCount(_linePointCount);
        }
        _linePoints.assign(static_cast<std::size_t>(std::max(_linePointCount, 0)), glm::vec3(0.0f));
    }

    void ClearLine() {
        _recordedPointCount = 0;
        _linePoints.assign(static_cast<std::size_t>(std::max(_linePointCount, 0)), glm::vec3(0.0f));
        PushLine();
    }

    void ResetCut() {
        _targetBlock = Ref<Block>();
        _cutAxis = CutAxis::None;
        _firstCell = Ref<Cell>();
        _cutCells = {};
        _farCells = {};
    }

    // The collected cells that the target block still lists: a cell
    // collected by an earlier step of this attempt may have gone meanwhile.
    std::vector<Cell*> CellsToMove() const {
        std::vector<Cell*> moving;
        const Block* block = _targetBlock.Get();
        if (!block) return moving;
        const std::vector<Cell*>& cells = block->_cells;
        for (Cell* cell : _cutCells)
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) moving.push_back(cell);
        return moving;
    }

private:
    static constexpr float kMinPointDistance = 0.01f;  // a finger that moved less adds no point
    static constexpr int kStillClearFrames = 10;       // a still finger's line clears every tenth frame

    static glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }

    // The collider under a world point, when it is one of the cells' ("MathBox").
    static Collider2D* MathBoxAt(const glm::vec2& point) {
        const RaycastHit2D hit = Physics2D::Raycast(point, glm::vec2(0.0f));
        if (!hit) return nullptr;
        GameObject* go = hit.gameObject();
        return go && go->CompareTag("MathBox") ? hit.collider.Get() : nullptr;
    }
    bool IsOverMathBox(const glm::vec3& point) const { return MathBoxAt(XY(point)) != nullptr; }

    void PushLine() {
        if (LineRenderer* line = _lineRender.Get()) line->SetPositions(_linePoints);
    }

    void UpdateLine() {
        const glm::vec3 p = FingerWorld();
        _fingerPoint = p;
        if (glm::length(XY(p) - XY(_lastLinePoint)) > kMinPointDistance) {
            AddLinePoint(p);
            ++_recordedPointCount;
            _lastLinePoint = p;
            PushLine();
        } else if (Time::frameCount() % kStillClearFrames == 0) {
            ClearLine();
        }
    }

    void AddLinePoint(const glm::vec3& p) {
        const int count = static_cast<int>(_linePoints.size());
        if (count == 0) return;
        if (_recordedPointCount < count) {
            // The part of the line not yet drawn lies on the finger.
            for (int i = std::max(_recordedPointCount, 0); i < count; ++i) _linePoints[static_cast<std::size_t>(i)] = p;
        } else {
            std::rotate(_linePoints.begin(), _linePoints.begin() + 1, _linePoints.end());
            _linePoints.back() = p;
        }
    }

    void DetectCut() {
        _fingerPoint2D = XY(FingerWorld());
        // An attempt whose block or first cell is gone cannot go on; this
        // contact then begins a new one.
        if (_cutAxis != CutAxis::None && (!_firstCell || !_targetBlock)) ResetCut();

        if (Collider2D* collider = MathBoxAt(_fingerPoint2D)) {
            if (_cutAxis == CutAxis::None) {
                // A stray "MathBox" collider without a cell of a block begins nothing.
                Cell* cell = collider->gameObject()->template GetComponent<Cell>();
                Block* block = cell ? cell->template GetComponentInParent<Block>() : nullptr;
                if (cell && block) {
                    _firstCell = cell;
                    _targetBlock = block;
                    const glm::vec2 d = _fingerPoint2D - _previousPoint2D;
                    if (std::fabs(d.x) >= std::fabs(d.y)) {
                        _cutAxis = CutAxis::Horizontal;
                        _cutStep = {d.x < 0.0f ? -kGridPitch : kGridPitch, 0.0f, 0.0f};
                    } else {
                        _cutAxis = CutAxis::Vertical;
                        _cutStep = {0.0f, d.y < 0.0f ? -kGridPitch : kGridPitch, 0.0f};
                    }
                }
            }
            TryCut(collider->transform());
        } else {
            ResetCut();
        }
        _previousPoint2D = _fingerPoint2D;
    }

    void TryCut(Transform* hit) {
        Cell* first = _firstCell.Get();
        Block* block = _targetBlock.Get();
        if (!first || !block || !hit) return;
        const glm::vec3 firstPosition = first->transform()->position();
        const float x1 = firstPosition.x;
        const float y1 = firstPosition.y;

        // Not yet at the block's last cell in the direction of motion.
        const glm::vec2 probe = XY(hit->position()) + XY(_cutStep);
        if (!IsOutsideBlock(probe)) return;

        const glm::vec2 f = XY(FingerWorld());
        CutDirection direction = CutDirection::None;
        float limit = 0.0f;
        switch (_cutAxis) {
            case CutAxis::Vertical:
                direction = x1 < f.x ? CutDirection::VerticalRight : CutDirection::VerticalLeft;
                limit = x1 < f.x ? x1 + kHalfCell : x1 - kHalfCell;
                break;
            case CutAxis::Horizontal:
                direction = y1 < f.y ? CutDirection::HorizontalUp : CutDirection::HorizontalDown;
                limit = y1 < f.y ? y1 + kHalfCell : y1 - kHalfCell;
                break;
            case CutAxis::None:
                break;
        }
        if (direction != CutDirection::None) CollectNearSide(x1, y1, direction, limit);

        // A search that found nothing (the first cell is not among the
        // block's listed cells) would make an empty block: that is no cut.
        if (!_cutCells.empty() && _cutCells.size() != block->_cells.size()) PerformCut();
    }

    void CollectNearSide(float x, float y, CutDirection direction, float limit) {
        Cell* p = FindCellAt({x, y, 0.0f});
        if (!p) return;
        bool beyond = false;
        switch (direction) {
            case CutDirection::HorizontalUp: beyond = y > limit; break;
            case CutDirection::HorizontalDown: beyond = y < limit; break;
            case CutDirection::VerticalRight: beyond = x > limit; break;
            case CutDirection::VerticalLeft: beyond = x < limit; break;
            case CutDirection::None: break;
        }
        if (beyond) {
            if (_farCells.empty()) {
                CollectFarSide(x, y, direction, limit);
                return;
            }
            if (IsIn(_farCells, p)) return;
            // A second region beyond the line, reached through the near
            // side, leaves with the near side.
        }
        if (IsIn(_cutCells, p)) return;
        _cutCells.push_back(p);

        switch (_cutAxis) {
            case CutAxis::Vertical:
                CollectNearSide(x + kGridPitch, y, direction, limit);
                CollectNearSide(x - kGridPitch, y, direction, limit);
                CollectNearSide(x, y + kGridPitch, direction, limit);
                CollectNearSide(x, y - kGridPitch, direction, limit);
                break;
            case CutAxis::Horizontal:
                CollectNearSide(x, y + kGridPitch, direction, limit);
                CollectNearSide(x, y - kGridPitch, direction, limit);
                CollectNearSide(x + kGridPitch, y, direction, limit);
                CollectNearSide(x - kGridPitch, y, direction, limit);
                break;
            case CutAxis::None:
                break;
        }
    }

    void CollectFarSide(float x, float y, CutDirection direction, float limit) {
        Cell* p = FindCellAt({x, y, 0.0f});
        if (!p) return;
        bool keep = true;
        switch (direction) {
            case CutDirection::HorizontalUp: keep = y >= limit; break;
            case CutDirection::HorizontalDown: keep = y <= limit; break;
            case CutDirection::VerticalRight: keep = x >= limit; break;
            case CutDirection::VerticalLeft: keep = x <= limit; break;
            case CutDirection::None: break;
        }
        if (!keep || IsIn(_farCells, p)) return;
        _farCells.push_back(p);
        CollectFarSide(x, y + kGridPitch, direction, limit);
        CollectFarSide(x, y - kGridPitch, direction, limit);
        CollectFarSide(x + kGridPitch, y, direction, limit);
        CollectFarSide(x - kGridPitch, y, direction, limit);
    }

    Cell* FindCellAt(const glm::vec3& point) const {
        const Block* block = _targetBlock.Get();
        if (!block) return nullptr;
        for (Cell* cell : block->_cells)
            if (cell && SameSpot(cell->transform()->position(), point)) return cell;
        return nullptr;
    }

    bool IsOutsideBlock(const glm::vec2& point) const {
        const Block* block = _targetBlock.Get();
        if (!block) return true;
        const std::vector<glm::vec2>& positions = block->_cellPositions;
        return std::none_of(positions.begin(), positions.end(), [&](const glm::vec2& p) { return SameSpot(p, point); });
    }

    static bool IsIn(const std::vector<Cell*>& list, const Cell* cell) {
        return std::find(list.begin(), list.end(), cell) != list.end();
    }
};

}  // namespace dm
