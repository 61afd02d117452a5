#pragma once
// The kinds of button that UIHook::HookButton is told about.

namespace dm {

enum class UIHookKind : int { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

}  // namespace dm
