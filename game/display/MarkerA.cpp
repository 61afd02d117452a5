/*
 * Describe registers nothing, because the component carries no data.
 */
#include "game/display/MarkerA.h"

namespace dm {

void MarkerA::Describe(Reflect<MarkerA>&) {}

}  // namespace dm
