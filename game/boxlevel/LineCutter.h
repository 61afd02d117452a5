#pragma once
// LineCutter: splits a number block in two along a cell edge when the player
// draws a line across it. A stroke starts off the blocks (a finger put down
// on a cell belongs to that block's pick-up); once it has crossed a block
// from the first cell it touched to the block's far edge, the cells on the
// first cell's side of the cut move into a new block.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class BoxCell;
class NumberBlock;
class Transform;

enum class CutAxis { None, Horizontal, Vertical };
enum class CutDirection { None, HorizontalUp, HorizontalDown, VerticalRight, VerticalLeft };

class LineCutter : public Behaviour {
public:
    static void Describe(Reflect<LineCutter>& r);

    Ref<LineRenderer> _lineRender;
    std::vector<Color> lineRendererColors = std::vector<Color>(6, Color::white());
    bool _isDrawing = false;
    std::shared_ptr<Template> _blockTemplate;
    Ref<BoxCell> _firstCell;
    Ref<NumberBlock> _targetBlock;
    CutAxis _cutAxis = CutAxis::None;
    std::vector<BoxCell*> _cutCells;
    std::vector<BoxCell*> _farCells;
    int _linePointCount = 10;
    std::vector<glm::vec3> _linePoints;
    int _recordedPointCount = 0;
    glm::vec3 _fingerPoint{0.0f};
    glm::vec3 _lastLinePoint{0.0f};
    glm::vec2 _fingerPoint2D{0.0f};
    glm::vec2 _previousPoint2D{0.0f};
    glm::vec3 _cutStep{0.0f};

    // Gesture messages.
    void OnFingerDown();
    void OnFingerUp();

    void Start() override;
    void FixedUpdate() override;

private:
    void UpdateLine();
    void DetectCut();
    void AddLinePoint(const glm::vec3& p);
    void ClearLine();
    void PushLine();
    void TryCut(Transform* hit);
    void CollectNearSide(float x, float y, CutDirection direction, float limit);
    void CollectFarSide(float x, float y, CutDirection direction, float limit);
    BoxCell* FindCellAt(const glm::vec3& point) const;
    bool IsOutsideBlock(const glm::vec2& point) const;
    bool IsInCutCells(const BoxCell* cell) const;
    bool IsInFarCells(const BoxCell* cell) const;
    bool IsOverMathBox(const glm::vec3& point) const;
    void PerformCut();
    void ResetCut();
};

}  // namespace dm
