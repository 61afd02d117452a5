#include "engine/audio/RegisterAudio.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace dm {

void RegisterAudio() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterType(typeid(AudioClip), {".wav", ".ogg"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        std::string error;
        auto clip = AudioClip::FromFile(file, error);
        if (!clip) Log::Errorf("Resources: cannot load the sound {}", error);
        return clip;
    });
    TypeRegistry::RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace dm
