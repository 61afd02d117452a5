#pragma once
// CornerButton: a small piece near the bottom right corner of the main
// camera's view, 2.2 units left of its right edge and 2 above its bottom.
// On its first frame it fades in and switches its own 2D collider on; it
// watches the 2D trigger of `_TriggerObject`, and the first object tagged
// "Player" to enter it switches that object off and sends the piece away:
// it fades out and is switched off 0.5 s later, for good. Other tags change
// nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class Collider2D;

class CornerButton : public Behaviour {
public:
    static void Describe(Reflect<CornerButton>& r);

    static constexpr float kFadeSeconds = 0.5f;
    // From the view's bottom right corner to the piece.
    static constexpr float kInsetX = -2.2f;
    static constexpr float kInsetY = 2.0f;

    void Awake() override;
    void Start() override;

    void OnWatchedContact(GameObject* reporter, Collider2D* other);
    void Show();
    void Hide();
    void Deactivate();
    void AdjustLayout();

    Ref<GameObject> triggerObject_;

private:
    void Anchor();
};

}  // namespace dm
