/*
 * Places a piece by the main camera's view in Awake, then fades it in and subscribes it to another
 * object's trigger in Start. A contact by the player goes through OnWatchedContact to Hide, which
 * starts the fade-out and leaves Deactivate to a delayed call. AdjustLayout is reached through the
 * screen hook and replaces the anchored place with a fixed local one.
 */
#include "game/screens/CornerButton.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/display/PhysicsEventRelay.h"
#include "game/display/UIHook.h"

namespace dm {

void CornerButton::Describe(Reflect<CornerButton>& r) {
    r.Field("_TriggerObject", &CornerButton::triggerObject_);
    r.Method("Show", &CornerButton::Show);
    r.Method("Hide", &CornerButton::Hide);
    r.Method("Deactivate", &CornerButton::Deactivate);
    r.Method("AdjustLayout", &CornerButton::AdjustLayout);
}

void CornerButton::Awake() {
    // Anchored before the hook is registered, so the anchor cannot overwrite a layout that the
    // hook has applied.
    Anchor();
    const Ref<CornerButton> self(this);
    UIHook::HookScreen(
        gameObject(),
        [self] {
            if (CornerButton* b = self.Get()) b->AdjustLayout();
        },
        true);
}

// The camera sits at a negative z looking along +z, so minus its z is its
// distance to the plane z = 0, where the piece stands.
void CornerButton::Anchor() {
    const Camera* camera = Camera::main();
    if (!camera) {
        Log::Warningf("CornerButton on '{}': there is no main camera to anchor to; it stays where it is",
                      gameObject()->name());
        return;
    }
    const float z = camera->transform()->position().z;
    const glm::vec3 corner = camera->ScreenToWorldPoint({static_cast<float>(Input::screenWidth()), 0.0f, -z});
    // Example: with the corner at x = 12.8, y = 0 the piece lands at x = 10.6, y = 2.
    transform()->SetPosition(corner + glm::vec3(kInsetX, kInsetY, 0.0f));
}

void CornerButton::Start() {
    // Comes before the check below, so the piece appears even when there is nothing to watch.
    Show();
    GameObject* watched = triggerObject_.Get();
    if (!watched) {
        Log::Warningf("CornerButton on '{}': no _TriggerObject is set; nothing sends it away", gameObject()->name());
        return;
    }
    // The listener belongs to the watched object's relay, so it looks this button up at each
    // contact and does nothing once the button is gone.
    const Ref<CornerButton> self(this);
    PhysicsEventRelay::Get(watched)->triggerEnter.Add(this, [self](GameObject* reporter, Collider2D* other) {
        if (CornerButton* b = self.Get()) b->OnWatchedContact(reporter, other);
    });
}

void CornerButton::Show() {
    TweenAlpha::Begin(gameObject(), kFadeSeconds, 1.0f);
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(true);
}

void CornerButton::OnWatchedContact(GameObject* /*reporter*/, Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (GameObject* watched = triggerObject_.Get()) watched->SetActive(false);
    Hide();
}

void CornerButton::Hide() {
    TweenAlpha::Begin(gameObject(), kFadeSeconds, 0.0f);
    // The delay equals the fade time; switching the object off at once would cut the fade short.
    if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(kFadeSeconds, this, [this] { Deactivate(); });
}

void CornerButton::Deactivate() { gameObject()->SetActive(false); }

void CornerButton::AdjustLayout() { transform()->SetLocalPosition({13.5f, -5.1f, 10.0f}); }

}  // namespace dm
