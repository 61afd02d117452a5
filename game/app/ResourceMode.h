#pragma once
// Where object templates and scenes come from; stored as a 32-bit integer.
#include <cstdint>

namespace dm {

enum class ResourceMode : std::int32_t {
    Resource = 0,  // from the resources
    Bundle = 1,    // from asset bundles
};

}  // namespace dm
