#pragma once
// VehiclePicker: runs the vehicle choice of the scene "selectmachine", where
// the player picks the machine car that drives in the free arena. It opens
// on the car that the garage handed over (SaveData::PendingMachineName,
// cleared at once) or else on the saved arena car; a name that names no
// slot (empty, malformed, or a car the screen lacks) opens on the first
// earned car instead, so that a car is always selected and the choose
// button always has something to choose. The choose button stores the
// current car as "FreedomPlayerMachineName" and loads a random arena
// "pkscenefreedom_<1..5>" after 2 s.
//
// When it wakes it fits the slot rows to the screen: on a screen narrower
// than 24 units (at the camera's depth 10) the rows may be dragged sideways
// by 1.5 units and the first drag area plays its slide; on a wider one they
// stand still.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

#include <memory>
#include <vector>

namespace dm {

class ElasticDragArea;
class GameObject;
class Sprite;
class VehicleSlot;

class VehiclePicker : public Behaviour {
public:
    static void Describe(Reflect<VehiclePicker>& r);

    static constexpr float kNarrowScreenEdge = -12.0f;
    static constexpr float kNarrowDragBound = 1.5f;
    static constexpr float kArenaLoadDelay = 2.0f;
    static constexpr float kTurnSoundDelay = 0.6f;

    Ref<GameObject> chooseButton;
    std::vector<Ref<VehicleSlot>> slots;
    std::vector<Ref<ElasticDragArea>> dragAreas;
    Ref<VehicleSlot> currentSlot;
    // False once a car has been chosen; the choose button then does nothing.
    bool canChoose = true;
    std::shared_ptr<Sprite> selectedSprite;

    // Deselects the current slot, if any, then makes `slot` current.
    void SetCurrentSlot(VehicleSlot* slot);
    void ChooseVehicle(GameObject* clicked);
    static void PlayTurnSound();

    // Asks the scene loader for "pkscenefreedom_<k>", k uniform from 1 to 5,
    // after `delay` seconds (LoadingCacheStreamFadeInAsync); false when the
    // loader is missing or refused it.
    static bool LoadRandomArena(float delay);
    // Touches through the main camera stop reaching the screen's objects
    // (the scene is about to change; the next one brings its own camera).
    static void StopTouches();

    void Awake() override;
    void Start() override;

private:
    void FitToScreen();
    void MarkCurrentSlot();
    // The slot to open on when no name matched: the first earned car, else the first slot.
    VehicleSlot* FallbackSlot() const;
};

}  // namespace dm
