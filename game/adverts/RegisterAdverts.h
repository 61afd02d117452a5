#pragma once

namespace dm {

// Registers the components of the more-apps button, page and list items.
void RegisterAdvertsTypes();

}  // namespace dm
