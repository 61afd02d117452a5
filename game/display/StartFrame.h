#pragma once
// What a run of SpriteFrameAnimation leaves on screen when it reaches its end.
#include <cstdint>

namespace dm {

enum class StartFrame : std::int32_t {
    Null = 0,        // the last frame stays, or the run loops
    Empty = 1,       // the widget is made fully transparent
    FirstFrame = 2,  // back to frame 0, playing stops
};

}  // namespace dm
