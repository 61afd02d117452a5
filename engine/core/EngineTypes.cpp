/*
 * Gathers the registration of audio, textures, animation and physics into one function, which runs
 * them in that order.
 */
#include "engine/core/EngineTypes.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Texture.h"

namespace dm {

void RegisterEngineTypes() {
    RegisterAudio();
    Texture::RegisterAssetType();
    RegisterAnimationTypes();
    RegisterPhysicsTypes();
}

}  // namespace dm
