#pragma once

namespace dm {

// Registers the components of the front screens: the splash, the logo and
// title screens, the rating prompts, the privacy and corner buttons, and
// the hub menu's and the learning report's.
void RegisterScreensTypes();

}  // namespace dm
