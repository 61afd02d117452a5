#pragma once
// VehicleSlot: one machine car's slot on the vehicle choice screen
// ("selectmachine"). It shows the car's picture, a lock mark while the car
// is not yet earned and a frame that changes while the slot is selected. A
// tap selects it: it grows a little, its frame changes and its own panel
// comes up with the host dinosaur; the picker's previous slot is deselected.
// While a locked car is selected the picker's choose button shrinks away;
// when the selection moves from a locked car to an earned one it grows back.
//
// RefreshLock reads "MachineLock<carNumber>" (below 1: locked). The scene's
// controller runs it once the scene has loaded, before the slots start: the
// go button of the panel is bound at start with the lock state of then.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

#include <memory>
#include <string>

namespace dm {

class GameObject;
class Sprite;
class SpriteRenderer;
class VehiclePanel;
class VehiclePicker;

class VehicleSlot : public Behaviour {
public:
    static void Describe(Reflect<VehicleSlot>& r);

    static constexpr float kSelectedScale = 1.1f;
    static constexpr float kIdleIconAlpha = 0.8f;

    int carNumber = 0;
    Ref<VehiclePicker> picker;
    Ref<SpriteRenderer> frameRenderer;
    Ref<GameObject> highlight;
    Ref<SpriteRenderer> iconRenderer;
    Ref<SpriteRenderer> lockRenderer;
    // True while the slot is not the selected one; a tap acts only then.
    bool selectable = true;
    bool locked = false;
    Ref<VehiclePanel> panel;

    // "machinecar_<carNumber>".
    std::string CarName() const;

    // Made the picker's current slot directly (the one that was current is
    // not deselected), then selected without the click sound.
    void SelectAsCurrent();
    void Deselect();
    void RefreshLock();

    void Awake() override;
    void Start() override;

private:
    void HandleClick(GameObject* clicked);
    void Select();

    std::shared_ptr<Sprite> defaultSprite_;
    Ref<GameObject> chooseButton_;
};

}  // namespace dm
