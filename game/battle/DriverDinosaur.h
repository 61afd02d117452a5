#pragma once
// DriverDinosaur: the dinosaur at the wheel of a battle car. It plays its
// clips and voice as its car enters the battle, drives, fires, is hit, wins
// or loses, and fills quiet moments with a random long idle every 5 s. When
// its car is beaten it bails out under a parachute and floats above the
// battlefield until the result comes, and then drifts up out of sight.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <string>

namespace dm {

// The clip names of a driver; a driver's object may store others.
struct DinosaurClipNames {
    std::string debut = "1_chuchang";
    std::string drive = "2_kaiche";
    std::string idle = "3_idle";
    std::string idle_2 = "3_idle2";
    std::string idle_3 = "3_idle3";
    std::string backSit = "4_houqing";
    std::string happy = "5_kaixin";
    std::string beAttacked = "6_beiji";
    std::string victory = "7_shengli";
    std::string die = "8_jiangluosan";
    std::string dizziness = "9_xuanyun";

    static void Describe(Reflect<DinosaurClipNames>& r);
};

class DriverDinosaur : public Behaviour {
public:
    static void Describe(Reflect<DriverDinosaur>& r);

    // Every clip plays on its track 0.
    Ref<SkeletonAnimation> skeleton;
    DinosaurClipNames clipNames;
    // Hidden at the debut, shown at the defeat.
    Ref<SkeletonAnimation> parachute;
    bool hasVoice = false;

    // Each operation but PlayIdle and DinosaurLongIdle first cancels the
    // pending long idle.
    void PlayDebut();
    void PlayDrive();
    // Queues the idle loop and (re)starts the long-idle timer: 5 s, then every 5 s.
    void PlayIdle();
    void PlayBackSit();
    void PlayHappy();
    void PlayBeAttacked();
    void PlayDizziness();
    void PlayVictory();
    // Bails out: the parachute opens, the driver leaves its car, rises to
    // y = 5 in 1 s and then bobs there.
    void PlayDie();
    // Out of its car under its open parachute.
    bool BailedOut() const;
    // The result is coming: a driver that has bailed out, or bails out from
    // now on (its car's ejection comes a little after the result starts),
    // drifts up and out of sight (to kFloatAwayY, above the top of every
    // screen shape, in kFloatAwaySeconds), so that the result panel that
    // comes next is not read as one thing with its parachute. A driver in
    // its car stays as it is; the next debut forgets the request.
    void FloatAway();
    static constexpr float kFloatAwayY = 16.0f;
    static constexpr float kFloatAwaySeconds = 1.5f;
    // Called by the long-idle timer by name.
    void DinosaurLongIdle();

private:
    void CancelLongIdle();
    void SetClip(const std::string& clip, bool loop);
    void QueueClip(const std::string& clip, bool loop);
    // "base" + a random integer from 1 to `last`, as a one-shot.
    static void PlayNumbered(const std::string& base, int last);
    static void FloatStep(Ref<DriverDinosaur> self);
    void StartFloatAway();
    bool floatAwayDue_ = false;
    bool floatingAway_ = false;
};

}  // namespace dm
