#pragma once

namespace dm {

// Registers the components of the box-level editor and the debug console.
void RegisterDevtoolsTypes();

}  // namespace dm
