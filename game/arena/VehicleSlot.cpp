/*
 * Reacts to a tap on one car's slot and keeps its frame, highlight, icon and panel in step with
 * being selected, idle or locked. The scene calls RefreshLock between Awake and Start, so that
 * Start can bind the panel's go button with the final lock state. A tap leads to Select, which has
 * the picker deselect the former slot before this slot's panel opens. The picker's opening choice
 * skips the tap and comes in through SelectAsCurrent.
 */
#include "game/arena/VehicleSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/arena/EarnCarButton.h"
#include "game/arena/VehiclePanel.h"
#include "game/arena/VehiclePicker.h"
#include "game/display/TweenHelper.h"

namespace dm {
namespace {

using Method = UITweener::Method;
using Style = UITweener::Style;

// The plain tweens of the slot: linear, once, from the value the object has now.
void PlainScale(GameObject* go, float duration, float scale) {
    TweenHelper::TweenScaleTo(go, duration, glm::vec3(scale), Method::Linear, Style::Once, 0.0f);
}
void PlainAlpha(GameObject* go, float duration, float alpha) {
    TweenHelper::TweenAlphaTo(go, duration, alpha, Method::Linear, Style::Once, 0.0f);
}
// An unset renderer becomes a null object, which is passed on to the tween helper.
GameObject* ObjectOf(const Ref<SpriteRenderer>& r) { return r ? r->gameObject() : nullptr; }

}  // namespace

void VehicleSlot::Describe(Reflect<VehicleSlot>& r) {
    r.Field("carNumber", &VehicleSlot::carNumber);
    r.Field("picker", &VehicleSlot::picker);
    r.Field("frameRenderer", &VehicleSlot::frameRenderer);
    r.Field("highlight", &VehicleSlot::highlight);
    r.Field("iconRenderer", &VehicleSlot::iconRenderer);
    r.Field("lockRenderer", &VehicleSlot::lockRenderer);
    r.Field("selectable", &VehicleSlot::selectable);
    r.Field("locked", &VehicleSlot::locked);
    r.Field("panel", &VehicleSlot::panel);
}

std::string VehicleSlot::CarName() const { return MachineCarName(carNumber); }

void VehicleSlot::Awake() {
    if (VehiclePicker* p = picker.Get())
        chooseButton_ = p->chooseButton;
    else
        Log::Errorf("vehicle slot '{}' (car {}): no picker is set; it cannot be chosen", name(), carNumber);
    // The idle picture has to be taken in Awake: the picker's Start may select this slot before
    // the slot's own Start runs, and Select replaces the picture.
    if (SpriteRenderer* frame = frameRenderer.Get()) defaultSprite_ = frame->sprite();
    if (!panel)
        Log::Errorf("vehicle slot '{}' (car {}): no panel is set; selecting it shows nothing", name(), carNumber);
}

void VehicleSlot::Start() {
    UIEventListener::Get(gameObject())->onClick.Add([self = Ref<VehicleSlot>(this)](GameObject* clicked) {
        if (self) self->HandleClick(clicked);
    });
    // The go button keeps the lock state passed here, so locked must be final by now.
    if (VehiclePanel* p = panel.Get()) p->BindGoButton(locked, carNumber);
}

void VehicleSlot::HandleClick(GameObject* /*clicked*/) {
    // Select clears this flag and Deselect sets it again, so a second tap on the selected slot
    // does nothing. The picker also clears it once a car is chosen.
    if (!selectable) return;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("vehicle_select", 1.0f, 1.0f);
    Select();
}

void VehicleSlot::Select() {
    VehiclePicker* p = picker.Get();
    selectable = false;
    PlainScale(gameObject(), 0.1f, kSelectedScale);
    if (locked) {
        // A locked car cannot be chosen, so the choose button shrinks away.
        TweenHelper::TweenScaleTo(chooseButton_.Get(), 0.3f, glm::vec3(0.0f), Method::EaseIn, Style::Once, 0.0f);
    } else {
        PlainAlpha(highlight.Get(), 0.1f, 1.0f);
        // Read before SetCurrentSlot replaces it below. The button grows back only when the former
        // slot was locked; going from one earned car to another leaves it at full size.
        VehicleSlot* previous = p ? p->currentSlot.Get() : nullptr;
        if (previous && previous->locked)
            TweenHelper::TweenScaleTo(chooseButton_.Get(), 0.3f, glm::vec3(1.0f), Method::EaseOut, Style::Once, 0.0f);
    }
    // When SelectAsCurrent has already recorded this slot the call is skipped, since it would
    // deselect the slot being selected.
    if (p && p->currentSlot.Get() != this) p->SetCurrentSlot(this);
    if (VehiclePanel* pn = panel.Get()) pn->Show();
    if (SpriteRenderer* frame = frameRenderer.Get(); frame && p && p->selectedSprite)
        frame->SetSprite(p->selectedSprite);
    PlainAlpha(ObjectOf(iconRenderer), 0.2f, 1.0f);
}

void VehicleSlot::Deselect() {
    selectable = true;
    PlainScale(gameObject(), 0.1f, 1.0f);
    // Select raises the highlight for an earned car only, so a locked slot has nothing to lower.
    if (!locked) PlainAlpha(highlight.Get(), 0.1f, 0.0f);
    if (VehiclePanel* pn = panel.Get()) pn->Hide();
    if (SpriteRenderer* frame = frameRenderer.Get(); frame && defaultSprite_) frame->SetSprite(defaultSprite_);
    PlainAlpha(ObjectOf(iconRenderer), 0.2f, kIdleIconAlpha);
}

void VehicleSlot::SelectAsCurrent() {
    // Records the slot without deselecting a former one, which suits the opening of the screen,
    // when none is selected yet.
    if (VehiclePicker* p = picker.Get()) p->currentSlot = Ref<VehicleSlot>(this);
    Select();
}

void VehicleSlot::RefreshLock() {
    // A saved value of 0 means locked; 1 or more means earned.
    locked = SaveData::GetMachineLock(carNumber) < 1;
    if (SpriteRenderer* lock = lockRenderer.Get()) lock->SetColor(Color(1.0f, 1.0f, 1.0f, locked ? 1.0f : 0.0f));
    const float shade = locked ? 0.5f : 1.0f;
    if (SpriteRenderer* icon = iconRenderer.Get()) icon->SetColor(Color(shade, shade, shade, kIdleIconAlpha));
    VehiclePanel* pn = panel.Get();
    if (!pn) return;
    // The panel keeps its own copy, which its Show and Hide read, so both must change together.
    pn->locked = locked;
    // A locked panel needs no tint here, because Show greys it each time it opens.
    if (locked) return;
    pn->TintUnlocked();
    if (EarnCarButton* earn = pn->earnCarButton.Get()) earn->Hide();
}

}  // namespace dm
