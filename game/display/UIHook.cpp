/*
 * Empty definitions that read none of their arguments, whatever the caller passes.
 */
#include "game/display/UIHook.h"

namespace dm {

void UIHook::Describe(Reflect<UIHook>&) {}

void UIHook::HookButton(GameObject*, UIHookKind) {}

void UIHook::HookScreen(GameObject*, const std::function<void()>&, bool) {}

}  // namespace dm
