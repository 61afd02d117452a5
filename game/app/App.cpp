#include "game/app/App.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrResource.h"
#include "game/app/MgrTool.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"

namespace dm {

Ref<App> App::instance_;
bool App::isFirstRun_ = false;
Ref<MgrTool> App::mgrTool_;
Ref<MgrResource> App::mgrResource_;
Ref<MgrBundle> App::mgrBundle_;
Ref<MgrAudio> App::mgrAudio_;
Ref<MgrPrefab> App::mgrPrefab_;
Ref<MgrScene> App::mgrScene_;
Ref<MgrLevel> App::mgrLevel_;

namespace {
constexpr const char* kTemplatePath = "App";
constexpr const char* kFirstRunKey = "FirstRun";
}  // namespace

void App::Describe(Reflect<App>& r) {
    r.Field("extraTemplate", &App::extraTemplate_);
    r.Field("storeChannel", &App::storeChannel_);
    r.Field("resourceMode", &App::resourceMode_);
    r.Field("appId", &App::appId_);
    r.Field("appleStoreLink", &App::appleStoreLink_);
    r.Field("googleFreeStoreLink", &App::googleFreeStoreLink_);
    r.Field("amazonFreeStoreLink", &App::amazonFreeStoreLink_);
    r.Field("huaWeiFreeStoreLink", &App::huaWeiFreeStoreLink_);
    r.Field("googlePaidStoreLink", &App::googlePaidStoreLink_);
    r.Field("amazonPaidStoreLink", &App::amazonPaidStoreLink_);
    r.Field("huaWeiPaidStoreLink", &App::huaWeiPaidStoreLink_);
    r.Method("HWDebug", &App::HWDebug);
    r.Method("CheckHuaWeiUpdate", &App::CheckHuaWeiUpdate);
}

App* App::Instance() {
    if (App* live = instance_.Get()) return live;
    // A component of the template that asks for the hub while it wakes, before
    // the hub's own Awake has run, gets nothing rather than a second copy.
    static bool creating = false;
    if (creating) return nullptr;
    struct Creating {
        Creating() { creating = true; }
        ~Creating() { creating = false; }
    } guard;
    const auto tmpl = Resources::Load<Template>(kTemplatePath);
    if (!tmpl) {
        Log::Error("App: the hub template \"App\" is missing from the resources");
        return nullptr;
    }
    GameObject* go = Instantiate(tmpl);
    if (!go) {
        Log::Error("App: the hub template \"App\" could not be made into an object");
        return nullptr;
    }
    App* app = go->GetComponent<App>();
    // A hub that never woke has found no managers: take none of it, so that
    // the next call tries again instead of handing out empty slots.
    if (!app || !app->awoken()) {
        Log::Error(app ? "App: the root of the hub template \"App\" is inactive"
                       : "App: the hub template \"App\" has no App component");
        Destroy(go);
        ForgetTree(go);
        return nullptr;
    }
    go->SetName("App");
    instance_ = app;
    return app;
}

template <typename T>
static void ForgetIfIn(Ref<T>& slot, const GameObject* root) {
    if (T* held = slot.Get(); held && held->transform()->root() == root->transform()) slot.Reset();
}

void App::ForgetTree(const GameObject* root) {
    // A hub deeper in a refused copy may have filled the slots while it woke.
    ForgetIfIn(instance_, root);
    ForgetIfIn(mgrTool_, root);
    ForgetIfIn(mgrResource_, root);
    ForgetIfIn(mgrBundle_, root);
    ForgetIfIn(mgrAudio_, root);
    ForgetIfIn(mgrPrefab_, root);
    ForgetIfIn(mgrLevel_, root);
}

bool App::EnsureApp() { return Instance() != nullptr; }

MgrTool* App::GetMgrTool() {
    EnsureApp();
    return mgrTool_.Get();
}

MgrResource* App::GetMgrResource() {
    EnsureApp();
    return mgrResource_.Get();
}

MgrBundle* App::GetMgrBundle() {
    EnsureApp();
    return mgrBundle_.Get();
}

MgrAudio* App::GetMgrAudio() {
    EnsureApp();
    return mgrAudio_.Get();
}

MgrPrefab* App::GetMgrPrefab() {
    EnsureApp();
    return mgrPrefab_.Get();
}

MgrLevel* App::GetMgrLevel() {
    EnsureApp();
    return mgrLevel_.Get();
}

void App::SetMgrScene(MgrScene* scene) {
    if (!scene) {
        Log::Error("MgrScene Error!");
        return;
    }
    EnsureApp();
    mgrScene_ = scene;
}

MgrScene* App::GetMgrScene() {
    if (MgrScene* live = mgrScene_.Get()) return live;
    // The new controller registers itself while it wakes.
    return GameObject::Create("MgrScene")->AddComponent<MgrScene>();
}

void App::HWDebug(std::string text) { Log::Info("HWDebug: " + text); }

void App::CheckHuaWeiUpdate() {
    if (storeChannel_ == StoreChannel::HuaWeiFree) NativeBridge::Call("HWCheckUpdate");
}

void App::Awake() {
    // First, so that a manager asking for the hub while it is set up gets
    // this one and makes no second.
    if (!instance_) instance_ = this;
    DontDestroyOnLoad(gameObject());
    SpawnExtraTemplate();
    FindManagers();
    ApplyFrameRate();
    CheckFirstRun();
    CheckHuaWeiUpdate();
}

void App::SpawnExtraTemplate() {
    if (extraTemplate_) Instantiate(extraTemplate_);
}

namespace {

// The first T on `go` or its active descendants, depth first. Activity is
// read from the objects' own flags: while a fresh copy of the template wakes,
// the hub's Awake runs before its children are marked active in the hierarchy.
template <typename T>
T* FindInActiveTree(const GameObject* go) {
    if (!go->activeSelf()) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    for (Transform* child : go->transform()->children())
        if (T* found = FindInActiveTree<T>(child->gameObject())) return found;
    return nullptr;
}

}  // namespace

template <typename T>
T* App::FindOrAddManager(GameObject* parent, const std::string& name) {
    if (T* found = FindInActiveTree<T>(gameObject())) return found;
    GameObject* holder = GameObject::Create(name);
    T* added = holder->AddComponent<T>();
    holder->transform()->SetParent(parent->transform(), false);
    return added;
}

void App::FindManagers() {
    GameObject* hub = gameObject();
    mgrTool_ = FindOrAddManager<MgrTool>(hub, "MgrTool");
    mgrResource_ = FindOrAddManager<MgrResource>(hub, "MgrResource");
    mgrBundle_ = FindOrAddManager<MgrBundle>(hub, "MgrBundle");
    mgrAudio_ = FindOrAddManager<MgrAudio>(hub, "MgrAudio");
    mgrPrefab_ = FindOrAddManager<MgrPrefab>(hub, "MgrPrefab");
    mgrLevel_ = FindOrAddManager<MgrLevel>(hub, "MgrLevel");
}

void App::ApplyFrameRate() {
    const RuntimePlatform p = Application::platform();
    if (p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer) Application::SetTargetFrameRate(60);
}

void App::CheckFirstRun() {
    PreferenceStore& prefs = PreferenceStore::Shared();
    // Only the key's presence counts, whatever it holds.
    isFirstRun_ = !prefs.HasKey(kFirstRunKey);
    if (isFirstRun_) prefs.SetString(kFirstRunKey, "false");
}

}  // namespace dm
