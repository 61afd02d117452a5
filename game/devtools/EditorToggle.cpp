/*
 * Turns presses on a button into opening and closing a panel, and lets the button itself be
 * hidden. Start hooks up OnTogglePressed, which alone changes _isOpen.
 */
#include "game/devtools/EditorToggle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIEventListener.h"

namespace dm {

void EditorToggle::Describe(Reflect<EditorToggle>& r) {
    r.Field("_panel", &EditorToggle::_panel);
    r.Method("ShowButton", &EditorToggle::ShowButton);
    r.Method("HideButton", &EditorToggle::HideButton);
}

void EditorToggle::Start() {
    Ref<EditorToggle> self(this);
    UIEventListener::Get(gameObject())->onPress.Add([self](GameObject* pressed, bool down) {
        if (EditorToggle* t = self.Get()) t->OnTogglePressed(pressed, down);
    });
}

void EditorToggle::OnTogglePressed(GameObject* /*pressed*/, bool down) {
    if (!down) return;
    _isOpen = !_isOpen;
    if (GameObject* panel = _panel.Get()) panel->SetActive(_isOpen);
}

// Switches the components and leaves the object active. Both change together, since hiding only
// the sprite would leave an invisible spot that still takes presses. A missing component is
// skipped.
void EditorToggle::SetButtonOn(bool on) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(on);
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(on);
}

void EditorToggle::ShowButton() { SetButtonOn(true); }

void EditorToggle::HideButton() { SetButtonOn(false); }

}  // namespace dm
