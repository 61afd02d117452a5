/*
 * Shows one slot's car with its greeting, tint and dialog bubble, and starts the trip to an arena
 * when the go button is clicked. The slot sets locked and binds the button before the panel is
 * used; Show and Hide then follow the selection. Show starts timed calls by method name, which
 * Hide and Cheer cancel by the same names. The tint works on an active go button only, so Show
 * switches the button on first and colours it afterwards.
 */
#include "game/arena/VehiclePanel.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/arena/EarnCarButton.h"
#include "game/arena/VehiclePicker.h"
#include "game/display/TweenHelper.h"

#include <string>

namespace dm {

void VehiclePanel::Describe(Reflect<VehiclePanel>& r) {
    r.Field("locked", &VehiclePanel::locked);
    r.Field("goButton", &VehiclePanel::goButton);
    r.Field("tintedSkeleton", &VehiclePanel::tintedSkeleton);
    r.Field("extraTintedSkeleton", &VehiclePanel::extraTintedSkeleton);
    r.Field("dinosaur", &VehiclePanel::dinosaur);
    r.Field("earnCarButton", &VehiclePanel::earnCarButton);
    // These names must match the strings given to Invoke, InvokeRepeating and CancelInvoke below.
    r.Method("DialogBoxShow", &VehiclePanel::DialogBoxShow);
    r.Method("DinosaurOtherIdle", &VehiclePanel::DinosaurOtherIdle);
}

void VehiclePanel::Show() {
    GameObject* button = goButton.Get();
    if (!button) {
        Log::Errorf("vehicle panel '{}': no go button is set; there is nothing to show", name());
        return;
    }
    // Has to come before the tint, because Tint returns early while the button is inactive.
    button->SetActive(true);
    if (locked) {
        TintLocked();
        Invoke("DialogBoxShow", kDialogDelay);
    } else {
        TintUnlocked();
    }
    button->transform()->SetLocalScale(glm::vec3(0.5f));
    TweenHelper::TweenScaleTo(button, 0.4f, glm::vec3(kShownScale), UITweener::Method::EaseInOut,
                              UITweener::Style::Once, 0.0f);
    PlayThenIdle("5_kaixin");
    // The first variation comes 4 s after the greeting starts, then one every 4 s until Hide or
    // Cheer cancels them.
    InvokeRepeating("DinosaurOtherIdle", kIdleVariationPeriod, kIdleVariationPeriod);
}

void VehiclePanel::Hide() {
    CancelInvoke("DinosaurOtherIdle");
    // The bubble may still be waiting for its 0.3 s delay, so the pending call is cancelled as
    // well; otherwise it would open over a panel already hidden.
    if (locked) {
        if (EarnCarButton* earn = earnCarButton.Get()) {
            earn->Hide();
            CancelInvoke("DialogBoxShow");
        }
    }
    if (GameObject* button = goButton.Get()) button->SetActive(false);
}

void VehiclePanel::BindGoButton(bool carLocked, int carNumber) {
    GameObject* button = goButton.Get();
    if (!button) return;
    // The lock state and the number are copied into the handler. Changing locked later does not
    // alter what this click does.
    UIEventListener::Get(button)->onClick.Add([self = Ref<VehiclePanel>(this), carLocked, carNumber](GameObject*) {
        if (self) self->Go(carLocked, carNumber);
    });
}

void VehiclePanel::Go(bool carLocked, int carNumber) {
    // Turns the number into a name and back as a range check: a number outside 1 to 20 gives 0 and
    // is neither saved nor loaded.
    if (MachineCarNumber(MachineCarName(carNumber)) == 0) {
        Log::Errorf("vehicle panel '{}': its go button stands for car {}, which is no machine car", name(), carNumber);
        return;
    }
    // A locked car 16 goes to the arena after 1 s and is not saved; an earned car 16 is saved and
    // the arena loads after 2 s.
    if (carLocked && carNumber >= kFirstArenaCar) {
        // To the arena to earn the car; the saved car stays. Touches stop only
        // when the load is under way, so a refused tap leaves the screen working.
        if (VehiclePicker::LoadRandomArena(1.0f)) VehiclePicker::StopTouches();
    } else {
        SaveData::FreedomPlayerMachineName(MachineCarName(carNumber));
        VehiclePicker::LoadRandomArena(VehiclePicker::kArenaLoadDelay);
    }
    if (MgrTool* tool = App::GetMgrTool()) tool->PopLarge(goButton.Get(), 0.0f);
}

void VehiclePanel::Cheer() {
    if (MgrAudio* audio = App::GetMgrAudio())
        audio->PlaySound("player_happy" + std::to_string(Random::Range(1, 4)), 1.0f, 1.0f);
    // Without this the next idle variation could cut the victory animation short.
    CancelInvoke("DinosaurOtherIdle");
    PlayThenIdle("7_shengli");
}

// The upper end of Range is excluded, so it yields 2 or 3 with equal chance.
void VehiclePanel::DinosaurOtherIdle() { PlayThenIdle(Random::Range(2, 4) == 2 ? "3_idle2" : "3_idle3"); }

void VehiclePanel::DialogBoxShow() {
    if (EarnCarButton* earn = earnCarButton.Get()) earn->DialogBoxShow();
}

void VehiclePanel::TintUnlocked() { Tint(Color(1.0f, 1.0f, 1.0f, 1.0f)); }
void VehiclePanel::TintLocked() { Tint(Color(0.5f, 0.5f, 0.5f, 1.0f)); }

void VehiclePanel::Tint(const Color& colour) {
    GameObject* button = goButton.Get();
    if (!button || !button->activeSelf()) return;
    if (SkeletonAnimation* s = tintedSkeleton.Get()) s->SetColor(colour);
    if (SkeletonAnimation* s = dinosaur.Get()) s->SetColor(colour);
    // Emptied first, or the list would grow with each tint.
    goButtonSprites.clear();
    for (SpriteRenderer* sprite : button->GetComponentsInChildren<SpriteRenderer>()) {
        goButtonSprites.emplace_back(sprite);
        sprite->SetColor(colour);
    }
    if (SkeletonAnimation* s = extraTintedSkeleton.Get()) s->SetColor(colour);
}

void VehiclePanel::PlayThenIdle(const char* first) {
    SkeletonAnimation* s = dinosaur.Get();
    if (!s) return;
    // Setting replaces whatever plays on track 0, and adding queues the idle behind it, so a new
    // call takes over at once and still ends in the idle loop.
    s->SetAnimation(0, first, false);
    s->AddAnimation(0, "3_idle", true, 0.0f);
}

}  // namespace dm
