/*
 * Switches on the button for the system language, listens to its taps and opens the matching
 * policy view under its own parent. A tap enters OnPrivacyClick, which clears clickEnabled_,
 * schedules EnableClick to set it again and passes the view's name to OpenPrivacyView. The
 * language is asked for again at the tap, not remembered from Start.
 */
#include "game/screens/PrivacyButton.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrTool.h"
#include "game/display/UIHook.h"

namespace dm {

void PrivacyButton::Describe(Reflect<PrivacyButton>& r) {
    r.Field("_ShiftedByHook", &PrivacyButton::shiftedByHook_);
    r.Field("_PopTarget", &PrivacyButton::popTarget_);
    r.Field("_ChineseButton", &PrivacyButton::chineseButton_);
    r.Field("_OtherButton", &PrivacyButton::otherButton_);
    r.Method("EnableClick", &PrivacyButton::EnableClick);
    r.Method("ShiftForHook", &PrivacyButton::ShiftForHook);
}

void PrivacyButton::Start() {
    const Ref<PrivacyButton> self(this);
    UIHook::HookScreen(
        gameObject(),
        [self] {
            if (PrivacyButton* b = self.Get()) b->ShiftForHook();
        },
        true);
    // Just the chosen button is touched. The other keeps the state the scene gave it, so it has to
    // start switched off if one button alone is to show.
    GameObject* chosen = SystemLanguage::IsChineseSimplified() ? chineseButton_.Get() : otherButton_.Get();
    if (!chosen) {
        Log::Errorf("PrivacyButton on '{}': the button of this language is not set", gameObject()->name());
        return;
    }
    chosen->SetActive(true);
    UIEventListener::Get(chosen)->onClick.Add([self](GameObject* clicked) {
        if (PrivacyButton* b = self.Get()) b->OnPrivacyClick(clicked);
    });
}

void PrivacyButton::OnPrivacyClick(GameObject* /*clicked*/) {
    // Example: after a tap accepted at 0 s, one at 0.1 s is dropped here and one at 0.3 s is taken
    // again.
    if (!clickEnabled_) return;
    clickEnabled_ = false;
    if (MgrTool* tool = App::GetMgrTool()) {
        tool->PopSmall(popTarget_.Get(), 0.0f);
        // Given this button as its owner, the call does nothing once the
        // button has gone with its scene.
        tool->DelayCall(kCoolDown, this, [this] { EnableClick(); });
    }
    OpenPrivacyView(SystemLanguage::IsChineseSimplified() ? kChineseView : kEnglishView);
}

void PrivacyButton::OpenPrivacyView(const std::string& viewName) {
    Transform* parent = transform()->parent();
    if (!parent) {
        // A view in the world's root would be under no widget root: unseen.
        Log::Errorf("PrivacyButton on '{}': the button has no parent to open '{}' under", gameObject()->name(),
                    viewName);
        return;
    }
    if (MgrPrefab* prefabs = App::GetMgrPrefab())
        prefabs->SpawnPrefab(parent->gameObject(), viewName, &PrivacyButton::ResetViewScale, LoadSource::Auto);
}

// Static, so the callback given to the prefab manager holds no pointer to a button that may be
// gone when it runs. A null view is ignored.
void PrivacyButton::ResetViewScale(GameObject* view) {
    if (view) view->transform()->SetLocalScale(glm::vec3(1.0f));
}

void PrivacyButton::EnableClick() { clickEnabled_ = true; }

void PrivacyButton::ShiftForHook() {
    // An absolute local position, so repeated calls leave the object in the same place.
    if (GameObject* go = shiftedByHook_.Get()) go->transform()->SetLocalPosition({90.0f, -70.3f, 0.0f});
}

}  // namespace dm
