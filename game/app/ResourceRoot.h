#pragma once
// The folder under the top of the resources that a name is looked up in.
#include <cstdint>

namespace dm {

enum class ResourceRoot : std::int32_t {
    Root = 0,           // the name is the whole path
    JsonRoot = 1,       // "Jsons/"
    PrefabRoot = 2,     // "Prefabs/"
    AnimationRoot = 3,  // "Animations/"
    TextureRoot = 4,    // "Textures/"
    AudioRoot = 5,      // "Audios/"
};

}  // namespace dm
