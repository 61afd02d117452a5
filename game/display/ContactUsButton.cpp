/*
 * Shows the label for the system language, and on a click pops the button and opens the matching
 * contact view. Start wires the click to OnContactClick, which closes the clickReady gate; ReArm,
 * run by a delayed call or by name, opens it again.
 */
#include "game/display/ContactUsButton.h"

#include "engine/core/Transform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrTool.h"
#include "game/display/UIHook.h"

namespace dm {

void ContactUsButton::Describe(Reflect<ContactUsButton>& r) {
    r.Field("chineseObject", &ContactUsButton::chineseObject);
    r.Field("otherObject", &ContactUsButton::otherObject);
    r.Field("clickTarget", &ContactUsButton::clickTarget);
    r.Field("hookTarget", &ContactUsButton::hookTarget);
    r.Field("popTarget", &ContactUsButton::popTarget);
    r.Method("ReArm", &ContactUsButton::ReArm);
}

void ContactUsButton::Start() {
    // The callback holds its own copy of the reference, so it needs nothing from this component
    // and does nothing once the object is gone.
    const Ref<GameObject> hook = hookTarget;
    UIHook::HookScreen(
        gameObject(),
        [hook] {
            if (GameObject* go = hook.Get()) go->transform()->SetLocalPosition({216.0f, -70.3f, 0.0f});
        },
        true);
    const bool chinese = SystemLanguage::IsChineseSimplified();
    if (chinese) {
        if (chineseObject) chineseObject->SetActive(true);
        if (otherObject) otherObject->SetActive(false);
    } else {
        if (chineseObject) chineseObject->SetActive(false);
        if (otherObject) otherObject->SetActive(true);
    }
    if (UIEventListener* listener = UIEventListener::Get(clickTarget.Get())) {
        // The listener may outlive this component, so the handler keeps a Ref and looks it up at
        // each click instead of holding a bare pointer.
        const Ref<ContactUsButton> self(this);
        listener->onClick.Add([self](GameObject* clicked) {
            if (ContactUsButton* b = self.Get()) b->OnContactClick(clicked);
        });
    }
}

void ContactUsButton::OnContactClick(GameObject*) {
    if (!clickReady) return;
    // Closed before the work starts, so a second click finds it shut.
    clickReady = false;
    MgrTool* tool = App::GetMgrTool();
    if (tool) {
        tool->PopSmall(popTarget.Get(), 0.0f);
        tool->DelayCall(0.5f, this, [this] { ReArm(); });
    }
    // The language is asked for again at each click, not remembered from Start.
    OpenContactView(SystemLanguage::IsChineseSimplified() ? "contactus_cn" : "contactus_en");
}

void ContactUsButton::ReArm() { clickReady = true; }

void ContactUsButton::OpenContactView(const std::string& viewName) {
    MgrPrefab* prefabs = App::GetMgrPrefab();
    if (!prefabs) return;
    Transform* parent = transform()->parent();
    // A button without a parent passes null as the parent. The scale is set in the callback, where
    // the view is at hand, and a null view is passed over.
    prefabs->SpawnPrefab(parent ? parent->gameObject() : nullptr, viewName,
                         [](GameObject* view) {
                             if (view) view->transform()->SetLocalScale(glm::vec3(1.0f));
                         },
                         LoadSource::Auto);
}

}  // namespace dm
