/*
 * Turns rounds won into parts, and a full bar into an earned car. Start picks the car to serve
 * from the saved locks and loads its part count; carNumber stays 0 when there is no car to serve,
 * and the counting and opening code tests for that. A flight ends in AddPart, which raises the
 * count, saves it and sets isFull once the target is met. The caller then runs the drop, after
 * which canOpenBox lets the next press in OnGUI start the opening. The routines hold a Ref and
 * look the reward up again after their waits, as it may be gone by then.
 */
#include "game/arena/SparePartReward.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/display/TweenHelper.h"
#include "game/display/UIHook.h"
#include "game/flow/LoadWhenFree.h"

#include <algorithm>
#include <cstdint>

namespace dm {
namespace {

using Method = TweenHelper::Method;
using Style = TweenHelper::Style;

constexpr const char* kPickerScene = "selectmachine";
// The flight's marks, in seconds from its start.
constexpr double kPartShows = 1.3;
constexpr double kPartLeaves = 2.3;
// The 0.5 s between leaving and arriving equals the length of the two tweens that FlightSteps
// starts at kPartLeaves. Change them together, or the part is counted before or after it reaches
// the bar.
constexpr double kPartArrives = 2.8;
// Serves both as the length of the fade and as the wait before the part is switched off, so the
// part does not vanish half faded.
constexpr float kPartFades = 0.2f;

void Play(const char* name, bool loop) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, loop, 1.0f, 1.0f);
}

// The sprite renderers of `go` and of its descendants that are active in
// themselves, depth first.
void CollectSprites(GameObject* go, std::vector<Ref<SpriteRenderer>>& out) {
    // The root is taken whatever its own active state, so a part that is still switched off can be
    // collected. An inactive child is skipped together with everything below it.
    for (SpriteRenderer* r : go->GetComponents<SpriteRenderer>()) out.emplace_back(r);
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->activeSelf()) CollectSprites(child->gameObject(), out);
}

// A null entry and an index outside the list both come back as nullptr, so a scene list that is
// too short costs a warning in Start rather than a crash.
template <typename T>
T* Entry(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace

// partTargets is left out because it is a fixed table, and the count, target and flags because
// Start and the routines work them out.
void SparePartReward::Describe(Reflect<SparePartReward>& r) {
    r.Field("barAnchor", &SparePartReward::barAnchor);
    r.Field("carIcon", &SparePartReward::carIcon);
    r.Field("carSprites", &SparePartReward::carSprites);
    r.Field("barFill", &SparePartReward::barFill);
    r.Field("barGlow", &SparePartReward::barGlow);
    r.Field("partObjects", &SparePartReward::partObjects);
    r.Field("giftBox", &SparePartReward::giftBox);
    r.Field("giftBoxAnimation", &SparePartReward::giftBoxAnimation);
    r.Field("openEffect", &SparePartReward::openEffect);
    r.Field("carReveals", &SparePartReward::carReveals);
    r.Method("ShiftBarLeft", &SparePartReward::ShiftBarLeft);
}

void SparePartReward::Start() {
    // 3.6 units left of the screen's right edge, at height 6.7, through the
    // main camera; the bar lives under that camera, so it stays there.
    if (Transform* anchor = barAnchor.Get()) {
        if (Camera* cam = Camera::main()) {
            const glm::vec3 edge =
                cam->ScreenToWorldPoint(glm::vec3(static_cast<float>(Input::screenWidth()), 0.0f, 10.0f));
            anchor->SetPosition(glm::vec3(edge.x - 3.6f, 6.7f, 0.0f));
        } else {
            Log::Warning("SparePartReward: no main camera; the bar stays where the scene put it");
        }
    }
    // The callback keeps a Ref instead of the bare pointer, so it does nothing once the reward is
    // gone.
    const Ref<SparePartReward> self(this);
    UIHook::HookScreen(gameObject(), [self] {
        if (SparePartReward* reward = self.Get()) reward->ShiftBarLeft();
    }, true);

    // Once the last car is earned there is nothing left to serve.
    if (SaveData::GetMachineLock(kLastCar) >= 1) {
        gameObject()->SetActive(false);
        // Leaving here keeps carNumber at 0, the value by which AddPart, FlightSteps and FallSteps
        // know that the reward is hidden.
        return;
    }
    // Car 20 is known to be unearned here, so the search stops at 20 at the latest and i stays
    // within 0 to 4. With cars 16 and 17 earned it stops at car 18, which gives i = 2 and a target
    // of 20 parts.
    int car = kFirstCar;
    while (car < kLastCar && SaveData::GetMachineLock(car) >= 1) ++car;
    const int i = car - kFirstCar;

    if (SpriteRenderer* icon = carIcon.Get()) {
        if (i < static_cast<int>(carSprites.size()) && carSprites[static_cast<std::size_t>(i)])
            icon->SetSprite(carSprites[static_cast<std::size_t>(i)]);
        else
            Log::Warningf("SparePartReward: no car picture for machinecar_{}", car);
    }
    carNumber = car;
    partCount = SaveData::GetMachinePartNumber(carNumber);
    partTarget = partTargets[static_cast<std::size_t>(i)];
    // Needs partCount and partTarget, so it follows them. A saved count of 10 for car 16 makes the
    // bar full and pulsing from the start, and a gift box is due without another win.
    RefreshBar();

    partObject = Ref<GameObject>(Entry(partObjects, i));
    partSprites.clear();
    if (GameObject* part = partObject.Get()) {
        CollectSprites(part, partSprites);
        // The sprites start transparent so that the first flight can fade them in; later flights
        // find them faded out by the one before.
        for (const Ref<SpriteRenderer>& r : partSprites) r->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    } else {
        Log::Warningf("SparePartReward: no spare part object for machinecar_{}; parts are counted unseen", car);
    }
    carReveal = Ref<GameObject>(Entry(carReveals, i));
    if (!carReveal) Log::Warningf("SparePartReward: nothing to reveal for machinecar_{}", car);
}

float SparePartReward::FillFraction() const {
    // The target is 0 until Start has chosen a car, and this keeps the division from running on
    // it. Otherwise 5 parts of 20 give 0.25, and a stored count outside the range is held to 0 or
    // 1.
    if (partTarget <= 0) return 0.0f;
    return std::clamp(static_cast<float>(partCount) / static_cast<float>(partTarget), 0.0f, 1.0f);
}

void SparePartReward::ApplyFill() {
    if (Transform* fill = barFill.Get()) fill->SetLocalScale(glm::vec3(FillFraction(), 1.0f, 1.0f));
}

void SparePartReward::PulseGlow() {
    if (TweenAlpha* glow = barGlow.Get()) {
        // Rewinds first, so that the pulse starts from the beginning even if a flash for an
        // earlier part is still running.
        glow->ResetToBeginning();
        glow->method = Method::EaseInOut;
        glow->style = Style::PingPong;
        glow->PlayForward();
    }
}

// Sets the state outright from the count, whereas AddPart goes on from the present state and
// leaves a running pulse alone.
void SparePartReward::RefreshBar() {
    ApplyFill();
    if (partCount < partTarget) {
        isFull = false;
        return;
    }
    isFull = true;
    PulseGlow();
}

void SparePartReward::AddPart() {
    if (carNumber == 0) return;  // hidden: nothing is counted
    // Widened so that a stored INT_MAX cannot overflow.
    const std::int64_t next = static_cast<std::int64_t>(partCount) + 1;
    // With a target of 10, a count of 9 becomes 10 and a count of 10 stays 10, because 11 is cut
    // back. A negative stored count such as -5 becomes 0.
    partCount = static_cast<int>(std::clamp<std::int64_t>(next, 0, partTarget));
    SaveData::SetMachinePartNumber(carNumber, partCount);
    if (SpriteRenderer* icon = carIcon.Get())
        if (MgrTool* tool = App::GetMgrTool()) tool->PulseScale(icon->gameObject(), 0.1f, 1.4f);
    ApplyFill();
    if (isFull) return;  // already pulsing: not restarted
    if (partCount < partTarget) {
        // Below the target the glow keeps the method and style it was set up with, since PulseGlow
        // changes them only when the bar is full.
        if (TweenAlpha* glow = barGlow.Get()) {
            glow->ResetToBeginning();
            glow->PlayForward();
        }
        return;
    }
    isFull = true;
    PulseGlow();
}

void SparePartReward::ShiftBarLeft() {
    if (Transform* anchor = barAnchor.Get()) anchor->SetLocalPosition(anchor->localPosition() - glm::vec3(1, 0, 0));
}

void SparePartReward::FadePart(float alpha) {
    for (const Ref<SpriteRenderer>& r : partSprites)
        if (SpriteRenderer* sprite = r.Get())
            TweenHelper::TweenAlphaTo(sprite->gameObject(), kPartFades, alpha, Method::EaseInOut, Style::Once, 0.0f);
}

// The three routines are static and take a Ref by value, so the running routine owns its handle.
// The arena runs two of them on its own object, where they can outlive the reward.
Routine SparePartReward::CollectPart() { return FlightSteps(Ref<SparePartReward>(this)); }
Routine SparePartReward::DropGiftBox() { return FallSteps(Ref<SparePartReward>(this)); }
Routine SparePartReward::OpenGiftBox() { return OpenSteps(Ref<SparePartReward>(this)); }

Routine SparePartReward::FlightSteps(Ref<SparePartReward> self) {
    const double start = Time::timeAsDouble();
    // The marks count from one common start, not from the previous step, so a late frame at one
    // mark does not push the later ones back.
    co_await WaitUntilMark(start, kPartShows);
    Play("spare_parts_collect", false);
    SparePartReward* r = self.Get();
    if (!r || r->carNumber == 0) co_return;  // hidden: only the sound

    if (GameObject* part = r->partObject.Get()) {
        part->SetActive(true);
        r->FadePart(1.0f);
        // The part appears at three times its size and shrinks to normal in 0.2 s, the same time
        // in which it fades in.
        part->transform()->SetLocalPosition(glm::vec3(0.0f, 3.0f, 0.0f));
        part->transform()->SetLocalScale(glm::vec3(3.0f));
        TweenHelper::TweenScaleTo(part, 0.2f, glm::vec3(1.0f), Method::EaseInOut, Style::Once, 0.0f);
    }
    co_await WaitUntilMark(start, kPartLeaves);
    if (!(r = self.Get())) co_return;
    if (GameObject* part = r->partObject.Get()) {
        // This is the bar's local position, so the part lands on the bar when both have the same
        // parent space. Without a bar the part stays where it is and only shrinks.
        const glm::vec3 to = r->barAnchor ? r->barAnchor->localPosition() : part->transform()->localPosition();
        TweenHelper::TweenPositionTo(part, 0.5f, to, Method::EaseIn, Style::Once, 0.0f);
        TweenHelper::TweenScaleTo(part, 0.5f, glm::vec3(0.3f), Method::EaseIn, Style::Once, 0.0f);
    }
    co_await WaitUntilMark(start, kPartArrives);
    if (!(r = self.Get())) co_return;
    // Counted on arrival and before the fade, so an interruption during the fade does not lose the
    // part. A flight that is stopped before this mark adds nothing.
    r->AddPart();
    r->FadePart(0.0f);
    co_await WaitForSeconds(kPartFades);
    if (!(r = self.Get())) co_return;
    if (GameObject* part = r->partObject.Get()) part->SetActive(false);
}

Routine SparePartReward::FallSteps(Ref<SparePartReward> self) {
    SparePartReward* r = self.Get();
    if (!r) co_return;
    if (r->carNumber == 0 || !r->gameObject()->activeInHierarchy()) {
        // Nothing could take the tap: leave the usual way rather than wait for ever.
        Log::Warning("SparePartReward: no gift box to drop (the reward is hidden); leaving for selectmachine");
        co_await LoadWhenFree(kPickerScene);
        co_return;
    }
    // Neither the drop nor the opening checks isFull, so the caller must. The tap is let in only
    // after the fall has finished; a press during the fall does nothing.
    co_await GiftBox::Fall(r->Gift());
    if ((r = self.Get())) r->canOpenBox = true;
}

void SparePartReward::OnGUI() {
    // The overlay runs more than once a frame: the flag goes first, so the
    // box opens once.
    if (!canOpenBox) return;
    if (!Input::anyPressDown()) return;
    canOpenBox = false;
    // Runs on the reward's own object, which therefore has to stay active until the opening has
    // asked for the next scene.
    StartRoutine(OpenGiftBox());
}

Routine SparePartReward::OpenSteps(Ref<SparePartReward> self) {
    SparePartReward* r = self.Get();
    if (!r) co_return;
    // The car is recorded before the animation, so leaving halfway does not cost the player the
    // car. The next Start reads this lock and moves on to the next unearned car.
    if (r->carNumber != 0) SaveData::SetMachineLock(r->carNumber, 1);
    co_await GiftBox::Open(r->Gift());
    if (!self) co_return;
    co_await LoadWhenFree(kPickerScene, GiftBox::kLeaveDelay);
}

GiftBox SparePartReward::Gift() const { return {giftBox, giftBoxAnimation, openEffect, carReveal}; }

}  // namespace dm
