#include "game/display/PopupDismiss.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrPrefab.h"

namespace dm {
namespace {

bool AnythingHeld() {
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (Input::GetKey(static_cast<KeyCode>(k))) return true;
    for (int b = 0; b < Input::kMouseButtonCount; ++b)
        if (Input::GetMouseButton(b)) return true;
    // A finger lifted this frame is still listed, as ended: the release of
    // the tap that opened the view must not close it again.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const TouchPhase phase = Input::GetTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    return false;
}

}  // namespace

void PopupDismiss::Describe(Reflect<PopupDismiss>& r) {
    r.Field("closeButton", &PopupDismiss::closeButton);
    r.Method("Close", &PopupDismiss::Close);
}

void PopupDismiss::Start() {
    if (UIEventListener* listener = UIEventListener::Get(closeButton.Get())) {
        const Ref<PopupDismiss> self(this);
        listener->onClick.Add([self](GameObject*) {
            if (PopupDismiss* p = self.Get()) p->Close();
        });
    }
}

void PopupDismiss::Update() {
    if (AnythingHeld()) Close();
}

void PopupDismiss::Close() {
    // The view goes once, however many requests arrive before it is gone.
    if (closed_) return;
    closed_ = true;
    if (MgrPrefab* prefabs = App::GetMgrPrefab()) prefabs->DestroyAndUnload(gameObject(), 0.0f);
}

}  // namespace dm
