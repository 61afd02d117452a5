#pragma once
// HomeButtonPanel: a home button that asks for a second tap. At rest it
// shows its home face; a first tap swaps it for the confirm face (a pop and
// "button_press"), and the home face comes back 2 s after that tap if
// nothing follows. A tap while the confirm face shows plays
// "button_confirm" and leaves for `_SceneName`. Each accepted tap makes the
// panel deaf for 0.8 s; while a finger rests on it the shown face swells.
//
// The toolkit's press and click messages reach the panel's own object,
// which carries the collider, whichever face shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEventReceiver.h"

#include <string>

namespace dm {

class GameObject;

class HomeButtonPanel : public Behaviour, public UIEventReceiver {
public:
    static constexpr float kBusySeconds = 0.8f;
    static constexpr float kRevertSeconds = 2.0f;
    static constexpr float kLoadDelaySeconds = 0.3f;

    static void Describe(Reflect<HomeButtonPanel>& r);

    Ref<GameObject> homeIcon_;
    Ref<GameObject> confirmIcon_;
    std::string sceneName_;

    bool homeShown() const { return homeShown_; }
    bool busy() const { return busy_; }

    void Start() override;
    void HandlePress(bool pressed) override;
    void HandleClick() override;
    // Shows the home face (true) or the confirm face (false).
    void ShowFace(bool home);
    void ClearBusy();
    // Waits 2 s, then shows the home face again.
    Routine RevertLater();

private:
    bool homeShown_ = true;
    bool busy_ = false;
};

}  // namespace dm
