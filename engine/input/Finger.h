#pragma once
// One finger as the gesture recogniser tracks it. Finger 0 is the first
// touch, or the mouse while there are no real touches.
#include <glm/glm.hpp>

namespace dm {

struct Finger {
    int index = 0;
    bool isDown = false;
    // Screen pixels, origin at the bottom-left. Kept after the finger lifts;
    // the mouse moves finger 0 even while no button is held.
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};     // where it went down
    glm::vec2 previousPosition{0.0f};  // at the previous frame
    double startTime = 0.0;            // unscaled seconds when it went down
    // It has left the tap tolerance since it went down: a drag, not a tap.
    bool moved = false;
};

}  // namespace dm
