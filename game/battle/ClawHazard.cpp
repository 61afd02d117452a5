/*
 * Hangs a two-point rope and turns a car's touch into a knockout. Start places both ends of the
 * rope; OnTriggerEnter2D filters the contact, starts the knockout and the claw's tween, and raises
 * grabbing. From then on Update copies the claw's position to the rope's lower end each frame.
 */
#include "game/battle/ClawHazard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleCar.h"
#include "game/battle/BattleScene.h"
#include "game/display/TweenHelper.h"

namespace dm {

void ClawHazard::Describe(Reflect<ClawHazard>& r) {
    r.Field("skeleton", &ClawHazard::skeleton);
    r.Field("rope", &ClawHazard::rope);
    r.Field("ropeStart", &ClawHazard::ropeStart);
    r.Field("claw", &ClawHazard::claw);
}

void ClawHazard::Start() {
    if (LineRenderer* line = rope.Get()) {
        line->SetSortingOrder(kRopeOrder);
        line->SetPositionCount(2);
        // The top is set only here, so a ropeStart that moves later would leave the rope behind.
        if (Transform* top = ropeStart.Get()) line->SetPosition(0, top->position());
        if (Transform* end = claw.Get()) line->SetPosition(1, end->position());
    }
    if (SkeletonAnimation* s = skeleton.Get()) s->SetAnimation(0, "2_idle", true);
}

void ClawHazard::Update() {
    if (!grabbing) return;
    LineRenderer* line = rope.Get();
    Transform* end = claw.Get();
    if (line && end) line->SetPosition(1, end->position());
}

void ClawHazard::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* touched = other->gameObject();
    if (!touched->CompareTag("Player") && !touched->CompareTag("Enemy")) return;
    BattleCar* car = touched->GetComponent<BattleCar>();
    // A tagged object without a BattleCar ends up with a null battle too, and the next test turns
    // it away.
    BattleScene* battle = car ? car->scene.Get() : nullptr;
    if (!battle || battle->battleState != BattleState::Underway) return;
    grabbedCar = car;
    StartRoutine(car->ClawKnockout());
    if (SkeletonAnimation* s = skeleton.Get()) s->SetAnimation(0, "1_idle", true);
    // The ping-pong tween keeps the claw moving after this call, which is why Update has to redraw
    // the rope.
    if (Transform* end = claw.Get())
        TweenHelper::TweenPositionTo(end->gameObject(), 1.0f, glm::vec3(0.0f, -5.3f, 0.0f), TweenHelper::Method::EaseInOut,
                                     TweenHelper::Style::PingPong, 0.0f);
    grabbing = true;
}

}  // namespace dm
