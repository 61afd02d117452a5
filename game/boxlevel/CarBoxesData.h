#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace dm {

// The boxes that already stand on the car when a question begins.
struct CarBoxesData {
    // Where the car's box group stands, relative to the car's anchor on the board.
    glm::vec2 carBoxesPilePosition{0.0f, 0.0f};
    // One offset per box within the group, in file order; may be empty.
    std::vector<glm::vec2> carBoxesPosition;
};

}  // namespace dm
