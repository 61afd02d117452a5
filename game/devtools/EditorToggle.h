#pragma once
// EditorToggle: a button of the box-level editor that opens and closes one
// panel. Each press (not the release) flips its state and shows the panel
// when the state is open. The editor can hide all of its toggle buttons
// (neither drawn nor pressable) and show them again; the panels and their
// states stay as they are.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class GameObject;

class EditorToggle : public Behaviour {
public:
    static void Describe(Reflect<EditorToggle>& r);

    Ref<GameObject> _panel;
    // What the last press gave the panel; not read from the panel.
    bool _isOpen = false;

    void OnTogglePressed(GameObject* pressed, bool down);
    void ShowButton();
    void HideButton();

    void Start() override;

private:
    void SetButtonOn(bool on);
};

}  // namespace dm
