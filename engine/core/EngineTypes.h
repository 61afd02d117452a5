#pragma once

namespace dm {

// Registers the engine's own asset types and components (sounds, images,
// skeletons, physics bodies...) so that scene files and templates can name
// them. Idempotent; the Engine calls it when it starts.
void RegisterEngineTypes();

}  // namespace dm
