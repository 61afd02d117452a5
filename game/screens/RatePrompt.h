#pragma once
// RatePrompt: a dinosaur holding up a sign of five stars that asks the
// player to rate the game; a tap opens this game's page in the store of the
// build's store channel. It counts the starts of its screen in "RateInterval"
// and shows from the third start on; after a tap it stays away for five
// starts (the counter goes to -3). The dinosaur for Chinese and simplified
// Chinese is one object, the one for every other language another.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/app/StoreChannel.h"

#include <string>

namespace dm {

class App;

class RatePrompt : public Behaviour {
public:
    static void Describe(Reflect<RatePrompt>& r);

    static constexpr const char* kCounterKey = "RateInterval";
    static constexpr int kShowFrom = 3;
    static constexpr int kAfterClick = -3;
    static constexpr const char* kIdleClips[] = {"xipaizizayan", "yaotouhuangnao", "yaotouhuangnaozayan"};

    // The stored count of starts (0 when absent).
    static int RateInterval();
    static void RateInterval(int value);
    // This game's page in the store of `channel`.
    static const std::string& StorePageFor(const App& app, StoreChannel channel);

    void Start() override;
    void PlayIntro();
    void PlayRandomIdle();
    void OnRateClick(GameObject* clicked);

    SkeletonAnimation* dinosaur() const { return dinosaur_.Get(); }

    Ref<GameObject> promptButton_;
    Ref<GameObject> chineseDinosaur_;
    Ref<GameObject> otherDinosaur_;

private:
    Ref<SkeletonAnimation> dinosaur_;
};

}  // namespace dm
