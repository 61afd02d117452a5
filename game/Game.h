#pragma once
// The game's entry points for the binary and the tests.

namespace dm {

// Registers every component type of the game with the engine's registry.
void RegisterGameTypes();

}  // namespace dm
