/*
 * Nothing is registered here, as the component has no settings.
 */
#include "game/display/MarkerC.h"

namespace dm {

void MarkerC::Describe(Reflect<MarkerC>&) {}

}  // namespace dm
