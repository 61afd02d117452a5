#pragma once
// TitleScreen: the title, scene "title". On arrival four dinosaurs play their
// intro to a car-crash sound and the object behind `_ShakeTarget` shakes
// 1.15 s in; after one second the subtitle of the system language shows with
// its spoken line; from 2.36 s on, every 4 s, the third and fourth dinosaurs
// cheer or roar (at least one of them roars). The start button is the only
// way on: its first tap switches its collider off, pops it, plays
// "button_click" and asks, 1.2 s later, for the tutorial "teach" while
// EnterGameNum is 0 or below, else for the hub menu "selectgame".
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <string>

namespace dm {


class TitleScreen : public Behaviour {
public:
    static void Describe(Reflect<TitleScreen>& r);

    static constexpr const char* kIntroClip = "10_shouyedonghua";
    static constexpr const char* kIdleClip = "11_idle";
    static constexpr const char* kCheerClip = "12_kaixin2";
    static constexpr const char* kRoarClip = "13_houjiao2";
    static constexpr float kSubtitleDelay = 1.0f;
    static constexpr float kShakeDelay = 1.15f;
    static constexpr float kCompeteFirst = 2.36f;
    static constexpr float kCompeteEvery = 4.0f;
    static constexpr float kLeaveDelay = 1.2f;

    void Start() override;

    // The hub's children in the log, for a look at what the hub holds.
    void DebugLog();
    // One turn of the third and fourth dinosaurs: 0 keeps what plays, 1
    // cheers, 2 roars; the pair is drawn again until one of them is a 2.
    void DinosaurCompeteAnimPlay();
    // The subtitle object and spoken line of the system language.
    void ShowSubtitle();
    void OnStartClick(GameObject* clicked);
    // "teach" on a first run (EnterGameNum 0 or below), else "selectgame".
    void LeaveTitle();
    static std::string NextScene(int enterGameNum);

    Ref<Transform> shakeTarget_;
    Ref<SkeletonAnimation> dinosaur1_;
    Ref<SkeletonAnimation> dinosaur2_;
    Ref<SkeletonAnimation> dinosaur3_;
    Ref<SkeletonAnimation> dinosaur4_;
    Ref<GameObject> chineseSubtitle_;
    Ref<GameObject> traditionalSubtitle_;
    Ref<GameObject> japaneseSubtitle_;
    Ref<GameObject> otherSubtitle_;
    Ref<GameObject> koreanSubtitle_;
    Ref<GameObject> startButton_;

private:
    Routine PlayIntro();
    static void PlayThenIdle(SkeletonAnimation* dinosaur, const char* clip);
    static void PlaySound(const char* name);
};

}  // namespace dm
