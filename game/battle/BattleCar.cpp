/*
 * Runs a car as short timed steps around one flag, attacking, which keeps new drives and idle
 * clips from breaking into an attack. InitCar must come before EnterBattle, which reads the scene
 * and life it stores and then starts the first drive. An attack lowers the opponent's life at once
 * while the pips wait for the volley's last shell, so life and shownLife differ in between and
 * their gap is the damage to show. That last shell leads through the scene's ResolveHit to one of
 * the resolutions here, which either schedules AfterBeAttacked or starts the defeat.
 */
#include "game/battle/BattleCar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/battle/BattleScene.h"
#include "game/battle/CarWeapons.h"
#include "game/battle/DriverDinosaur.h"
#include "game/display/TweenHelper.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

using Method = TweenHelper::Method;
using Style = TweenHelper::Style;

// The loop is started by the hit resolutions and released at defeat or knockout; both ends must
// use this same name.
constexpr const char* kFireLoop = "car_fire";

MgrAudio* Audio() { return App::GetMgrAudio(); }

// The sound "base" + a random integer from 1 to 2, once.
void PlayOneOfTwo(const std::string& base) {
    if (MgrAudio* audio = Audio()) audio->PlaySound(base + std::to_string(Random::Range(1, 3)), 1.0f, 1.0f);
}

}  // namespace

void BattleCar::Describe(Reflect<BattleCar>& r) {
    r.Field("carSkeleton", &BattleCar::carSkeleton);
    r.Field("clipNames", &BattleCar::clipNames);
    r.Field("driveSkeleton", &BattleCar::driveSkeleton);
    r.Field("spinTweens", &BattleCar::spinTweens);
    r.Field("carParticles", &BattleCar::carParticles);
    r.Field("driveEase", &BattleCar::driveEase);
    r.Field("driverSeat", &BattleCar::driverSeat);
    r.Field("firePoint", &BattleCar::firePoint);
    r.Field("shellTemplate", &BattleCar::shellTemplate);
    r.Field("normalShots", &BattleCar::normalShots);
    r.Field("strongShots", &BattleCar::strongShots);
    r.Field("hasLaser", &BattleCar::hasLaser);
    r.Field("laserSkeleton", &BattleCar::laserSkeleton);
    r.Field("laserBeam", &BattleCar::laserBeam);
    r.Field("laserDelay", &BattleCar::laserDelay);
    r.Field("laserDuration", &BattleCar::laserDuration);
    r.Field("strongLaserDelay", &BattleCar::strongLaserDelay);
    r.Field("strongLaserDuration", &BattleCar::strongLaserDuration);
    r.Field("laserFollowSpeed", &BattleCar::laserFollowSpeed);
    r.Field("hasFist", &BattleCar::hasFist);
    r.Field("fistSkeleton", &BattleCar::fistSkeleton);
    r.Field("fist", &BattleCar::fist);
    r.Field("fistAim", &BattleCar::fistAim);
    r.Field("hasAttackVoice", &BattleCar::hasAttackVoice);
    r.Field("hasBarrel", &BattleCar::hasBarrel);
    r.Field("comboDisplay", &BattleCar::comboDisplay);
    r.Field("comboSprites", &BattleCar::comboSprites);
    r.Field("lifeBar", &BattleCar::lifeBar);
    r.Field("lifePips5", &BattleCar::lifePips5);
    r.Field("lifePips10", &BattleCar::lifePips10);
    r.Field("damageParticles", &BattleCar::damageParticles);
    r.Field("damageGroup1", &BattleCar::damageGroup1);
    r.Field("damageGroup2", &BattleCar::damageGroup2);
    r.Field("damageGroup3", &BattleCar::damageGroup3);
    // The two timed methods are registered under the same constants that Invoke, InvokeRepeating
    // and CancelInvoke use, so a rename has one place to change.
    r.Method(kNpcAttacked, &BattleCar::NPCAttacked);
    r.Method(kAfterBeAttacked, &BattleCar::AfterBeAttacked);
    r.Method("EndAttack", &BattleCar::EndAttack);
}

// --------------------------------------------------------------------------
// Set-up

void BattleCar::Start() {
    if (SkeletonAnimation* skeleton = carSkeleton.Get()) {
        // The handler captures a Ref, not this, so an event that arrives after the car is gone
        // does nothing. OnDestroy removes the handler by the stored id, where 0 means none was
        // added.
        Ref<BattleCar> self(this);
        eventSubscription_ = skeleton->onEvent.Add([self](TrackEntry* entry, const AnimationEvent& e) {
            if (BattleCar* car = self.Get()) car->OnAnimationEvent(entry, e);
        });
    }
    if (GameObject* display = comboDisplay.Get()) comboRenderer = display->GetComponent<SpriteRenderer>();
}

void BattleCar::OnDestroy() {
    if (SkeletonAnimation* skeleton = carSkeleton.Get(); skeleton && eventSubscription_ != 0)
        skeleton->onEvent.Remove(eventSubscription_);
    eventSubscription_ = 0;
}

void BattleCar::InitCar(BattleScene* battle, DriverDinosaur* seated, CarAttribute carSide, int lifePoints) {
    scene = battle;
    driver = seated;
    if (seated) {
        GameObject* go = seated->gameObject();
        go->transform()->SetParent(driverSeat.Get() ? driverSeat.Get() : transform(), true);
        go->SetActive(true);
        // A position tween still on the driver would go on moving it away from the seat, so it is
        // removed before the local position is set to zero.
        if (auto* tween = go->GetComponent<TweenPosition>()) Destroy(tween);
        go->transform()->SetLocalPosition(glm::vec3(0.0f));
    } else {
        Log::Errorf("BattleCar '{}': no driver to seat", gameObject()->name());
    }
    Side(carSide);
    life = lifePoints;
}

// The sides mirror each other: start at x -8 or 8, spot 4 units left or right of the battle's
// center. The enemy is turned 180 degrees about y, and its combo display is turned by the same
// angle again, which brings the display back to the facing it has on a player's car.
void BattleCar::Side(CarAttribute value) {
    Transform* t = transform();
    if (value == CarAttribute::Player) {
        gameObject()->SetTag("Player");
        shellType = ShellType::PlayerShell;
        t->SetPosition(glm::vec3(-8.0f, 0.2f, 0.0f));
        t->SetEulerAngles(glm::vec3(0.0f));
        spotOffset = -4.0f;
    } else if (value == CarAttribute::Enemy) {
        gameObject()->SetTag("Enemy");
        shellType = ShellType::EnemyShell;
        t->SetPosition(glm::vec3(8.0f, 0.2f, 0.0f));
        t->SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        spotOffset = 4.0f;
        if (GameObject* display = comboDisplay.Get())
            display->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        if (GameObject* bar = lifeBar.Get()) bar->transform()->SetLocalScale(glm::vec3(1.0f, -1.0f, 1.0f));
    }
    side = value;
}

void BattleCar::EnterBattle(BattleCar* other) {
    opponent = other;
    const float pushPerAttack = scene ? static_cast<float>(scene->attackPush) : 2.0f;
    if (normalShots < 1 || strongShots < 1) {
        // A volley of no shells would push without end; one shell is the least there is.
        Log::Errorf("BattleCar '{}': normalShots {} and strongShots {} must be at least 1", gameObject()->name(),
                    normalShots, strongShots);
        normalShots = std::max(normalShots, 1);
        strongShots = std::max(strongShots, 1);
    }
    // The push is shared out over the volley, so a car with many shells pushes no further than a
    // car with one. With attackPush 2 and 4 shells in either volley, a normal shell pushes 0.5 and
    // a strong one 1, which makes 2 and 4 units in all.
    normalShellPush = pushPerAttack / static_cast<float>(normalShots);
    strongShellPush = 2.0f * pushPerAttack / static_cast<float>(strongShots);
    shownLife = life;
    // Remembered now because life falls later, and ClawKnockout must still know which row of pips
    // to fade. Only a start with exactly 10 or 5 points hides the other display.
    tenPips_ = life == 10;
    if (GameObject* bar = lifeBar.Get()) {
        if (life == 10)
            if (Transform* five = bar->transform()->Find("Life_5")) five->gameObject()->SetActive(false);
        if (life == 5)
            if (Transform* ten = bar->transform()->Find("Life_10")) ten->gameObject()->SetActive(false);
    }
    if (DriverDinosaur* d = driver.Get()) d->PlayDebut();
    ReturnToSpot();
}

// --------------------------------------------------------------------------
// Movement

void BattleCar::PlayCarClip(const std::string& clip, bool loop) {
    if (SkeletonAnimation* s = carSkeleton.Get()) s->SetAnimation(0, clip, loop);
}

// Works out the spot afresh on each call, since the center can move as cars are pushed. With the
// center at 0, a player's car at x -8 gets the spot -4, and at 1.6 units per second the 4 units
// take 2.5 s. A gap of 0.2 or less is not worth a drive and goes straight to idle.
void BattleCar::ReturnToSpot() {
    if (attacking) return;
    const glm::vec3 center = scene ? scene->BattleCenter() : glm::vec3(0.0f);
    spot = center + glm::vec3(spotOffset, 0.0f, 0.0f);
    driveDistance = std::fabs(transform()->position().x - spot.x);
    if (driveDistance > 0.2f) {
        // A drive still under way gives way to the new one: left running, its
        // end would stop the new drive half-way.
        if (driveRoutine) StopRoutine(driveRoutine);
        driveRoutine = StartRoutine(DriveToSpot());
    } else {
        BackToIdle();
    }
}

// Besides the drive this cancels a pending AfterBeAttacked, so a new hit or a new attack also
// drops the strike-back or the return that an earlier hit had scheduled.
void BattleCar::StopDriving() {
    if (IsInvoking(kAfterBeAttacked)) CancelInvoke(kAfterBeAttacked);
    if (driveRoutine) {
        StopRoutine(driveRoutine);
        driveRoutine = {};
    }
    const glm::vec3 at = transform()->position();
    // Stopping the routine ends only its wait; the movement itself is a tween. A short tween to
    // the place where the car already stands takes over from it, with z brought back to 0.
    TweenPosition::Begin(gameObject(), 0.1f, glm::vec3(at.x, at.y, 0.0f));
    if (SkeletonAnimation* gear = driveSkeleton.Get()) gear->SetTimeScale(0.0f);
    for (const Ref<TweenRotation>& spin : spinTweens)
        if (TweenRotation* s = spin.Get()) s->SetEnabled(false);
}

void BattleCar::BackToIdle() {
    if (attacking) return;
    if (DriverDinosaur* d = driver.Get()) d->PlayIdle();
    PlayCarClip(clipNames.idle, true);
}

Routine BattleCar::DriveToSpot() { return DriveRoutine(Ref<BattleCar>(this)); }

// Static, with the car passed as a Ref, because a coroutine outlives the call that made it: the
// Ref is copied into its frame, while a member coroutine would keep a bare this. The other step
// routines follow the same pattern. A car pointer fetched before a co_await must be fetched again
// after it.
Routine BattleCar::DriveRoutine(Ref<BattleCar> self) {
    BattleCar* car = self.Get();
    if (!car) co_return;
    if (DriverDinosaur* d = car->driver.Get()) d->PlayDrive();
    car->driveTime = car->driveDistance / car->driveSpeed;
    const glm::vec3 at = car->transform()->position();
    TweenHelper::TweenPositionTo(car->gameObject(), car->driveTime, glm::vec3(car->spot.x, at.y, 0.0f), car->driveEase,
                                 Style::Once, 0.0f);
    car->PlayCarClip(car->clipNames.forward, true);
    if (SkeletonAnimation* gear = car->driveSkeleton.Get()) gear->SetTimeScale(1.0f);
    for (const Ref<TweenRotation>& spin : car->spinTweens)
        if (TweenRotation* s = spin.Get()) s->SetEnabled(true);
    co_await WaitForSeconds(car->driveTime);
    if (!(car = self.Get())) co_return;
    car->StopDriving();
    car->BackToIdle();
}

// --------------------------------------------------------------------------
// Combos and the enemy's own attacks

bool BattleCar::AddCombo(bool continued) {
    comboCount = continued ? comboCount + 1 : 1;
    StartRoutine(ShowCombo(comboCount));
    if (comboCount % 3 == 0) {
        comboCount = 0;
        return true;
    }
    return false;
}

Routine BattleCar::ShowCombo(int count) { return ComboRoutine(Ref<BattleCar>(this), count); }

Routine BattleCar::ComboRoutine(Ref<BattleCar> self, int count) {
    BattleCar* car = self.Get();
    if (!car) co_return;
    // Start normally finds the renderer; the lookup is repeated here for a combo shown before
    // Start has run.
    if (!car->comboRenderer)
        if (GameObject* display = car->comboDisplay.Get()) car->comboRenderer = display->GetComponent<SpriteRenderer>();
    if (SpriteRenderer* r = car->comboRenderer.Get()) {
        if (count >= 1 && count <= static_cast<int>(car->comboSprites.size()))
            r->SetSprite(car->comboSprites[static_cast<std::size_t>(count - 1)]);
    }
    Ref<GameObject> display = car->comboDisplay;
    if (GameObject* go = display.Get()) {
        go->transform()->SetLocalPosition(glm::vec3(0.0f));
        go->transform()->SetLocalScale(glm::vec3(0.0f));
    }
    // The picture waits 0.2 s at zero size, grows and fades in over 0.3 s, then from 0.6 s on
    // rises, shrinks and fades out for 1 s, so it is done about 1.6 s after the count.
    co_await WaitForSeconds(0.2f);
    if (!self) co_return;
    TweenHelper::TweenScaleTo(display.Get(), 0.3f, glm::vec3(1.0f), Method::EaseInOut, Style::Once, 0.0f);
    TweenHelper::TweenAlphaTo(display.Get(), 0.3f, 1.0f, Method::EaseInOut, Style::Once, 0.0f);
    co_await WaitForSeconds(0.4f);
    if (!self) co_return;
    TweenHelper::TweenPositionTo(display.Get(), 1.0f, glm::vec3(0.0f, 3.0f, 0.0f), Method::EaseInOut, Style::Once, 0.0f);
    TweenHelper::TweenAlphaTo(display.Get(), 1.0f, 0.0f, Method::EaseInOut, Style::Once, 0.0f);
    TweenHelper::TweenScaleTo(display.Get(), 1.0f, glm::vec3(0.5f), Method::EaseInOut, Style::Once, 0.0f);
}

void BattleCar::SetNPCAttacking(bool on, float interval) {
    // Cancelled first, so that switching on twice changes the interval and does not stack a second
    // timer. The first attack comes after one full interval.
    if (IsInvoking(kNpcAttacked)) CancelInvoke(kNpcAttacked);
    if (on) InvokeRepeating(kNpcAttacked, interval, interval);
}

// The enemy's row never breaks, so every third of its attacks is strong. Strike-backs from
// AfterBeAttacked count in the same row.
void BattleCar::NPCAttacked() { Attack(AddCombo(true)); }

// --------------------------------------------------------------------------
// Being hit

void BattleCar::BeAttacked(float pushX, bool lastShell) {
    // The first shell of a volley fixes the base, and later ones only add to the push. Four shells
    // of 0.5 aim at 0.5, 1, 1.5 and 2 units from that base; measuring from the car's current place
    // would lose whatever part of the slide is still to come.
    if (knockSettled) {
        StopDriving();
        knockSettled = false;
        knockBase = transform()->position();
        knockPush = pushX;
    } else {
        knockPush += pushX;
    }
    knockTarget = knockBase + glm::vec3(knockPush, 0.0f, 0.0f);
    TweenHelper::TweenPositionTo(gameObject(), 0.4f, knockTarget, Method::EaseOut, Style::Once, 0.0f);
    BattleScene* battle = scene.Get();
    if (!battle || battle->battleState != BattleState::Underway) return;
    if (DriverDinosaur* d = driver.Get()) d->PlayBeAttacked();
    // During an attack the clip is left alone, because its events are what fire the car's own
    // shells.
    if (!attacking) {
        PlayCarClip(clipNames.beAttacked, false);
        if (SkeletonAnimation* s = carSkeleton.Get()) s->AddAnimation(0, clipNames.idle, true, 0.0f);
    }
    if (!lastShell) return;
    knockSettled = true;
    battle->ResolveHit(*this);
}

// The floor at 0 keeps life within the cases the resolutions know: a strong attack on a car with 1
// point left gives 0, not -1.
void BattleCar::LoseLife(int amount) { life = std::max(0, life - amount); }

// Going from 8 points to 6 on the ten-pip display runs i over 6 and 7 and fades pips 3 and 2.
// Equal levels fade nothing.
void BattleCar::FadePips(const std::vector<Ref<TweenAlpha>>& pips, int top, int from, int to) {
    const int count = static_cast<int>(pips.size());
    for (int i = from; i < to; ++i) {
        const int index = top - i;  // pip 0 goes first
        if (index < 0 || index >= count) continue;
        if (TweenAlpha* pip = pips[static_cast<std::size_t>(index)].Get()) pip->PlayForward();
    }
}

void BattleCar::SetActiveAll(const std::vector<Ref<GameObject>>& group) {
    for (const Ref<GameObject>& part : group)
        if (GameObject* go = part.Get()) go->SetActive(true);
}

void BattleCar::PlayDamage() {
    if (ParticleSystem* p = damageParticles.Get()) p->Play();
}

// The stages at 7, 5 and 3 points are at least two points wide, so a strong attack's loss of 2
// cannot jump over one, and each stage needs to light only its own group.
void BattleCar::ResolveHitIsland() {
    const int lost = shownLife - life;
    FadePips(lifePips10, 9, life, shownLife);
    shownLife = life;
    if (life >= 8) {
    } else if (life >= 6) {
        PlayDamage();
        SetActiveAll(damageGroup1);
        if (MgrAudio* audio = Audio()) audio->PlayTrackedSound(kFireLoop, true, 1.0f, 1.0f);
    } else if (life >= 4) {
        PlayDamage();
        SetActiveAll(damageGroup2);
    } else if (life >= 1) {
        PlayDamage();
        SetActiveAll(damageGroup3);
    } else {
        PlayDamage();
        // A beaten car returns before the Invoke below; otherwise AfterBeAttacked could make it
        // strike back or drive.
        BeginDefeat();
        return;
    }
    if (lost >= 2) {
        if (DriverDinosaur* d = driver.Get()) d->PlayDizziness();
        Invoke(kAfterBeAttacked, 2.6f);
    } else {
        Invoke(kAfterBeAttacked, 1.3f);
    }
}

// Stages here are one point wide, so a loss of 2 can skip one, and the cases for 2 and 1 also
// light the group before their own. From 4 to 2, for instance, case 3 never runs, and case 2 must
// start the first group and the fire loop itself.
void BattleCar::ResolveHitArena() {
    const int lost = shownLife - life;
    FadePips(lifePips5, 4, life, shownLife);
    shownLife = life;
    switch (life) {
        case 5:
        case 4: break;
        case 3:
            PlayDamage();
            SetActiveAll(damageGroup1);
            if (MgrAudio* audio = Audio()) audio->PlayTrackedSound(kFireLoop, true, 1.0f, 1.0f);
            break;
        case 2:
            PlayDamage();
            SetActiveAll(damageGroup1);
            if (MgrAudio* audio = Audio()) audio->PlayTrackedSound(kFireLoop, true, 1.0f, 1.0f);
            SetActiveAll(damageGroup2);
            break;
        case 1:
            PlayDamage();
            SetActiveAll(damageGroup2);
            SetActiveAll(damageGroup3);
            break;
        case 0:
            PlayDamage();
            SetActiveAll(damageGroup3);
            BeginDefeat();
            return;
        default: break;
    }
    if (lost >= 2) {
        if (DriverDinosaur* d = driver.Get()) d->PlayDizziness();
        Invoke(kAfterBeAttacked, 2.66f);
    } else {
        Invoke(kAfterBeAttacked, 1.33f);
    }
}

// Ignores life and pips: one hit shows all the damage and starts both end routines. Unlike
// BeginDefeat it does not call CarBeaten.
void BattleCar::ResolveHitTutorial() {
    PlayDamage();
    SetActiveAll(damageGroup1);
    SetActiveAll(damageGroup2);
    SetActiveAll(damageGroup3);
    StartRoutine(DieRoutine());
    if (BattleCar* other = opponent.Get()) StartRoutine(other->VictoryRoutine());
}

void BattleCar::EndBattleAsLoser() {
    if (BattleScene* battle = scene.Get()) battle->CarBeaten(*this);
}

void BattleCar::BeginDefeat() {
    EndBattleAsLoser();
    StartRoutine(DieRoutine());
    if (BattleCar* other = opponent.Get()) StartRoutine(other->VictoryRoutine());
    if (MgrAudio* audio = Audio()) audio->ReleaseSound(kFireLoop, 0.0f, false);
}

bool BattleCar::WillStrikeBack() const {
    if (side != CarAttribute::Enemy) return false;
    const BattleScene* battle = scene.Get();
    return battle && battle->StrikesBack(*this);
}

void BattleCar::AfterBeAttacked() {
    // When the car strikes back, Attack has already set attacking, so the ReturnToSpot below does
    // nothing and EndAttack makes the return later.
    if (WillStrikeBack()) Attack(AddCombo(true));
    ReturnToSpot();
}

// --------------------------------------------------------------------------
// Defeat and victory

Routine BattleCar::DieRoutine() { return DieSteps(Ref<BattleCar>(this)); }

Routine BattleCar::DieSteps(Ref<BattleCar> self) {
    // The last shell's push also takes 0.4 s, so the slide is over when the ejection clip starts.
    co_await WaitForSeconds(0.4f);
    BattleCar* car = self.Get();
    if (!car) co_return;
    CarWeapons::Stow(*car);
    car->PlayCarClip(car->clipNames.ejection, false);
    if (SkeletonAnimation* s = car->carSkeleton.Get()) s->AddAnimation(0, car->clipNames.die, false, 0.0f);
    co_await WaitForSeconds(0.3f);
    if (!(car = self.Get())) co_return;
    if (DriverDinosaur* d = car->driver.Get()) d->PlayDie();
    for (const Ref<ParticleSystem>& p : car->carParticles)
        if (ParticleSystem* ps = p.Get()) ps->Stop();
    if (GameObject* bar = car->lifeBar.Get())
        for (SpriteRenderer* r : bar->GetComponentsInChildren<SpriteRenderer>())
            TweenHelper::TweenAlphaTo(r->gameObject(), 0.3f, 0.0f, Method::EaseInOut, Style::Once, 0.0f);
}

Routine BattleCar::VictoryRoutine() { return VictorySteps(Ref<BattleCar>(this)); }

Routine BattleCar::VictorySteps(Ref<BattleCar> self) {
    co_await WaitForSeconds(0.2f);
    BattleCar* car = self.Get();
    if (!car) co_return;
    if (DriverDinosaur* d = car->driver.Get()) d->PlayVictory();
    // Queued behind the current clip, not set at once, because the winner may still be in the
    // middle of its attack clip.
    if (SkeletonAnimation* s = car->carSkeleton.Get()) s->AddAnimation(0, car->clipNames.idle, true, 0.0f);
}

Routine BattleCar::ClawKnockout() { return KnockoutSteps(Ref<BattleCar>(this)); }

Routine BattleCar::KnockoutSteps(Ref<BattleCar> self) {
    co_await WaitForSeconds(0.45f);
    BattleCar* car = self.Get();
    if (!car) co_return;
    BattleScene* battle = car->scene.Get();
    // Checked after the wait, since the battle may have been decided by a shell in the meantime
    // and must not be ended twice.
    if (!battle || battle->battleState != BattleState::Underway) co_return;
    car->StopDriving();
    car->life = 0;
    // The display the car shows loses every pip it still shows.
    if (car->tenPips_)
        car->FadePips(car->lifePips10, 9, 0, car->shownLife);
    else
        car->FadePips(car->lifePips5, 4, 0, car->shownLife);
    car->shownLife = car->life;
    car->EndBattleAsLoser();
    car->StartRoutine(car->DieRoutine());
    if (BattleCar* other = car->opponent.Get()) car->StartRoutine(other->VictoryRoutine());
    // A car that was burning when the claw took it would leave its fire
    // loop sounding through the result stage and beyond.
    if (MgrAudio* audio = Audio()) audio->ReleaseSound(kFireLoop, 0.0f, false);
    // The damage builds up in steps at 0.15, 0.3 and 0.45 s, while DieRoutine, started just
    // before, ejects the driver at 0.4 s.
    co_await WaitForSeconds(0.15f);
    if (!(car = self.Get())) co_return;
    car->SetActiveAll(car->damageGroup1);
    co_await WaitForSeconds(0.15f);
    if (!(car = self.Get())) co_return;
    car->SetActiveAll(car->damageGroup2);
    co_await WaitForSeconds(0.15f);
    if (!(car = self.Get())) co_return;
    car->SetActiveAll(car->damageGroup3);
}

// --------------------------------------------------------------------------
// The attack

void BattleCar::Attack(bool strong) {
    attacking = true;
    StopDriving();
    ++attackCount;
    if (strong)
        PlayStrongAttack();
    else
        PlayNormalAttack();
    CarWeapons::Arm(*this, strong);
    if (hasAttackVoice)
        if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(0.35f, this, [] { PlayOneOfTwo("dinosaur_attack"); });
    if (BattleCar* other = opponent.Get()) other->LoseLife(strong ? 2 : 1);
}

void BattleCar::PlayNormalAttack() {
    MgrTool* tool = App::GetMgrTool();
    if (hasBarrel && tool)
        tool->DelayCall(0.6f, this, [] {
            if (MgrAudio* audio = Audio()) audio->PlayTrackedSound("barrel_rotation", false, 1.0f, 1.0f);
        });
    SkeletonAnimation* s = carSkeleton.Get();
    const std::shared_ptr<TrackEntry> entry = s ? s->SetAnimation(0, clipNames.attack_1, false) : nullptr;
    // Without a skeleton the end is 0, so EndAttack still comes after 0.1 s and the car does not
    // stay locked in its attack. A clip of 1.2 s ends the attack at 1.3 s.
    const float end = entry ? entry->animationEnd() : 0.0f;
    Ref<BattleCar> self(this);
    if (tool) tool->DelayCall(end + 0.1f, this, [self] {
            if (BattleCar* car = self.Get()) car->EndAttack();
        });
}

void BattleCar::PlayStrongAttack() {
    SkeletonAnimation* s = carSkeleton.Get();
    const std::shared_ptr<TrackEntry> entry = s ? s->SetAnimation(0, clipNames.attack_2, false) : nullptr;
    const float end = entry ? entry->animationEnd() : 0.0f;
    Ref<BattleCar> self(this);
    if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(end + 0.1f, this, [self] {
            if (BattleCar* car = self.Get()) car->EndAttack();
        });
}

void BattleCar::EndAttack() {
    shotsFired = 0;
    // Must be cleared before ReturnToSpot, which returns at once while it is set.
    attacking = false;
    if (BattleScene* battle = scene.Get(); battle && battle->battleState == BattleState::Underway) ReturnToSpot();
}

void BattleCar::OnAnimationEvent(TrackEntry* /*entry*/, const AnimationEvent& event) {
    // These are event names inside the animations, fixed here, and not the clip names of
    // clipNames, which can differ from car to car.
    if (event.name == "attack_1") CarWeapons::FireShell(*this, false);
    else if (event.name == "attack_2") CarWeapons::FireShell(*this, true);
}

void BattleCar::Update() { CarWeapons::AimLaser(*this); }

}  // namespace dm
