#pragma once
// GiftBox: the gift box that a battle's reward drops, the arena's full
// spare-part bar and the tutorial's battle lesson alike: it falls in with
// "box_fall_down" and "box_light_loop" and lands; once it has landed its
// owner takes the first press and opens it: "box_open", the box opens, and
// 0.65 s later what it held pops in with the effect. The owner then writes
// its reward's progress at the press and leaves kLeaveDelay after the box
// has shown it.
//
// It lives with the battles because both owners may reach it: the arena
// and the tutorial each build on the battle, not on each other.
//
// The record holds the scene's pieces by Ref; its routines take it by
// value, so a piece that is missing or has gone is passed over.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dm {

class ParticleSystem;
class SkeletonAnimation;

struct GiftBox {
    static constexpr float kLandSeconds = 1.2f;
    static constexpr float kOpenSeconds = 0.65f;
    // From the box showing what it held to the next scene.
    static constexpr float kLeaveDelay = 3.0f;

    Ref<GameObject> box;                // inactive until it falls in
    Ref<SkeletonAnimation> animation;   // "chuxian", "idle", "dianji", "dakai"
    Ref<ParticleSystem> effect;         // played as the box opens
    Ref<GameObject> content;            // what the open box shows, scaled in from 0

    // The box falls in; the routine ends once it has landed (kLandSeconds).
    static Routine Fall(GiftBox gift);
    // The box opens; the routine ends once its content shows (kOpenSeconds).
    static Routine Open(GiftBox gift);
};

}  // namespace dm
