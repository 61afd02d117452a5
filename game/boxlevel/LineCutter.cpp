#include "game/boxlevel/LineCutter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlock.h"

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

constexpr int kLineSortingOrder = 200;
// A finger that moved less than this since the last recorded point adds none.
constexpr float kMinPointDistance = 0.01f;
// The line of a finger held still is cleared on every tenth rendered frame.
constexpr int kStillClearFrames = 10;
const char* const kMathBoxTag = "MathBox";
const char* const kCutSound = "number_cut";

BoxLevelController* Controller() { return BoxLevelController::instance; }

// The collider under a world point, when it is one of the cells' ("MathBox").
Collider2D* MathBoxAt(const glm::vec2& point) {
    const RaycastHit2D hit = Physics2D::Raycast(point, glm::vec2(0.0f));
    if (!hit) return nullptr;
    GameObject* go = hit.gameObject();
    return go && go->CompareTag(kMathBoxTag) ? hit.collider.Get() : nullptr;
}

glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }

}  // namespace

void LineCutter::Describe(Reflect<LineCutter>& r) {
    r.Field("_lineRender", &LineCutter::_lineRender);
    r.Field("lineRendererColors", &LineCutter::lineRendererColors);
    r.Method("OnFingerDown", &LineCutter::OnFingerDown);
    r.Method("OnFingerUp", &LineCutter::OnFingerUp);
}

void LineCutter::Start() {
    if (LineRenderer* line = _lineRender.Get()) {
        line->SetSortingOrder(kLineSortingOrder);
        line->SetPositionCount(_linePointCount);
    }
    _linePoints.assign(static_cast<std::size_t>(std::max(_linePointCount, 0)), glm::vec3(0.0f));

    BoxLevelController* controller = Controller();
    if (!controller) return;
    // Themes run 1 to 6; a theme without a colour keeps the line's own.
    const int entry = controller->boxTheme - 1;
    if (LineRenderer* line = _lineRender.Get(); line && entry >= 0 &&
                                                 entry < static_cast<int>(lineRendererColors.size())) {
        const Color& color = lineRendererColors[static_cast<std::size_t>(entry)];
        line->SetColors(color, color);
    }
    _blockTemplate = controller->blockTemplate;
}

void LineCutter::OnFingerDown() {
    BoxLevelController* controller = Controller();
    if (!controller || !controller->inputReady) return;
    const glm::vec3 p = controller->FingerWorldPosition();
    // A finger put down on a cell belongs to that block's pick-up.
    if (IsOverMathBox(p)) return;
    _fingerPoint = p;
    _lastLinePoint = p;
    _isDrawing = true;
}

void LineCutter::OnFingerUp() {
    BoxLevelController* controller = Controller();
    // With the gate closed the stroke goes on; without a controller there is
    // nothing left to cut against, so the stroke ends.
    if (controller && !controller->inputReady) return;
    _isDrawing = false;
    ClearLine();
    ResetCut();
}

void LineCutter::FixedUpdate() {
    if (!_isDrawing) return;
    if (!Controller()) {
        _isDrawing = false;
        ClearLine();
        ResetCut();
        return;
    }
    UpdateLine();
    DetectCut();
}

void LineCutter::UpdateLine() {
    const glm::vec3 p = Controller()->FingerWorldPosition();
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

void LineCutter::AddLinePoint(const glm::vec3& p) {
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

void LineCutter::ClearLine() {
    _recordedPointCount = 0;
    _linePoints.assign(static_cast<std::size_t>(std::max(_linePointCount, 0)), glm::vec3(0.0f));
    PushLine();
}

void LineCutter::PushLine() {
    if (LineRenderer* line = _lineRender.Get()) line->SetPositions(_linePoints);
}

void LineCutter::DetectCut() {
    _fingerPoint2D = XY(Controller()->FingerWorldPosition());

    // An attempt whose block or first cell is gone cannot go on; this contact
    // then begins a new one.
    if (_cutAxis != CutAxis::None && (!_firstCell || !_targetBlock)) ResetCut();

    if (Collider2D* collider = MathBoxAt(_fingerPoint2D)) {
        if (_cutAxis == CutAxis::None) {
            // A stray "MathBox" collider without a cell of a block begins nothing.
            BoxCell* cell = collider->gameObject()->GetComponent<BoxCell>();
            NumberBlock* block = cell ? cell->GetComponentInParent<NumberBlock>() : nullptr;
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

void LineCutter::TryCut(Transform* hit) {
    BoxCell* first = _firstCell.Get();
    NumberBlock* block = _targetBlock.Get();
    if (!first || !block || !hit) return;
    const glm::vec3 firstPosition = first->transform()->position();
    const float x1 = firstPosition.x;
    const float y1 = firstPosition.y;

    // Not yet at the block's last cell in the direction of motion.
    const glm::vec2 probe = XY(hit->position()) + XY(_cutStep);
    if (!IsOutsideBlock(probe)) return;

    const glm::vec2 f = XY(Controller()->FingerWorldPosition());
    CutDirection direction = CutDirection::None;
    float limit = 0.0f;
    switch (_cutAxis) {
        case CutAxis::Vertical:
            if (x1 < f.x) {
                direction = CutDirection::VerticalRight;
                limit = x1 + kHalfCell;
            } else {
                direction = CutDirection::VerticalLeft;
                limit = x1 - kHalfCell;
            }
            break;
        case CutAxis::Horizontal:
            if (y1 < f.y) {
                direction = CutDirection::HorizontalUp;
                limit = y1 + kHalfCell;
            } else {
                direction = CutDirection::HorizontalDown;
                limit = y1 - kHalfCell;
            }
            break;
        case CutAxis::None:
            break;
    }
    if (direction != CutDirection::None) CollectNearSide(x1, y1, direction, limit);

    // A search that found nothing (the first cell is not among the block's
    // listed cells) would make an empty block: that is no cut.
    if (!_cutCells.empty() && _cutCells.size() != block->_cells.size()) PerformCut();
}

void LineCutter::CollectNearSide(float x, float y, CutDirection direction, float limit) {
    BoxCell* p = FindCellAt({x, y, 0.0f});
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
        if (IsInFarCells(p)) return;
        // A second region beyond the line, reached through the near side,
        // leaves with the near side.
    }
    if (IsInCutCells(p)) return;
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

void LineCutter::CollectFarSide(float x, float y, CutDirection direction, float limit) {
    BoxCell* p = FindCellAt({x, y, 0.0f});
    if (!p) return;
    bool keep = true;
    switch (direction) {
        case CutDirection::HorizontalUp: keep = y >= limit; break;
        case CutDirection::HorizontalDown: keep = y <= limit; break;
        case CutDirection::VerticalRight: keep = x >= limit; break;
        case CutDirection::VerticalLeft: keep = x <= limit; break;
        case CutDirection::None: break;
    }
    if (!keep || IsInFarCells(p)) return;
    _farCells.push_back(p);
    CollectFarSide(x, y + kGridPitch, direction, limit);
    CollectFarSide(x, y - kGridPitch, direction, limit);
    CollectFarSide(x + kGridPitch, y, direction, limit);
    CollectFarSide(x - kGridPitch, y, direction, limit);
}

BoxCell* LineCutter::FindCellAt(const glm::vec3& point) const {
    const NumberBlock* block = _targetBlock.Get();
    if (!block) return nullptr;
    for (BoxCell* cell : block->_cells)
        if (cell && SameSpot(cell->transform()->position(), point)) return cell;
    return nullptr;
}

bool LineCutter::IsOutsideBlock(const glm::vec2& point) const {
    const NumberBlock* block = _targetBlock.Get();
    if (!block) return true;
    return std::none_of(block->_cellPositions.begin(), block->_cellPositions.end(),
                        [&](const glm::vec2& p) { return SameSpot(p, point); });
}

bool LineCutter::IsInCutCells(const BoxCell* cell) const {
    return std::find(_cutCells.begin(), _cutCells.end(), cell) != _cutCells.end();
}

bool LineCutter::IsInFarCells(const BoxCell* cell) const {
    return std::find(_farCells.begin(), _farCells.end(), cell) != _farCells.end();
}

bool LineCutter::IsOverMathBox(const glm::vec3& point) const { return MathBoxAt(XY(point)) != nullptr; }

void LineCutter::PerformCut() {
    BoxLevelController* controller = Controller();
    NumberBlock* oldBlock = _targetBlock.Get();
    if (!controller || !oldBlock) return;

    // Only cells the old block still lists may leave it; a cell collected by
    // an earlier step of this attempt may have gone meanwhile.
    std::vector<BoxCell*> moving;
    for (BoxCell* cell : _cutCells)
        if (std::find(oldBlock->_cells.begin(), oldBlock->_cells.end(), cell) != oldBlock->_cells.end())
            moving.push_back(cell);

    // Without a usable block template the block stays whole and the stroke
    // ends, so that the next step does not try again.
    GameObject* instance = _blockTemplate ? Instantiate(_blockTemplate) : nullptr;
    NumberBlock* newBlock = instance ? instance->GetComponent<NumberBlock>() : nullptr;
    if (!newBlock || moving.empty()) {
        if (instance) Destroy(instance);
        _isDrawing = false;
        ClearLine();
        ResetCut();
        return;
    }

    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(kCutSound, false, 1.0f, 1.0f);
    // The stroke ends although the finger is still down.
    _isDrawing = false;
    ClearLine();

    controller->blocks.emplace_back(newBlock);
    for (BoxCell* cell : moving) cell->transform()->SetParent(newBlock->transform(), true);
    oldBlock->RefreshBlock();
    newBlock->SetUpBlock();
    controller->RefreshContactEdges();
    ResetCut();
}

void LineCutter::ResetCut() {
    _targetBlock = Ref<NumberBlock>();
    _cutAxis = CutAxis::None;
    _firstCell = Ref<BoxCell>();
    _cutCells = {};
    _farCells = {};
}

}  // namespace dm
