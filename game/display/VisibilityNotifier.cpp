/*
 * Relays an object's visibility callbacks to two handler lists, which other code reaches through a
 * get-or-add lookup.
 */
#include "game/display/VisibilityNotifier.h"

#include "engine/core/GameObject.h"

namespace dm {

void VisibilityNotifier::Describe(Reflect<VisibilityNotifier>&) {}

VisibilityNotifier* VisibilityNotifier::Get(GameObject* go) {
    if (!go) return nullptr;
    // Looking before adding lets repeated calls for one object share the same handler lists.
    if (auto* n = go->GetComponent<VisibilityNotifier>()) return n;
    return go->AddComponent<VisibilityNotifier>();
}

void VisibilityNotifier::OnBecameVisible() {
    if (!onVisible.Empty()) onVisible.Invoke();
}

void VisibilityNotifier::OnBecameInvisible() {
    if (!onInvisible.Empty()) onInvisible.Invoke();
}

void VisibilityNotifier::OnApplicationQuit() { SetEnabled(false); }

}  // namespace dm
