#pragma once
// UIHook: the points where screens and some buttons announce themselves when
// they start. Both hooks do nothing, and callers rely on that: in particular
// the layout change a screen hands to HookScreen never runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "game/display/UIHookKind.h"

#include <functional>

namespace dm {

class GameObject;

class UIHook : public Behaviour {
public:
    static void Describe(Reflect<UIHook>& r);

    static void HookButton(GameObject* target, UIHookKind kind);
    static void HookScreen(GameObject* screen, const std::function<void()>& adjustment, bool flag);
};

}  // namespace dm
