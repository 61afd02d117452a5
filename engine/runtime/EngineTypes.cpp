/*
 * Runs each engine module's registration in turn and keeps no state, so a repeated call reaches
 * all of them again and each must accept that, as Texture does with its static flag.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/Texture.h"
#include "engine/ui/RegisterUI.h"

namespace dm {

void RegisterEngineTypes() {
    RegisterAudio();
    Texture::RegisterAssetType();
    RegisterAnimationTypes();
    RegisterPhysicsTypes();
    GestureRecognizer::RegisterType();
    RegisterRenderTypes();
    RegisterUITypes();
}

}  // namespace dm
