#pragma once
// BrandSplash: the first screen of the game. On its first frame it plays the
// maker's five-note jingle (each note a tracked sound, at fixed times), then
// drops the maker's logo out of the picture and asks for the logo screen
// "logo". Nothing skips it: the same 4.1 s every time, touches and keys
// included. A missing clip is a silent gap; the timing stays.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dm {

class BrandSplash : public Behaviour {
public:
    static void Describe(Reflect<BrandSplash>& r);

    // One note of the jingle and the wait after it.
    struct Note {
        const char* sound;
        float wait;
    };
    static constexpr Note kJingle[] = {
        {"quillant_idea", 0.7f}, {"quillant_aha", 0.6f}, {"quillant_water", 0.5f},
        {"quillant_new_brand", 1.5f}, {"quillant_end", 0.3f},
    };
    // How far the logo falls (world units, straight down) and for how long;
    // the next screen is asked for as the fall ends.
    static constexpr float kDropDistance = 15.0f;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr const char* kNextScene = "logo";

    void Start() override;

    // The logo that drops at the end of the jingle.
    Ref<GameObject> logo_;

private:
    Routine PlayJingle();
    void DropLogo();
};

}  // namespace dm
