/*
 * Plays the driver's clips and moves its object once it has left the car. SetClip replaces the
 * running clip at once while QueueClip waits for its end, so driving and idling follow on from a
 * reaction, and reactions cut in. The long-idle timer is cancelled by the other Play methods so
 * that no idle variation breaks into them. FloatAway and PlayDie may come in either order:
 * floatAwayDue_ lets the later one start the drift, and floatingAway_ marks it as begun.
 */
#include "game/battle/DriverDinosaur.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/display/TweenHelper.h"

namespace dm {

namespace {
// The timer finds its method by this name, so the registration in Describe, InvokeRepeating and
// CancelInvoke must all use the same constant.
constexpr const char* kLongIdle = "DinosaurLongIdle";
constexpr float kLongIdleSeconds = 5.0f;
}  // namespace

void DinosaurClipNames::Describe(Reflect<DinosaurClipNames>& r) {
    r.Field("debut", &DinosaurClipNames::debut);
    r.Field("drive", &DinosaurClipNames::drive);
    r.Field("idle", &DinosaurClipNames::idle);
    r.Field("idle_2", &DinosaurClipNames::idle_2);
    r.Field("idle_3", &DinosaurClipNames::idle_3);
    r.Field("backSit", &DinosaurClipNames::backSit);
    r.Field("happy", &DinosaurClipNames::happy);
    r.Field("beAttacked", &DinosaurClipNames::beAttacked);
    r.Field("victory", &DinosaurClipNames::victory);
    r.Field("die", &DinosaurClipNames::die);
    r.Field("dizziness", &DinosaurClipNames::dizziness);
}

void DriverDinosaur::Describe(Reflect<DriverDinosaur>& r) {
    r.Field("skeleton", &DriverDinosaur::skeleton);
    r.Field("clipNames", &DriverDinosaur::clipNames);
    r.Field("parachute", &DriverDinosaur::parachute);
    r.Field("hasVoice", &DriverDinosaur::hasVoice);
    r.Method(kLongIdle, &DriverDinosaur::DinosaurLongIdle);
}

void DriverDinosaur::CancelLongIdle() { CancelInvoke(kLongIdle); }

void DriverDinosaur::SetClip(const std::string& clip, bool loop) {
    if (SkeletonAnimation* s = skeleton.Get()) s->SetAnimation(0, clip, loop);
}

void DriverDinosaur::QueueClip(const std::string& clip, bool loop) {
    if (SkeletonAnimation* s = skeleton.Get()) s->AddAnimation(0, clip, loop, 0.0f);
}

void DriverDinosaur::PlayNumbered(const std::string& base, int last) {
    if (MgrAudio* audio = App::GetMgrAudio())
        audio->PlaySound(base + std::to_string(Random::Range(1, last + 1)), 1.0f, 1.0f);
}

void DriverDinosaur::PlayDebut() {
    CancelLongIdle();
    if (hasVoice)
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("player_provoke", false, 1.0f, 1.0f);
    SetClip(clipNames.debut, false);
    // Undoes an earlier defeat: with the parachute hidden BailedOut is false, and with both flags
    // down a FloatAway from the last battle no longer counts.
    if (SkeletonAnimation* p = parachute.Get()) p->gameObject()->SetActive(false);
    floatAwayDue_ = false;
    floatingAway_ = false;
}

void DriverDinosaur::PlayDrive() {
    CancelLongIdle();
    QueueClip(clipNames.drive, true);
}

void DriverDinosaur::PlayIdle() {
    // Queued rather than set, so a reaction still playing runs to its end before the idle loop
    // starts.
    QueueClip(clipNames.idle, true);
    // One timer at a time: a second rest restarts the count rather than
    // doubling the variations.
    CancelLongIdle();
    InvokeRepeating(kLongIdle, kLongIdleSeconds, kLongIdleSeconds);
}

void DriverDinosaur::PlayBackSit() {
    CancelLongIdle();
    SetClip(clipNames.backSit, false);
}

void DriverDinosaur::PlayHappy() {
    CancelLongIdle();
    if (hasVoice) PlayNumbered("player_happy", 3);
    SetClip(clipNames.happy, false);
}

void DriverDinosaur::PlayBeAttacked() {
    CancelLongIdle();
    if (hasVoice) PlayNumbered("player_be_hit", 3);
    SetClip(clipNames.beAttacked, false);
}

void DriverDinosaur::PlayDizziness() {
    CancelLongIdle();
    // Does not depend on hasVoice, unlike the numbered voice lines.
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("vertigo", 1.0f, 1.0f);
    SetClip(clipNames.dizziness, true);
}

void DriverDinosaur::PlayVictory() {
    CancelLongIdle();
    if (hasVoice) PlayNumbered("player_happy", 3);
    SetClip(clipNames.victory, true);
}

void DriverDinosaur::PlayDie() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("parachute", false, 1.0f, 1.0f);
    if (hasVoice) PlayNumbered("player_die", 2);
    CancelLongIdle();
    SetClip(clipNames.die, true);
    if (SkeletonAnimation* p = parachute.Get()) {
        p->gameObject()->SetActive(true);
        // The first clip plays once and the looping one follows it as it ends.
        p->SetAnimation(0, "chengkai", false);
        p->AddAnimation(0, "chixu", true, 0.0f);
    }
    floatingAway_ = false;
    Transform* t = transform();
    // Off the car, the driver no longer moves with it. BailedOut also reads the missing parent as
    // the sign that the driver has left.
    t->SetParent(nullptr, true);
    if (floatAwayDue_) {
        // The result is already on its way: straight up and out of sight.
        StartFloatAway();
        return;
    }
    const glm::vec3 at = t->position();
    // Keeps x, and brings z to 0 along with the rise to y = 5.
    TweenHelper::TweenPositionTo(gameObject(), 1.0f, glm::vec3(at.x, 5.0f, 0.0f), TweenHelper::Method::EaseInOut,
                                 TweenHelper::Style::Once, 0.0f);
    if (MgrTool* tool = App::GetMgrTool()) {
        Ref<DriverDinosaur> self(this);
        // The delay equals the length of the rise, so the bobbing takes its start from the top.
        // The Ref lets FloatStep find out whether the driver has gone in the meantime.
        tool->DelayCall(1.0f, this, [self] { FloatStep(self); });
    }
}

void DriverDinosaur::FloatStep(Ref<DriverDinosaur> self) {
    DriverDinosaur* d = self.Get();
    // FloatAway may have come during the rise; a bob started now would work against the drift.
    if (!d || d->floatingAway_) return;
    const glm::vec3 at = d->transform()->localPosition();
    // Swings between the height reached and 0.35 below it: from y = 5 down to 4.65 and back. The
    // local position equals the world one here, as the driver has no parent.
    TweenHelper::TweenPositionTo(d->gameObject(), 1.0f, at + glm::vec3(0.0f, -0.35f, 0.0f),
                                 TweenHelper::Method::EaseInOut, TweenHelper::Style::PingPong, 0.0f);
}

bool DriverDinosaur::BailedOut() const {
    const SkeletonAnimation* p = parachute.Get();
    return gameObject()->activeInHierarchy() && !transform()->parent() && p && p->gameObject()->activeInHierarchy();
}

void DriverDinosaur::FloatAway() {
    // Set even when the driver is still in its car, so that a later PlayDie goes straight to the
    // drift.
    floatAwayDue_ = true;
    // The second test keeps a repeated call from starting the drift over.
    if (BailedOut() && !floatingAway_) StartFloatAway();
}

void DriverDinosaur::StartFloatAway() {
    floatingAway_ = true;
    // Starts from wherever the rise or the bobbing has brought the driver, and changes only y.
    const glm::vec3 at = transform()->position();
    TweenHelper::TweenPositionTo(gameObject(), kFloatAwaySeconds, glm::vec3(at.x, kFloatAwayY, at.z),
                                 TweenHelper::Method::EaseIn, TweenHelper::Style::Once, 0.0f);
}

void DriverDinosaur::DinosaurLongIdle() {
    // Range(0, 2) gives 0 or 1, which picks between the two variations. The clip cuts into the
    // idle loop, so the loop is queued again behind it; the timer goes on running for the next
    // one.
    SetClip(Random::Range(0, 2) == 0 ? clipNames.idle_2 : clipNames.idle_3, false);
    QueueClip(clipNames.idle, true);
}

}  // namespace dm
