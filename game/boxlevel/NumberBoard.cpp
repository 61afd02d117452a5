/*
 * Takes a board through one question, from setup to departure. SetupWithCarBoxes or SetupEmpty
 * sets the number and the slot heights, and leaves in _hasCarBoxes whether RideOut has links to
 * redo; the movement itself comes from CarrierRide. While a block is held, MarkSlot tests its
 * cells against the slots that SlotTransforms and SlotPositions hand out. RideOut clears the load
 * after the ride and only then starts the controller's next step. The two routines that wait here
 * can outlast the board, so each holds a Ref to it and tests that after the wait.
 */
#include "game/boxlevel/NumberBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/CarrierRide.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/LinkedBlock.h"
#include "game/boxlevel/NumberBlock.h"

#include <cmath>

namespace dm {

// The strings are the names the fields are reflected under. _carBoxes and _boardCells are not
// listed because they are filled while the level runs.
void NumberBoard::Describe(Reflect<NumberBoard>& r) {
    r.Field("_numberRenderer", &NumberBoard::_numberRenderer);
    r.Field("_numberSprites", &NumberBoard::_numberSprites);
    r.Field("_arrivalFades", &NumberBoard::_arrivalFades);
    r.Field("_boxContainer", &NumberBoard::_boxContainer);
    r.Field("_slots", &NumberBoard::_slots);
    r.Field("_slotRenderers", &NumberBoard::_slotRenderers);
    r.Field("_occupiedSprite", &NumberBoard::_occupiedSprite);
    r.Field("_wheelSpins", &NumberBoard::_wheelSpins);
    r.Field("_comeSound", &NumberBoard::_comeSound);
    r.Field("_goSound", &NumberBoard::_goSound);
    r.Field("_carBoxGroupTemplate", &NumberBoard::_carBoxGroupTemplate);
    r.Field("_carBoxTemplate", &NumberBoard::_carBoxTemplate);
}

void NumberBoard::ShowNumber(int number) {
    SpriteRenderer* renderer = _numberRenderer.Get();
    if (!renderer) return;
    if (number >= 1 && number <= static_cast<int>(_numberSprites.size())) {
        renderer->SetSprite(_numberSprites[static_cast<std::size_t>(number - 1)]);
    } else {
        // A level file asking for a number we have no sprite for shows an
        // empty board rather than a wrong number.
        Log::Errorf("NumberBoard: no number sprite for {} ({} sprites)", number, _numberSprites.size());
        renderer->SetSprite(std::shared_ptr<Sprite>());
    }
}

// Brings the slots back to the bottom row, keeping their x. SetupWithCarBoxes adds its lifts to
// the present height, so without this a board used again would keep the lifts of the question
// before.
void NumberBoard::LowerSlots() {
    for (const Ref<Transform>& slot : _slots)
        if (Transform* t = slot.Get()) t->SetLocalPosition(glm::vec3(t->localPosition().x, 0.0f, 0.0f));
}

// The positions are taken by value, so the routine owns its copy however long the caller's list
// lives.
Routine NumberBoard::SetupWithCarBoxes(int number, glm::vec2 pilePosition, std::vector<glm::vec2> boxPositions) {
    // Runs on the controller: the board may go with its scene meanwhile.
    Ref<NumberBoard> self(this);
    ShowNumber(number);

    Ref<BoxGroup> group;
    if (GameObject* copy = Instantiate(_carBoxGroupTemplate)) {
        copy->transform()->SetParent(_boxContainer.Get(), true);
        // Set after the parenting, because the pile position is meant in the container's space.
        copy->transform()->SetLocalPosition(glm::vec3(pilePosition.x, pilePosition.y + 0.05f, 0.0f));
        group = copy->GetComponent<BoxGroup>();
        // The car's boxes wear their count when the group is made to show one.
        if (group)
            group->BuildBoxes(_carBoxTemplate, boxPositions, group->countRenderer.Get() != nullptr);
        else
            Log::Error("NumberBoard: the car box group template has no BoxGroup");
    }

    co_await WaitForEndOfFrame();
    if (!self) co_return;

    // Tested again because the group may have been destroyed during the wait. Without a group the
    // list is emptied, so no slot is lifted below for boxes of an earlier question.
    if (group) {
        group->RefreshLinks();
        _carBoxes = group->boxes;
    } else {
        _carBoxes.clear();
    }

    LowerSlots();
    // Each car box standing in a slot's column lifts the slot one cell, so
    // that the slot sits on top of the column's stack.
    for (const Ref<Transform>& slotRef : _slots) {
        Transform* slot = slotRef.Get();
        if (!slot) continue;
        for (const Ref<LinkedBlock>& box : _carBoxes) {
            if (!box) continue;
            // Both heights are set to 0, so only the columns are compared. With two car boxes in
            // the slot's column and one in the next, the slot rises by two pitches. The lift
            // changes only y, so the slot stays in its column for the boxes still to come.
            const float slotX = slot->position().x;
            const float boxX = box->transform()->position().x;
            if (SameSpot(glm::vec2(slotX, 0.0f), glm::vec2(boxX, 0.0f)))
                slot->SetLocalPosition(slot->localPosition() + glm::vec3(0.0f, kGridPitch, 0.0f));
        }
    }
    // Set last: until the wait is over and the slots are lifted, hasCarBoxes() still gives the
    // earlier answer.
    _hasCarBoxes = true;
}

void NumberBoard::SetupEmpty(int number) {
    ShowNumber(number);
    LowerSlots();
    // _carBoxes is not touched here; the flag alone tells RideOut to leave the links be.
    _hasCarBoxes = false;
}

Routine NumberBoard::RideIn() {
    return CarrierRide::RideIn(Ref<Behaviour>(this), {.comeSound = _comeSound,
                                                      .fades = _arrivalFades,
                                                      .fadesPlay = CarrierRide::Fades::PlayOnArrival,
                                                      .wheels = _wheelSpins});
}

// A missing slot or cell list counts as not occupied, and one covering cell is enough.
bool NumberBoard::IsSlotOccupied(const Transform* slot, const std::vector<BoxCell*>* cells, float distance) const {
    if (!slot || !cells) return false;
    const glm::vec3 s = slot->position();
    for (const BoxCell* cell : *cells)
        if (cell && block_geometry::CoversSlot(cell->transform()->position(), s, distance)) return true;
    return false;
}

void NumberBoard::MarkSlot(int slot, const std::vector<BoxCell*>* cells, float distance) {
    // Slot and renderer are read at the same index, so it must lie in both lists: with 4 slots and
    // 3 renderers, slot 3 is logged and nothing is marked.
    if (slot < 0 || slot >= static_cast<int>(_slots.size()) || slot >= static_cast<int>(_slotRenderers.size())) {
        Log::Errorf("NumberBoard: no slot {} ({} slots, {} slot renderers)", slot, _slots.size(),
                    _slotRenderers.size());
        return;
    }
    CarrierRide::MarkSlot(_slotRenderers[static_cast<std::size_t>(slot)].Get(), _occupiedSprite,
                          IsSlotOccupied(_slots[static_cast<std::size_t>(slot)].Get(), cells, distance));
}

// Works out the car boxes' links again with the delivered block's cells among the neighbours.
// Those cells are looked up under the container, so the block must be parented there first.
void NumberBoard::RefreshCarBoxLinks() {
    _boardCells.clear();
    if (Transform* container = _boxContainer.Get())
        for (BoxCell* cell : container->gameObject()->GetComponentsInChildren<BoxCell>(false))
            _boardCells.emplace_back(cell);

    // Every car box gets this same full list, its own position included.
    std::vector<glm::vec3> positions;
    positions.reserve(_carBoxes.size() + _boardCells.size());
    for (const Ref<LinkedBlock>& box : _carBoxes)
        if (box) positions.push_back(box->transform()->position());
    for (const Ref<BoxCell>& cell : _boardCells)
        if (cell) positions.push_back(cell->transform()->position());

    for (const Ref<LinkedBlock>& box : _carBoxes)
        if (box) box->UpdateLinkMarkers(positions);
}

Routine NumberBoard::RideOut() {
    // Runs on the delivered block, not on the board.
    Ref<NumberBoard> self(this);
    // Done before the ride, so that the load leaves with its links already up to date.
    if (_hasCarBoxes) RefreshCarBoxLinks();
    co_await CarrierRide::RideOut(self, _goSound, _wheelSpins);
    if (!self) co_return;

    BoxGroup* group = nullptr;
    NumberBlock* block = nullptr;
    // The load is looked up only now, after the ride, so something destroyed on the way is not
    // held by a stale pointer.
    if (Transform* container = _boxContainer.Get()) {
        group = container->gameObject()->GetComponentInChildren<BoxGroup>(false);
        block = container->gameObject()->GetComponentInChildren<NumberBlock>(false);
    }
    // The shape has to be recorded while the block still exists, so this comes before the
    // destroying.
    if (block) block->RecordShape();
    if (group) Destroy(group->gameObject());
    // The routine runs on the block: destroying it ends the routine after this step.
    if (block) Destroy(block->gameObject());
    // Started on the board and not on the block, whose routines end with it.
    if (BoxLevelController* level = BoxLevelController::instance) StartRoutine(level->AdvanceQuestion());
}

// The returned list is overwritten by the next call, so callers must not keep the reference. Unset
// slots are left out, so an index here matches one in _slots only while all of them are set.
const std::vector<Transform*>& NumberBoard::SlotTransforms() {
    // Read every frame of a drag: refill the kept list in place, so that it
    // allocates only when the number of slots grows.
    slotTransforms_.clear();
    for (const Ref<Transform>& slot : _slots)
        if (Transform* t = slot.Get()) slotTransforms_.push_back(t);
    return slotTransforms_;
}

// Refilled in place like SlotTransforms, with the same limits on keeping the reference and on its
// indices.
const std::vector<glm::vec3>& NumberBoard::SlotPositions() {
    slotPositions_.clear();
    for (const Ref<Transform>& slot : _slots)
        if (Transform* t = slot.Get()) slotPositions_.push_back(t->position());
    return slotPositions_;
}

}  // namespace dm
