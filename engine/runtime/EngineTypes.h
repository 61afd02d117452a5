#pragma once

namespace dm {

// Registers the asset types and components of every engine module (sounds,
// images, skeletons, physics bodies...) so that scene files and templates
// can name them. Idempotent; the Runtime calls it when it starts.
void RegisterEngineTypes();

}  // namespace dm
