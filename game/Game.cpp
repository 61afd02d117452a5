#include "game/Game.h"

namespace dm {

void RegisterGameTypes() {
    // Each subsystem's Register*() is called here as it lands.
}

}  // namespace dm
