/*
 * Describe stays empty because the type declares no fields.
 */
#include "game/display/MarkerD.h"

namespace dm {

void MarkerD::Describe(Reflect<MarkerD>&) {}

}  // namespace dm
