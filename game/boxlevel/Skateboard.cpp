/*
 * Applies the shared CarrierRide routines to this board's own slots, markers and tweens. Start
 * sets off the ride in by itself, while RideOut only returns a routine for the caller to run. In
 * between, MarkSlot and SlotPositions serve the piece being held, reading the slots' current world
 * positions at each call.
 */
#include "game/boxlevel/Skateboard.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/boxlevel/BlockGeometry.h"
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

// Not a coroutine itself: fadesOnArrival is read at the call, so it has to be set before Start
// runs.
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

// An unset slot is never covered, and null cells are passed over.
bool Skateboard::IsSlotCovered(const Transform* slot, const std::vector<Transform*>& cells, float distance) const {
    if (!slot) return false;
    const glm::vec3 s = slot->position();
    for (const Transform* cell : cells)
        if (cell && block_geometry::CoversSlot(cell->position(), s, distance)) return true;
    return false;
}

void Skateboard::MarkSlot(int slot, const std::vector<Transform*>* cells, float distance) {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || slot >= static_cast<int>(slotMarkers.size())) {
        Log::Errorf("Skateboard: no slot {} ({} slots, {} markers)", slot, slots.size(), slotMarkers.size());
        return;
    }
    // Stands in for a null list, so the marker is still updated, to not covered, instead of
    // keeping its last state. Both sides of the choice below are const lists, so neither is
    // copied.
    static const std::vector<Transform*> kNoCells;
    CarrierRide::MarkSlot(slotMarkers[static_cast<std::size_t>(slot)].Get(), occupiedSprite,
                          IsSlotCovered(slots[static_cast<std::size_t>(slot)].Get(), cells ? *cells : kNoCells, distance));
}

// Builds a new list on each call and leaves out unset slots, so its indices match those of `slots`
// only while all are set.
std::vector<glm::vec3> Skateboard::SlotPositions() const {
    std::vector<glm::vec3> out;
    for (const Ref<Transform>& s : slots)
        if (Transform* t = s.Get()) out.push_back(t->position());
    return out;
}

}  // namespace dm
