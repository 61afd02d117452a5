#include "game/display/PopupDismiss.h"

#include "engine/input/Input.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "game/app/App.h"
#include "game/app/MgrPrefab.h"

namespace dm {

void PopupDismiss::Describe(Reflect<PopupDismiss>& r) {
    r.Field("closeButton", &PopupDismiss::closeButton);
    r.Method("Close", &PopupDismiss::Close);
}

void PopupDismiss::Awake() {
    UIPopup::Of(gameObject())->onBack.Add([self = Ref<PopupDismiss>(this)] {
        if (PopupDismiss* p = self.Get()) p->Close();
    });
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
    // Only a press that goes down once the view takes presses: the finger
    // that opened it, still down or lifting now, and the second tap of a
    // double tap leave it open.
    const UIPopup* popup = GetComponent<UIPopup>();
    if (Input::anyPressDown() && (!popup || popup->ready())) Close();
}

void PopupDismiss::Close() {
    // The view goes once, however many requests arrive before it is gone.
    if (closed_) return;
    closed_ = true;
    if (MgrPrefab* prefabs = App::GetMgrPrefab()) prefabs->DestroyAndUnload(gameObject(), 0.0f);
}

}  // namespace dm
