/*
 * Runs the dinosaur's clips on track 0 of one skeleton and shuts the map's input off in one call.
 * StartIdle queues the loop and sets a repeating call going, which feeds DinosaurOtherIdlePlay;
 * Cheer cancels that call, replaces the clip and goes through StartIdle again.
 */
#include "game/islandmap/MapDinosaur.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/islandmap/IslandCarousel.h"

namespace dm {

void MapDinosaur::Describe(Reflect<MapDinosaur>& r) {
    r.Field("carousel", &MapDinosaur::carousel);
    r.Field("marker", &MapDinosaur::marker);
    r.Field("skeleton", &MapDinosaur::skeleton);
    r.Field("walker", &MapDinosaur::walker);
    // InvokeRepeating, IsInvoking and CancelInvoke name the method by this string, so all of them
    // must change together.
    r.Method("DinosaurOtherIdlePlay", &MapDinosaur::DinosaurOtherIdlePlay);
}

void MapDinosaur::Awake() { current = Ref<MapDinosaur>(this); }

void MapDinosaur::StartIdle() {
    if (SkeletonAnimation* s = skeleton.Get()) s->AddAnimation(0, "idle", true, 0.0f);
    InvokeRepeating("DinosaurOtherIdlePlay", kOtherIdleSeconds, kOtherIdleSeconds);
}

void MapDinosaur::DinosaurOtherIdlePlay() {
    SkeletonAnimation* s = skeleton.Get();
    if (!s) return;
    s->AddAnimation(0, "idle2", false, 0.0f);
    // "idle2" does not loop, so the looping idle is queued right behind it.
    s->AddAnimation(0, "idle", true, 0.0f);
}

void MapDinosaur::Cheer() {
    // Without the cancel, StartIdle would add a second repeating call. The 4 s count also starts
    // afresh with the cheer.
    if (IsInvoking("DinosaurOtherIdlePlay")) CancelInvoke("DinosaurOtherIdlePlay");
    if (SkeletonAnimation* s = skeleton.Get())
        s->SetAnimation(0, "kaixin", false);
    else
        Log::Warningf("map dinosaur '{}': no skeleton to cheer with", name());
    StartIdle();
}

void MapDinosaur::DisableMapInput() {
    // Own object and active descendants only: colliders of inactive objects
    // keep their state for when those objects wake.
    for (Collider2D* collider : GetComponentsInChildren<Collider2D>(false)) collider->SetEnabled(false);
    if (IslandCarousel* c = carousel.Get())
        c->LockInput();
    else
        Log::Warning("map dinosaur: no carousel to lock; the islands still take fingers");
}

}  // namespace dm
