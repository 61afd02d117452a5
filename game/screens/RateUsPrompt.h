#pragma once
// RateUsPrompt: a panel that asks the player to rate the game, with the
// badge of the build's store and two buttons: rate (opens this game's store
// page) and close. It counts the starts of its screen in
// "CenterRateInterval" and shows while the count is above `_ShowThreshold`
// (2: from the fourth start on); either button sends it away for ten starts
// (the counter goes to -7). Its buttons listen only from one second after it
// shows, so that a tap meant for the screen below does not answer it. While
// it shows it is a popup view (UIPopup): the back key goes to it, and once
// its buttons listen it answers the key as its close button.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/app/StoreChannel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dm {

class App;

class RateUsPrompt : public Behaviour {
public:
    static void Describe(Reflect<RateUsPrompt>& r);

    static constexpr const char* kCounterKey = "CenterRateInterval";
    static constexpr int kAfterAnswer = -7;
    static constexpr float kListenDelay = 1.0f;

    static int CenterRateInterval();
    static void CenterRateInterval(int value);
    // The page the rate button opens on `channel`. The paid Amazon and
    // HuaWei builds send the player to the free build's page: the ratings
    // are gathered there.
    static const std::string& StorePageFor(const App& app, StoreChannel channel);

    void Start() override;
    void ShowStoreIcon();
    void BindButtons();
    void OnRateClick(GameObject* clicked);
    void OnCloseClick(GameObject* clicked);

    bool listening() const { return listening_; }

    Ref<GameObject> panel_;
    Ref<GameObject> rateButton_;
    Ref<GameObject> closeButton_;
    std::vector<Ref<GameObject>> storeIcons_;  // Google, Amazon, HuaWei
    std::vector<Ref<GameObject>> chineseVariants_;
    std::vector<Ref<GameObject>> traditionalVariants_;
    std::vector<Ref<GameObject>> otherVariants_;
    std::int32_t showThreshold_ = 2;

private:
    bool listening_ = false;
};

}  // namespace dm
