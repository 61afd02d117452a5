#pragma once
// The widget toolkit's registrations: every component of engine/ui for
// scene files and templates. Idempotent.

namespace dm {

void RegisterUITypes();

}  // namespace dm
