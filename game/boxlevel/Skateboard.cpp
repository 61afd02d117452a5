#include "game/boxlevel/Skateboard.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "game/boxlevel/CarrierRide.h"

#include <cmath>
#include <string>

namespace dm {

using namespace ride;

void Skateboard::Describe(Reflect<Skateboard>& r) {
    r.Field("fadeTweens", &Skateboard::fadeTweens);
    r.Field("carrier", &Skateboard::carrier);
    r.Field("slots", &Skateboard::slots);
    r.Field("slotMarkers", &Skateboard::slotMarkers);
    r.Field("occupiedSprite", &Skateboard::occupiedSprite);
    r.Field("spinTweens", &Skateboard::spinTweens);
}

void Skateboard::Start() { StartRoutine(RideIn()); }

void Skateboard::SetSpinning(bool on) {
    for (const Ref<TweenRotation>& spin : spinTweens)
        if (TweenRotation* tw = spin.Get()) tw->SetEnabled(on);
}

Routine Skateboard::RideIn() {
    Ref<Skateboard> self(this);
    PlayTracked("skateboard_come");
    Transform* board = transform();
    board->SetPosition(glm::vec3(kRideInStartX, board->position().y, 0.0f));
    Tweens::MoveX(board, 0.0f, kRideMoveTime).SetEase(Ease::InOutQuad);
    SetSpinning(true);
    for (const Ref<TweenAlpha>& fade : fadeTweens)
        if (TweenAlpha* tw = fade.Get()) tw->PlayForward();

    co_await WaitForSeconds(1.2f);
    if (!self) co_return;
    PlayTracked("aperture_appear");

    co_await WaitForSeconds(0.3f);
    if (!self) co_return;
    SetSpinning(false);
    for (const Ref<TweenAlpha>& fade : fadeTweens)
        if (TweenAlpha* tw = fade.Get()) tw->ResetToBeginning();
}

Routine Skateboard::RideOut() {
    // Runs on the delivered piece, not on the board.
    Ref<Skateboard> self(this);
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    PlayTracked("skateboard_go");
    Tweens::MoveX(transform(), kRideOutX, kRideMoveTime).SetEase(Ease::InOutQuad);
    SetSpinning(true);

    co_await WaitForSeconds(1.2f);
    if (!self) co_return;
    // The wheels stop while the board glides its last 0.3 s.
    SetSpinning(false);
}

bool Skateboard::IsSlotCovered(const Transform* slot, const std::vector<Transform*>& cells, float distance) const {
    if (!slot) return false;
    const glm::vec3 s = slot->position();
    for (const Transform* cell : cells) {
        if (!cell) continue;
        const glm::vec3 c = cell->position();
        // No lower bound: a cell below the slot in its column covers it too.
        if (c.y - s.y <= distance && std::abs(c.x - s.x) <= kSlotHalfWidth) return true;
    }
    return false;
}

void Skateboard::MarkSlot(int slot, const std::vector<Transform*>* cells, float distance) {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || slot >= static_cast<int>(slotMarkers.size())) {
        Log::Errorf("Skateboard: no slot {} ({} slots, {} markers)", slot, slots.size(), slotMarkers.size());
        return;
    }
    SpriteRenderer* marker = slotMarkers[static_cast<std::size_t>(slot)].Get();
    if (!marker) return;
    static const std::vector<Transform*> kNoCells;
    const bool covered = IsSlotCovered(slots[static_cast<std::size_t>(slot)].Get(), cells ? *cells : kNoCells, distance);
    const std::shared_ptr<Sprite> current = marker->sprite();
    if (covered && !current) {
        marker->SetSprite(occupiedSprite);
    } else if (!covered && current && current == occupiedSprite) {
        marker->SetSprite(std::shared_ptr<Sprite>());
    }
}

}  // namespace dm
