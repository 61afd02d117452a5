/*
 * Moves a carrier in and out with routines that start a tween and then count time beside it.
 * Sounds, wheels and fades follow fixed waits, not the tween's end, so these waits and
 * kRideMoveTime must change together. The carrier is tested again after each wait, because it can
 * be destroyed while the routine sleeps.
 */
#include "game/boxlevel/CarrierRide.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"

#include <glm/glm.hpp>

#include <utility>

namespace dm {

namespace {

void Cue(const std::vector<Ref<TweenAlpha>>& fades, bool playForward) {
    for (const Ref<TweenAlpha>& fade : fades) {
        TweenAlpha* tw = fade.Get();
        if (!tw) continue;
        if (playForward)
            tw->PlayForward();
        else
            tw->ResetToBeginning();
    }
}

}  // namespace

void CarrierRide::PlayTracked(const std::string& name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, false, 1.0f, 1.0f);
}

// Sprites are compared by pointer, so only the very sprite passed as occupied is taken off; a null
// one never matches.
void CarrierRide::MarkSlot(SpriteRenderer* marker, const std::shared_ptr<Sprite>& occupied, bool covered) {
    if (!marker) return;
    const std::shared_ptr<Sprite> current = marker->sprite();
    if (covered && !current)
        marker->SetSprite(occupied);
    else if (!covered && current && current == occupied)
        marker->SetSprite(std::shared_ptr<Sprite>());
}

void CarrierRide::SetWheelsTurning(const std::vector<Ref<TweenRotation>>& wheels, bool on) {
    for (const Ref<TweenRotation>& spin : wheels)
        if (TweenRotation* tw = spin.Get()) tw->SetEnabled(on);
}

// The steps come by value so that the coroutine frame owns them across the waits.
Routine CarrierRide::RideIn(Ref<Behaviour> carrier, RideInSteps steps) {
    if (!carrier) co_return;
    const bool playWhileRiding = steps.fadesPlay == Fades::PlayWhileRiding;
    PlayTracked(steps.comeSound);
    Transform* board = carrier->transform();
    board->SetPosition(glm::vec3(kRideInStartX, board->position().y, 0.0f));
    Tweens::MoveX(board, 0.0f, kRideMoveTime).SetEase(Ease::InOutQuad);
    SetWheelsTurning(steps.wheels, true);
    Cue(steps.fades, playWhileRiding);

    co_await WaitForSeconds(1.2f);
    if (!carrier) co_return;
    PlayTracked("aperture_appear");

    // 1.2 s and 0.3 s add up to the 1.5 s of the move.
    co_await WaitForSeconds(0.3f);
    if (!carrier) co_return;
    SetWheelsTurning(steps.wheels, false);
    // The reverse of the first cue: PlayOnArrival reset the fades at departure and plays them now,
    // PlayWhileRiding the other way round.
    Cue(steps.fades, !playWhileRiding);
}

Routine CarrierRide::RideOut(Ref<Behaviour> carrier, std::string goSound, std::vector<Ref<TweenRotation>> wheels) {
    co_await WaitForSeconds(0.5f);
    if (!carrier) co_return;
    PlayTracked(goSound);
    Tweens::MoveX(carrier->transform(), kRideOutX, kRideMoveTime).SetEase(Ease::InOutQuad);
    SetWheelsTurning(wheels, true);

    // The routine ends 0.3 s before the move does, so its end does not mean the carrier has
    // arrived.
    co_await WaitForSeconds(1.2f);
    if (!carrier) co_return;
    // The wheels stop while the carrier glides its last 0.3 s.
    SetWheelsTurning(wheels, false);
}

}  // namespace dm
