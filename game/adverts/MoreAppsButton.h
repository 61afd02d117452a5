#pragma once
// MoreAppsButton: a button that advertises one of the maker's other apps.
// When it starts it removes itself if the network is unreachable; otherwise
// it chooses the advert server for the store channel, loads the advert feed
// into the feed store (AdView), picks the app to advertise, shows that app's
// button picture from the server (half its pixel size, made smaller to fit
// the button's size as the scene placed it) with its show tween,
// and from then on opens the list page "Ad/AdView" when tapped (a tap is
// answered once in 0.3 s). When the feed does not arrive or advertises
// nothing, the button stays as the scene placed it and takes no taps.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace dm {

class App;
class GameObject;
class TweenPosition;

class MoreAppsButton : public Behaviour {
public:
    static void Describe(Reflect<MoreAppsButton>& r);

    static constexpr const char* kPageTemplate = "Ad/AdView";
    static constexpr float kLoadDelay = 0.1f;
    static constexpr float kClickPause = 0.3f;

    Ref<GameObject> adButton;
    Ref<GameObject> hookTarget;
    Ref<TweenPosition> showTween;

    // Sets the feed store's server address for the hub's store channel.
    void ChooseAdServer();

    // The app the last feed load chose (0 until it chose one).
    std::int32_t advertisedId() const { return advertisedId_; }
    // The start routine has run to its end and the button takes taps.
    bool ready() const { return ready_; }

    void Start() override;

private:
    Routine LoadAdvert();
    Routine RestoreClick();
    // The feed load's end: the advertised id from the feed store, or none
    // when the load ends early.
    std::optional<std::int32_t> ChooseAdvertised(const App& app);
    void AddClickHandler();
    void OnButtonClick(GameObject* clicked);

    std::int32_t advertisedId_ = 0;
    bool ready_ = false;
    glm::vec2 slot_{0.0f};
};

}  // namespace dm
