#pragma once
// ClawHazard: a claw hanging on a rope over a battlefield. When a car
// touches it while its battle is under way it grabs that car: the car is
// knocked out at once, whatever its life (BattleCar::ClawKnockout, run on
// the claw), and the claw closes and swings to and fro on its rope, which
// follows it from then on.
//
// The claw acts on any car of a battle under way, whichever kind of battle
// scene holds it (the car knows its battle); a car that fights in no
// battle, or whose battle is over, it lets pass.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/render/LineRenderer.h"

namespace dm {

class BattleCar;

class ClawHazard : public Behaviour, public ContactListener2D {
public:
    static void Describe(Reflect<ClawHazard>& r);

    static constexpr int kRopeOrder = 201;

    Ref<SkeletonAnimation> skeleton;
    Ref<BattleCar> grabbedCar;
    Ref<LineRenderer> rope;
    Ref<Transform> ropeStart;
    Ref<Transform> claw;
    bool grabbing = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dm
