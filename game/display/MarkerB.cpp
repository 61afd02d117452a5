/*
 * Registers no fields; the component's presence is its only information.
 */
#include "game/display/MarkerB.h"

namespace dm {

void MarkerB::Describe(Reflect<MarkerB>&) {}

}  // namespace dm
