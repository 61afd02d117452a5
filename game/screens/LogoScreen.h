#pragma once
// LogoScreen: the game's logo, the second screen. It plays
// "loading_animation" and goes on to the title "title" after `_TitleDelay`
// seconds, or at once when a key, a mouse button or a finger goes down once
// the first 0.3 s have passed. A press in the first 0.3 s is ignored and not
// remembered (a key still held afterwards does not count: only going down
// does). The title is asked for once; the scene loader refuses a second ask
// while the first load runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class LogoScreen : public Behaviour {
public:
    static void Describe(Reflect<LogoScreen>& r);

    static constexpr float kGraceSeconds = 0.3f;
    static constexpr const char* kSound = "loading_animation";
    static constexpr const char* kNextScene = "title";

    void Start() override;
    void OnGUI() override;

    // Leaves for the title: stops the sound and asks for "title". Scheduled
    // by name, so that a press can cancel it.
    void ToTitle();
    // From now on a press skips to the title.
    void AllowSkip();

    bool canSkip() const { return canSkip_; }

    // Seconds after which the title comes by itself.
    float titleDelay_ = 8.0f;

private:
    bool canSkip_ = false;
};

}  // namespace dm
