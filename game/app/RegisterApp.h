#pragma once

namespace dm {

// Registers the components of the hub and its managers for scene files and templates.
void RegisterAppTypes();

}  // namespace dm
