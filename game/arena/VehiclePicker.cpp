/*
 * Opens the choice screen on a car, keeps track of the current slot and sends the chosen car to an
 * arena. Awake fits the rows to the screen; Start wires the choose button and selects the opening
 * slot, which needs the slots' lock states to be final. From then on a tapped slot reports itself
 * through SetCurrentSlot, and ChooseVehicle acts on the slot recorded there. The two static loader
 * helpers are shared with the panels, whose go buttons lead to an arena without passing through
 * ChooseVehicle.
 */
#include "game/arena/VehiclePicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/arena/VehiclePanel.h"
#include "game/arena/VehicleSlot.h"
#include "game/display/ElasticDragArea.h"
#include "game/flow/MgrLevel.h"

#include <string>

namespace dm {

void VehiclePicker::Describe(Reflect<VehiclePicker>& r) {
    r.Field("chooseButton", &VehiclePicker::chooseButton);
    r.Field("slots", &VehiclePicker::slots);
    r.Field("dragAreas", &VehiclePicker::dragAreas);
    r.Field("canChoose", &VehiclePicker::canChoose);
    r.Field("selectedSprite", &VehiclePicker::selectedSprite);
}

void VehiclePicker::Awake() { FitToScreen(); }

void VehiclePicker::FitToScreen() {
    const Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("vehicle picker: there is no main camera; the slot rows keep the scene's drag settings");
        return;
    }
    // A screen whose edge lies at the limit counts as wide, float error included.
    const bool narrow = camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).x > kNarrowScreenEdge + 1e-3f;
    for (const Ref<ElasticDragArea>& area : dragAreas) {
        ElasticDragArea* a = area.Get();
        if (!a) continue;
        // The test compares the screen's left edge in world units. An edge at -10 lies right of
        // the limit and is narrow; -12 and -13 are wide.
        if (narrow) {
            // Both y bounds are 0, so the rows move sideways only, 1.5 units either way.
            a->minBounds = {-kNarrowDragBound, 0.0f};
            a->maxBounds = {kNarrowDragBound, 0.0f};
        } else {
            a->active = false;
        }
    }
    // The empty test must come before front(), which is undefined on an empty vector.
    if (!narrow || dragAreas.empty() || !dragAreas.front()) return;
    ElasticDragArea* first = dragAreas.front().Get();
    // The slide sits on the object that the area moves, which is its target if one is set and
    // otherwise the area's own object.
    Transform* moved = first->target ? first->target.Get() : first->transform();
    if (auto* slide = moved->gameObject()->GetComponent<TweenPosition>()) slide->SetEnabled(true);
}

void VehiclePicker::Start() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("select_button_whoosh", false, 1.0f, 1.0f);
    // PlayTurnSound is static, so the delayed call does not depend on this picker still being
    // there after 0.6 s.
    if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(kTurnSoundDelay, &VehiclePicker::PlayTurnSound);
    if (GameObject* button = chooseButton.Get()) {
        UIEventListener::Get(button)->onClick.Add([self = Ref<VehiclePicker>(this)](GameObject* clicked) {
            if (self) self->ChooseVehicle(clicked);
        });
    } else {
        Log::Error("vehicle picker: no choose button is set; a car is chosen only with its panel's go button");
    }
    // Belongs in Start: the scene refreshes the locks after the objects wake and before they
    // start, and both FallbackSlot and the slot's Select read them.
    MarkCurrentSlot();
}

void VehiclePicker::MarkCurrentSlot() {
    // The garage's car wins over the saved one, and is used only once.
    const bool pending = !SaveData::PendingMachineName.empty();
    // This must be a copy, because the next line clears the pending name. The clearing happens
    // even if no slot matches, so a bad name cannot come back on the next visit.
    const std::string name = pending ? SaveData::PendingMachineName : SaveData::FreedomPlayerMachineName();
    SaveData::PendingMachineName.clear();
    bool found = false;
    // A well-formed name that no slot carries passes this test without a warning and ends at the
    // fallback below.
    if (MachineCarNumber(name) != 0) {
        for (const Ref<VehicleSlot>& slot : slots) {
            VehicleSlot* s = slot.Get();
            if (s && s->CarName() == name) {
                s->SelectAsCurrent();
                found = true;
            }
        }
    } else if (!name.empty()) {
        Log::Warningf(
            "vehicle picker: the {} car '{}' is not a machine car name (machinecar_1 to machinecar_20); "
            "opening on the first earned car",
            pending ? "handed-over" : "saved", name);
    }
    if (found) return;
    if (VehicleSlot* fallback = FallbackSlot()) fallback->SelectAsCurrent();
}

// Empty references are skipped. With slot 1 locked and slot 2 earned it returns slot 2; with every
// slot locked, the first one; with no slot at all, nullptr, and then nothing is selected.
VehicleSlot* VehiclePicker::FallbackSlot() const {
    VehicleSlot* first = nullptr;
    for (const Ref<VehicleSlot>& slot : slots) {
        VehicleSlot* s = slot.Get();
        if (!s) continue;
        if (!s->locked) return s;
        if (!first) first = s;
    }
    return first;
}

void VehiclePicker::SetCurrentSlot(VehicleSlot* slot) {
    // The old slot is reset before the new one is recorded. Passing the slot that is already
    // current would deselect it, so VehicleSlot::Select checks for that before calling.
    if (VehicleSlot* previous = currentSlot.Get()) previous->Deselect();
    currentSlot = Ref<VehicleSlot>(slot);
}

void VehiclePicker::ChooseVehicle(GameObject* /*clicked*/) {
    VehicleSlot* current = currentSlot.Get();
    if (!canChoose || !current || current->locked) return;
    const int car = current->carNumber;
    if (MachineCarNumber(MachineCarName(car)) == 0) {
        Log::Errorf("vehicle picker: slot '{}' stands for car {}, which is no machine car; it cannot be chosen",
                    current->name(), car);
        return;
    }
    // A choose that the loader would refuse (it still settles after bringing
    // this screen in) is not taken: the screen would stop answering taps.
    MgrLevel* loader = App::GetMgrLevel();
    // Checked before anything changes, because nothing in this class sets canChoose back to true.
    if (!loader || loader->isLoading()) return;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("select_button_click", false, 1.0f, 1.0f);
    canChoose = false;
    // Freezes the selection for the 2 s before the load, so the car shown stays the car that was
    // saved.
    for (const Ref<VehicleSlot>& slot : slots)
        if (VehicleSlot* s = slot.Get()) s->selectable = false;
    GameObject* button = chooseButton.Get();
    if (MgrTool* tool = App::GetMgrTool(); tool && button) tool->PopLarge(button, 0.0f);
    if (VehiclePanel* panel = current->panel.Get()) panel->Cheer();
    if (button && button->transform()->childCount() > 0)
        TweenScale::Begin(button->transform()->GetChild(0)->gameObject(), 0.5f, glm::vec3(1.0f));
    // Saved before the load is requested, so the new car is in place whenever the arena comes up.
    SaveData::FreedomPlayerMachineName(MachineCarName(car));
    LoadRandomArena(kArenaLoadDelay);
}

void VehiclePicker::PlayTurnSound() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("select_button_turn", false, 1.0f, 1.0f);
}

bool VehiclePicker::LoadRandomArena(float delay) {
    MgrLevel* loader = App::GetMgrLevel();
    if (!loader) return false;
    // The upper end is excluded, so k is 1 to 5.
    const int k = Random::Range(1, 6);
    return loader->LoadScene("pkscenefreedom_" + std::to_string(k), delay, LoadMode::LoadingCacheStreamFadeInAsync);
}

void VehiclePicker::StopTouches() {
    Camera* camera = Camera::main();
    // A missing camera or event component leaves touches as they are. Nothing in this class
    // switches the component on again.
    UIEventCamera* events = camera ? camera->gameObject()->GetComponent<UIEventCamera>() : nullptr;
    if (events) events->SetEnabled(false);
}

}  // namespace dm
