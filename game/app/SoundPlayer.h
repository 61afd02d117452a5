#pragma once
// A scene's background music: plays its clip, looped and tracked, through
// MgrAudio as soon as it starts. The battle scenes keep it to turn it down.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <string>

namespace dm {

class AudioSource;

class SoundPlayer : public Behaviour {
public:
    static void Describe(Reflect<SoundPlayer>& r);

    // PlayTrackedSound(clipName, loop on, volume 1, pitch 1); null when the clip is missing.
    AudioSource* PlayClip();

    const std::string& clipName() const { return clipName_; }

    void Start() override;

private:
    // Set on the scene object; no code writes it.
    std::string clipName_;
};

}  // namespace dm
