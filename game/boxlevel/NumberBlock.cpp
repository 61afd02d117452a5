/*
 * Builds a block's cells from a template, fits the block to the level's grid and board, and later
 * takes it out of the controller's lists, records its shape or shrinks it away. BuildCells ends in
 * SetUpBlock, whose grid bounds and board the drag and the falls read afterwards, so a block is
 * set up before its first pick-up. The shape, drag and drop calls go straight to the parts, which
 * work on this block's own fields.
 */
#include "game/boxlevel/NumberBlock.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlockDrag.h"
#include "game/boxlevel/NumberBlockDrop.h"
#include "game/boxlevel/NumberBlockShape.h"
#include "game/display/TweenHelper.h"

#include <algorithm>

namespace dm {

NumberBlock::NumberBlock()
    : shape_(std::make_unique<NumberBlockShape>(*this)),
      drag_(std::make_unique<NumberBlockDrag>(*this)),
      drop_(std::make_unique<NumberBlockDrop>(*this)) {}

// Defined here, where the parts' headers are included: the class header only declares their types,
// and unique_ptr needs the full type to delete one.
NumberBlock::~NumberBlock() = default;

void NumberBlock::Describe(Reflect<NumberBlock>& r) {
    r.Field("_number", &NumberBlock::_number);
    r.Field("_numberBadge", &NumberBlock::_numberBadge);
    r.Field("_numberSign", &NumberBlock::_numberSign);
    r.Field("_signSprites", &NumberBlock::_signSprites);
    r.Field("_dustLeft", &NumberBlock::_dustLeft);
    r.Field("_dustRight", &NumberBlock::_dustRight);
}

void NumberBlock::PlaySound(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(name, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// In play

void NumberBlock::BuildCells(const std::shared_ptr<Template>& cellTemplate, const std::vector<glm::vec2>& offsets) {
    // The badge starts as high as a held block's bodies rise.
    if (SpriteRenderer* badge = _numberBadge.Get())
        badge->transform()->SetLocalPosition({0.0f, kHeldHeight, 0.0f});
    _cells.clear();
    if (cellTemplate) {
        for (const glm::vec2& offset : offsets) {
            GameObject* go = Instantiate(cellTemplate, transform());
            if (!go) continue;
            go->transform()->SetLocalPosition(Flat(offset));
            if (auto* cell = go->GetComponent<BoxCell>()) _cells.push_back(cell);
        }
    }
    SetUpBlock();
    PlaySound("fall_ground_number");
}

void NumberBlock::SetUpBlock() {
    if (BoxLevelController* ctrl = BoxLevelController::instance) {
        if (!ctrl->columnXs.empty()) {
            // BeginDrag derives the limits of a hold from these corners, and _gridMax.y is the
            // height at or below which Fall stops. With no columns the bounds keep their former
            // values.
            _gridMin = {ctrl->columnXs.front(), ctrl->lowRowYs.front()};
            _gridMax = {ctrl->columnXs.back(), ctrl->lowRowYs.back()};
        }
        _board = ctrl->numberBoard;
    }
    RefreshBlock();
    LiftBlock({});
}

void NumberBlock::Unregister() {
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl) return;
    // Matching is by identity, so the entries of other blocks stay. The cells are found through
    // _cells, which must therefore still list them when this runs.
    std::erase_if(ctrl->blocks, [this](const Ref<NumberBlock>& b) { return b.Get() == this; });
    std::erase_if(ctrl->cells, [this](const Ref<BoxCell>& c) {
        return std::find(_cells.begin(), _cells.end(), c.Get()) != _cells.end();
    });
}

void NumberBlock::RecordShape() {
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl) return;
    const int question = ctrl->questionIndex;
    // Questions count from 1 and table entries from 0: question 3 goes to entry 2. An index out of
    // range leaves the table untouched.
    if (question < 1 || question > BoxLevelController::kQuestionCount) return;
    std::vector<glm::vec2> shape;
    shape.reserve(_cells.size());
    for (BoxCell* cell : _cells) {
        glm::vec3 p = cell->transform()->localPosition();
        shape.push_back({p.x, p.y});
    }
    auto& table = SaveData::questionShapes;
    // The first question starts a new record, so that shapes from an earlier run do not linger in
    // the later entries.
    if (question == 1) table.assign(BoxLevelController::kQuestionCount, {});
    // A level entered past its first question still gets a whole table.
    if (table.size() < static_cast<std::size_t>(BoxLevelController::kQuestionCount))
        table.resize(BoxLevelController::kQuestionCount);
    table[static_cast<std::size_t>(question - 1)] = std::move(shape);
}

void NumberBlock::ShrinkAndDestroy() {
    TweenHelper::TweenScaleTo(gameObject(), 0.3f, glm::vec3(0.0f), TweenHelper::Method::EaseInOut,
                              TweenHelper::Style::Once, 0.0f);
    // The delay equals the tween's 0.3 seconds, so the object goes as its scale reaches zero;
    // change both together.
    Destroy(gameObject(), 0.3f);
}

// ---------------------------------------------------------------------------
// The parts' work

void NumberBlock::RefreshBlock() { shape_->Refresh(); }
void NumberBlock::UpdateShadows() { shape_->UpdateShadows(); }
void NumberBlock::LiftBlock(const Lift& lift) { shape_->LiftBlock(lift); }

Routine NumberBlock::PickUp() { return drag_->PickUp(); }
bool NumberBlock::PickUpPending() const { return drag_->pickUpPending(); }
void NumberBlock::ReleaseBeforePickUp() { drag_->ReleaseBeforePickUp(); }
bool NumberBlock::CanLand() { return drag_->CanLand(); }
void NumberBlock::Update() { drag_->Update(); }

Routine NumberBlock::Drop() { return drop_->Drop(); }
Routine NumberBlock::Fall() { return drop_->Fall(); }

}  // namespace dm
