/*
 * Re-raises each touch message as an event, putting this object first in the arguments so one
 * handler can serve many objects.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"

namespace dm {

void UIEventListener::Describe(Reflect<UIEventListener>&) {}

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    // Makes sure something delivers messages to the new listener; an existing one is returned
    // above without this step.
    UIEventSystem::Ensure();
    return go->AddComponent<UIEventListener>();
}

void UIEventListener::HandlePress(bool pressed) { onPress.Invoke(gameObject(), pressed); }
void UIEventListener::HandleClick() { onClick.Invoke(gameObject()); }
void UIEventListener::HandleDrag(glm::vec2 delta) { onDrag.Invoke(gameObject(), delta); }
void UIEventListener::HandleDrop(GameObject* dragged) { onDrop.Invoke(gameObject(), dragged); }
void UIEventListener::HandleHover(bool over) { onHover.Invoke(gameObject(), over); }

}  // namespace dm
