#pragma once
// AdItemView: one entry of the more-apps list page. ShowAd holds the entry's
// place at the feed's height (the placeholder, and the loading mark) and
// downloads the app's list picture from the advert server; once it arrives
// the entry shows it at its own pixel size, made smaller to fit the entry's
// place (the entry's width, the feed's height), its touch box takes that size,
// and from then on a tap plays the button sound, opens the app's store link
// for the store channel and logs "onclick_<Name>".
//
// A picture that does not arrive is asked for again for as long as the entry
// lives, but after a wait that grows from kFirstRetryDelay to kMaxRetryDelay
// seconds of game time: a failing server is not asked once a frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/adverts/AdMessage.h"

#include <optional>

namespace dm {

class GameObject;
class UITexture;
class UIWidget;

class AdItemView : public Behaviour {
public:
    static void Describe(Reflect<AdItemView>& r);

    static constexpr float kFirstRetryDelay = 0.5f;
    static constexpr float kMaxRetryDelay = 8.0f;

    Ref<UIWidget> placeholderSprite;
    Ref<GameObject> loadingObject;
    std::optional<AdItemMessage> adItem;
    Ref<UITexture> pictureTexture;

    void ShowAd(const AdItemMessage& message);

    // Picture requests made so far (each attempt counts).
    int attempts() const { return attempts_; }
    bool ready() const { return ready_; }

    void Start() override;

private:
    Routine LoadPicture(AdItemMessage message);
    void OnItemClick(const AdItemMessage& message);

    int attempts_ = 0;
    bool ready_ = false;
};

}  // namespace dm
