/*
 * Registers the clip loader and the source component once per process, using a static flag that is
 * set before the work begins. The loader builds a clip from bytes already in memory, whichever
 * place they came from.
 */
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
    // Through bytes, so that clips load the same way from files and from bundles.
    Resources::RegisterBytesType(typeid(AudioClip), {".wav", ".ogg"},
                                 [](const std::string& bytes, const std::string& source) -> std::shared_ptr<Asset> {
                                     std::string error;
                                     auto clip = AudioClip::FromBytes(bytes.data(), bytes.size(), error);
                                     // A failed decode is logged with the name of its source, and
                                     // the null clip is still returned to the caller.
                                     if (!clip) Log::Errorf("Resources: cannot load the sound {}: {}", source, error);
                                     return clip;
                                 });
    TypeRegistry::RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace dm
