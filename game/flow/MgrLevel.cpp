#include "game/flow/MgrLevel.h"

namespace dm {

void MgrLevel::Describe(Reflect<MgrLevel>& /*r*/) {}

}  // namespace dm
