/*
 * Weapon logic that keeps its state on the BattleCar. Arm starts the Laser coroutine, which raises
 * isLaserOn; AimLaser moves the beam only while that flag is up, and either the coroutine or Stow
 * lowers it. FireShell counts shots against the size of the volley and, on a fist car, restarts
 * the Punch coroutine. Both coroutines share their handles on the car with the plain methods, so
 * they clear them as they end, and they look the car up again after each wait.
 */
#include "game/battle/CarWeapons.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"

#include <algorithm>

namespace dm {

namespace {

// Where the glove rests between punches. Its y is also the height of the strike, and its x stands
// in for the strike's when the car has no fistAim.
constexpr glm::vec3 kFistRest{3.0f, 2.22f, 0.0f};

}  // namespace

void CarWeapons::Arm(BattleCar& car, bool strong) {
    if (car.hasLaser) {
        const float delay = strong ? car.strongLaserDelay : car.laserDelay;
        const float duration = strong ? car.strongLaserDuration : car.laserDuration;
        car.laserRoutine = car.StartRoutine(Laser(Ref<BattleCar>(&car), delay, duration));
    }
    // Range leaves out its upper bound, so the sound is fist_lift_up1 or fist_lift_up2.
    if (car.hasFist)
        if (MgrAudio* audio = App::GetMgrAudio())
            audio->PlaySound("fist_lift_up" + std::to_string(Random::Range(1, 3)), 1.0f, 1.0f);
}

void CarWeapons::FireShell(BattleCar& car, bool strong) {
    if (!car.shellTemplate) {
        Log::Errorf("BattleCar '{}': no shell template; the shot is lost", car.gameObject()->name());
        return;
    }
    GameObject* go = Instantiate(car.shellTemplate);
    if (!go) return;
    // A car without a fire point shoots from its own position.
    Transform* from = car.firePoint.Get() ? car.firePoint.Get() : car.transform();
    go->transform()->SetPosition(from->position());
    go->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ++car.shotsFired;
    // The count is raised before this test, so with strongShots at 3 the shot that brings it to 3
    // is the last of the volley.
    const bool last = car.shotsFired == (strong ? car.strongShots : car.normalShots);
    if (Shell* shell = go->GetComponent<Shell>())
        shell->Launch(car.shellType, strong ? car.strongShellPush : car.normalShellPush, last);
    else
        Log::Errorf("BattleCar '{}': the shell template makes '{}' without a Shell", car.gameObject()->name(),
                    go->name());
    if (DriverDinosaur* d = car.driver.Get()) {
        if (strong && last) d->PlayHappy();
        else d->PlayBackSit();
    }
    if (!car.hasFist) return;
    if (Transform* glove = car.fist.Get()) {
        go->transform()->SetParent(glove, true);
        // Overrides the fire-point position set above: the shell now sits at the glove's origin
        // and moves with it.
        go->transform()->SetLocalPosition(glm::vec3(0.0f));
    }
    // A punch may still be in its hold when the next shell fires. Left running, it would move the
    // same glove as the new one and could hide it in mid-strike.
    if (car.fistRoutine) car.StopRoutine(car.fistRoutine);
    const Ref<BattleCar> self(&car);
    // A strong shot with more to come keeps the glove on show and holds for 1 s; the last strong
    // shot hides it after 0.2 s, a normal shot after 0.5 s. The hold starts 0.2 s into the punch,
    // so a normal one takes 0.7 s in all.
    car.fistRoutine = strong ? car.StartRoutine(Punch(self, !last, last ? 0.2f : 1.0f))
                             : car.StartRoutine(Punch(self, false, 0.5f));
}

void CarWeapons::AimLaser(BattleCar& car) {
    if (!car.hasLaser || !car.isLaserOn) return;
    BattleCar* other = car.opponent.Get();
    Transform* beam = car.laserBeam.Get();
    if (!other || !beam) return;
    car.laserTarget = other->transform()->position();
    const glm::vec3 at = beam->position();
    // The share of the remaining gap to cover in this frame: a follow speed of 3 and a frame of
    // 0.02 s give 0.06. The upper clamp keeps a long frame from carrying the beam past the
    // opponent.
    const float k = std::clamp(Time::deltaTime() * car.laserFollowSpeed, 0.0f, 1.0f);
    // Only the opponent's x is followed; the beam keeps its height, and its z is drawn toward 0.
    beam->SetPosition(at + (glm::vec3(car.laserTarget.x, at.y, 0.0f) - at) * k);
}

void CarWeapons::Stow(BattleCar& car) {
    if (car.hasLaser && car.isLaserOn) {
        // A stopped routine does not reach its own ending, so the steps it would take there (clear
        // the handle, lower the flag, play the closing clip) are done here.
        if (car.laserRoutine) car.StopRoutine(car.laserRoutine);
        car.laserRoutine = {};
        car.isLaserOn = false;
        if (SkeletonAnimation* laser = car.laserSkeleton.Get()) laser->SetAnimation(0, "2_xiaoshi", false);
    }
    if (car.hasFist) {
        // A punch still in its hold with keepFist set would show the glove again after it is put
        // away.
        if (car.fistRoutine) car.StopRoutine(car.fistRoutine);
        car.fistRoutine = {};
        if (SkeletonAnimation* glove = car.fistSkeleton.Get()) glove->gameObject()->SetActive(false);
    }
}

Routine CarWeapons::Punch(Ref<BattleCar> self, bool keepFist, float hold) {
    BattleCar* car = self.Get();
    if (!car) co_return;
    Transform* aim = car->fistAim.Get();
    Transform* glove = car->fist.Get();
    if (aim)
        if (BattleCar* other = car->opponent.Get()) aim->SetPosition(other->transform()->position());
    if (SkeletonAnimation* skin = car->fistSkeleton.Get()) skin->gameObject()->SetActive(true);
    if (glove) {
        // Placing the aim at the opponent's position and reading back its local x turns that
        // position into the space of the aim's parent. An opponent at local x 8 gives a strike to
        // 9.
        const float strikeX = aim ? aim->localPosition().x + 1.0f : kFistRest.x;
        TweenPosition::Begin(glove->gameObject(), 0.1f, glm::vec3(strikeX, kFistRest.y, 0.0f));
    }
    co_await WaitForSeconds(0.2f);
    // The car may have gone during the wait, so the pointer is fetched anew, and the glove with
    // it, rather than reusing those from before.
    if (!(car = self.Get())) co_return;
    if (Transform* g = car->fist.Get()) TweenPosition::Begin(g->gameObject(), 0.1f, kFistRest);
    co_await WaitForSeconds(hold);
    if (!(car = self.Get())) co_return;
    // Cleared at the end so that a later FireShell or Stow does not try to stop a routine that has
    // finished.
    car->fistRoutine = {};
    if (SkeletonAnimation* skin = car->fistSkeleton.Get()) skin->gameObject()->SetActive(keepFist);
}

Routine CarWeapons::Laser(Ref<BattleCar> self, float delay, float duration) {
    co_await WaitForSeconds(delay);
    BattleCar* car = self.Get();
    if (!car) co_return;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("laser_launch", 1.0f, 1.0f);
    // Each firing starts from this same place, and AimLaser glides on from here once the flag
    // below is set.
    if (Transform* beam = car->laserBeam.Get()) beam->SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    if (SkeletonAnimation* laser = car->laserSkeleton.Get()) laser->SetAnimation(0, "1_chixu", true);
    car->isLaserOn = true;
    co_await WaitForSeconds(duration);
    if (!(car = self.Get())) co_return;
    if (SkeletonAnimation* laser = car->laserSkeleton.Get()) laser->SetAnimation(0, "2_xiaoshi", false);
    car->isLaserOn = false;
    car->laserRoutine = {};
}

}  // namespace dm
