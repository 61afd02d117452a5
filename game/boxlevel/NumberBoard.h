#pragma once
// NumberBoard: the cart of a box level. For every question it rides in from
// the left with the question's number and a row of slots, sometimes already
// carrying car boxes that count towards the number; while a block with the
// right number hovers where it would fit, its slots show where the block's
// cells would stand; a delivered block rides out with it to the right, after
// which the board records the block's shape, destroys the car boxes and the
// block, and hands the end of the question to the controller.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class BoxCell;
class LinkedBlock;
class Sprite;
class Transform;

class NumberBoard : public Behaviour {
public:
    static void Describe(Reflect<NumberBoard>& r);

    Ref<SpriteRenderer> _numberRenderer;
    std::vector<std::shared_ptr<Sprite>> _numberSprites;
    std::vector<Ref<TweenAlpha>> _arrivalFades;
    Ref<Transform> _boxContainer;
    std::vector<Ref<Transform>> _slots;
    std::vector<Ref<SpriteRenderer>> _slotRenderers;
    std::shared_ptr<Sprite> _occupiedSprite;
    std::vector<Ref<TweenRotation>> _wheelSpins;
    std::string _comeSound = "skateboard_come";
    std::string _goSound = "skateboard_go";
    std::shared_ptr<Template> _carBoxGroupTemplate;
    std::shared_ptr<Template> _carBoxTemplate;
    std::vector<Ref<LinkedBlock>> _carBoxes;
    std::vector<Ref<BoxCell>> _boardCells;

    Routine SetupWithCarBoxes(int number, glm::vec2 pilePosition, std::vector<glm::vec2> boxPositions);
    void SetupEmpty(int number);
    Routine RideIn();
    // Null cells count as none.
    void MarkSlot(int slot, const std::vector<BoxCell*>* cells, float distance);
    bool IsSlotOccupied(const Transform* slot, const std::vector<BoxCell*>* cells, float distance) const;
    void RefreshCarBoxLinks();
    Routine RideOut();

    // The slot transforms that are set, in order (what the blocks test against).
    const std::vector<Transform*>& SlotTransforms();
    // Their world positions, in the same kept way.
    const std::vector<glm::vec3>& SlotPositions();
    bool hasCarBoxes() const { return _hasCarBoxes; }

private:
    void ShowNumber(int number);
    void LowerSlots();
    bool _hasCarBoxes = false;
    std::vector<Transform*> slotTransforms_;
    std::vector<glm::vec3> slotPositions_;
};

}  // namespace dm
