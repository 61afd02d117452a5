#pragma once

namespace dm {

// Registers the components of the hub menu, the learning report and the
// home button for scene files and templates.
void RegisterHubScreensTypes();

}  // namespace dm
