#include "game/flow/MarkerD.h"

namespace dm {

void MarkerD::Describe(Reflect<MarkerD>&) {}

}  // namespace dm
