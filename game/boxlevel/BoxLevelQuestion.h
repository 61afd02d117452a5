#pragma once

#include "game/boxlevel/BoxesData.h"
#include "game/boxlevel/CarBoxesData.h"

#include <vector>

namespace dm {

// One question of a box level as read from its level file.
struct BoxLevelQuestion {
    int number = 0;         // 1 to 5: the "Question_<n>" it came from
    bool valid = false;     // false when the file's entry was missing or bad
    int rightNumber = 0;    // how many boxes the car holds when solved
    CarBoxesData carBoxes;  // the car's preset boxes
    std::vector<BoxesData> boxPiles;  // in the order in which they drop

    // What the player still has to bring: rightNumber less the car's boxes.
    int NeededNumber() const { return rightNumber - static_cast<int>(carBoxes.carBoxesPosition.size()); }
};

}  // namespace dm
