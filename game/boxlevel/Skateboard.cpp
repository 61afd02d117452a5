#include "game/boxlevel/Skateboard.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/boxlevel/CarrierRide.h"

#include <cmath>
#include <string>

namespace dm {

void Skateboard::Describe(Reflect<Skateboard>& r) {
    r.Field("fadeTweens", &Skateboard::fadeTweens);
    r.Field("carrier", &Skateboard::carrier);
    r.Field("slots", &Skateboard::slots);
    r.Field("slotMarkers", &Skateboard::slotMarkers);
    r.Field("occupiedSprite", &Skateboard::occupiedSprite);
    r.Field("spinTweens", &Skateboard::spinTweens);
    r.Field("fadesOnArrival", &Skateboard::fadesOnArrival);
}

void Skateboard::Start() { StartRoutine(RideIn()); }

Routine Skateboard::RideIn() {
    return CarrierRide::RideIn(Ref<Behaviour>(this), {.comeSound = "skateboard_come",
                                                      .fades = fadeTweens,
                                                      .fadesPlay = fadesOnArrival ? CarrierRide::Fades::PlayOnArrival
                                                                                : CarrierRide::Fades::PlayWhileRiding,
                                                      .wheels = spinTweens});
}

Routine Skateboard::RideOut() {
    // Runs on the delivered piece, not on the board.
    return CarrierRide::RideOut(Ref<Behaviour>(this), "skateboard_go", spinTweens);
}

bool Skateboard::IsSlotCovered(const Transform* slot, const std::vector<Transform*>& cells, float distance) const {
    if (!slot) return false;
    const glm::vec3 s = slot->position();
    for (const Transform* cell : cells) {
        if (!cell) continue;
        const glm::vec3 c = cell->position();
        // No lower bound: a cell below the slot in its column covers it too.
        if (c.y - s.y <= distance && std::abs(c.x - s.x) <= CarrierRide::kSlotHalfWidth) return true;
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
