#pragma once

namespace dm {

// Registers the shared display pieces (game/display) with the type registry.
void RegisterDisplayTypes();

}  // namespace dm
