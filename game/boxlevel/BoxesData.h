#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace dm {

// One pile of unit boxes on the ground: it drops as one number block.
struct BoxesData {
    // World position of the pile's number block.
    glm::vec2 boxesPilePosition{0.0f, 0.0f};
    // One offset per unit cell from the block's position, in file order.
    std::vector<glm::vec2> boxesPosition;
};

}  // namespace dm
