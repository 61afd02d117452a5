#pragma once
// Where MgrPrefab takes a template from; stored as a 32-bit integer.
#include <cstdint>

namespace dm {

enum class LoadSource : std::int32_t {
    Auto = 0,       // by the hub's resource mode
    Resources = 1,  // the resources folder "Prefabs/"
    Bundle = 2,     // an asset bundle
};

}  // namespace dm
