#include "game/flow/BackKeyHandler.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIRoot.h"
#include "game/app/App.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void BackKeyHandler::Describe(Reflect<BackKeyHandler>& r) { r.Field("_BackType", &BackKeyHandler::backType_); }

void BackKeyHandler::Update() {
    if (!Input::GetKey(KeyCode::Escape)) return;
    // An open view (a page, a panel, the confirm view itself) takes the key
    // first, and a press that closed one does not go on to the scene.
    if (UIPopup::BackKeyTaken()) return;
    Press();
}

void BackKeyHandler::Press() {
    if (UIPopup::AnyOpen()) return;
    const auto load = [](const char* scene) {
        if (MgrLevel* level = App::GetMgrLevel()) level->LoadScene(scene, 0.0f, LoadMode::LoadingCacheStreamFadeAsync);
    };
    switch (backType_) {
        case SceneBackType::Defult:
        case SceneBackType::Title: load("title"); break;
        case SceneBackType::SelectGame: load("selectgame"); break;
        case SceneBackType::Quit: Application::Quit(); break;
        case SceneBackType::SelectLevel: OpenConfirmView("selectlevel"); break;
        case SceneBackType::SelectMachine: OpenConfirmView("selectmachine"); break;
        case SceneBackType::EXP: OpenConfirmView("title"); break;
        default: break;
    }
}

void BackKeyHandler::StandDown() {
    // A confirm view open now would ask about a leave that is already decided.
    for (ConfirmView* view : FindObjectsOfType<ConfirmView>()) Destroy(view->gameObject());
    for (BackKeyHandler* back : FindObjectsOfType<BackKeyHandler>()) Destroy(back);
}

void BackKeyHandler::OpenConfirmView(const std::string& target) {
    if (FindObjectOfType<ConfirmView>()) return;  // one is open already
    auto tmpl = Resources::Load<Template>(kConfirmTemplate);
    if (!tmpl) {
        Log::Errorf("BackKeyHandler: there is no template '{}'", kConfirmTemplate);
        return;
    }
    // A widget is drawn and touched only under a root; a scene without
    // widgets of its own gets one for the view.
    UIRoot* root = UIRoot::First();
    if (!root) {
        root = GameObject::Create(kMadeRootName)->AddComponent<UIRoot>();
        root->SetManualWidth(kMadeRootWidth);
    }
    GameObject* view = UIRoot::AddChild(root->gameObject(), tmpl);
    if (!view) return;
    if (auto* confirm = view->GetComponent<ConfirmView>())
        confirm->TargetScene(target);
    else
        Log::Errorf("BackKeyHandler: the template '{}' has no ConfirmView", kConfirmTemplate);
}

}  // namespace dm
