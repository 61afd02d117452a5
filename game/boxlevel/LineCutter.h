#pragma once
// LineCutter: splits a number block of a box level in two along a cell edge
// when the player draws a line across it (the stroke and the search are
// LineCutBase's). Its gate is the controller's input gate, its finger the
// controller's, its stroke takes the island's colour, and the cut-off cells
// move into a new block of the controller's template, listed and set up here.
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "game/boxlevel/LineCutBase.h"
// The stroke code works on the whole cell and block types.
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/NumberBlock.h"

#include <memory>
#include <vector>

namespace dm {

class LineCutter : public LineCutBase<BoxCell, NumberBlock> {
public:
    static void Describe(Reflect<LineCutter>& r);

    std::vector<Color> lineRendererColors = std::vector<Color>(6, Color::white());
    std::shared_ptr<Template> _blockTemplate;

    void Start() override;

protected:
    bool FingerGateOpen() const override;
    bool FingerUpIgnored() const override;
    void PerformCut() override;
};

}  // namespace dm
