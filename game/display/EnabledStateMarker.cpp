/*
 * Describes no fields, so reflection learns nothing of the flags.
 */
#include "game/display/EnabledStateMarker.h"

namespace dm {

void EnabledStateMarker::Describe(Reflect<EnabledStateMarker>&) {}

}  // namespace dm
