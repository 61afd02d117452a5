#pragma once
// AdView: the more-apps list page, made by a tap on the more-apps button
// from the template "Ad/AdView" at the top of the scene. It tints its
// background with the feed's colour (always opaque), lists the store
// channel's apps (or the random draw, in random mode) one under the other,
// one every 0.2 s, each with a divider above and below, and closes itself
// when its close button is pressed or the back key goes down. It is a
// popup view (UIPopup): nothing on it answers a press that goes down within
// 0.3 s of its opening. A single app is shown alone in the middle of the
// screen, without scrolling. A feed whose colour is missing or unsound
// leaves the background its own colour.
//
// The class also holds the feed store: the advert server's base address,
// the last feed read this run, and the random draw. They live for the whole
// run and are never written to storage.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/adverts/AdMessage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dm {

class GameObject;
class UITexture;

class AdView : public Behaviour {
public:
    static void Describe(Reflect<AdView>& r);

    // The feed store. AdServerUrl ends in "/"; before any server is chosen it
    // is kDefaultServerUrl.
    static constexpr const char* kDefaultServerUrl = "http://www.dinomath.example/AD/";
    static std::string AdServerUrl;
    static std::optional<AdMessage> AdConfig;
    static std::int32_t RandomAdMaxNum;
    static std::optional<std::vector<std::int32_t>> RandomAdList;
    // Back to how a run starts (tests).
    static void ResetFeedStore();

    static constexpr float kItemInterval = 0.2f;
    static constexpr int kDividerGap = 20;

    std::shared_ptr<Template> itemTemplate;
    std::shared_ptr<Template> dividerTemplate;
    Ref<GameObject> closeButton;
    Ref<GameObject> listRoot;
    Ref<UITexture> background;

    int nextY() const { return nextY_; }

    // Places one entry at once (a list of one id), or starts the layout.
    void FillList(const std::vector<std::int32_t>& ids);

    // Plays the button sound and takes the page away (once).
    void Close();

    void Awake() override;
    void Start() override;

private:
    Routine LayOutItems(std::vector<std::int32_t> ids);
    void OnClosePress(GameObject* pressed, bool down);
    GameObject* AddDivider(int y);

    int nextY_ = 0;
    bool closed_ = false;
};

}  // namespace dm
