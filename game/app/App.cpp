/*
 * Creates the hub from its template on demand and serves its managers from static slots. Instance
 * makes the copy, the hub's Awake fills the slots while that copy wakes, and Instance then accepts
 * the copy or destroys it and clears what it left in the slots. The manager getters first ensure a
 * hub and then read their slot, so they give null when none could be made. The advert address
 * functions stand apart: they combine an override, the environment and the template's settings.
 */
#include "game/app/App.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "game/app/HubSceneFlow.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrResource.h"
#include "game/app/MgrTool.h"

#include <cstdlib>
#include <optional>

namespace dm {

Ref<App> App::instance_;
bool App::isFirstRun_ = false;
Ref<MgrTool> App::mgrTool_;
Ref<MgrResource> App::mgrResource_;
Ref<MgrBundle> App::mgrBundle_;
Ref<MgrAudio> App::mgrAudio_;
Ref<MgrPrefab> App::mgrPrefab_;
HubSceneFlow* App::sceneFlow_ = nullptr;

namespace {
constexpr const char* kTemplatePath = "App";
constexpr const char* kFirstRunKey = "FirstRun";
}  // namespace

// The names are the link to data outside the class: the template's settings are stored under them
// and the native side calls methods by them. Renaming one here needs the same change there.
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
    r.Field("storeRegion", &App::storeRegion_);
    r.Field("adServerGoogle", &App::adServerGoogle_);
    r.Field("adServerAmazon", &App::adServerAmazon_);
    r.Field("adServerHuaWei", &App::adServerHuaWei_);
    r.Field("adServerAppleCN", &App::adServerAppleCN_);
    r.Field("adServerApple", &App::adServerApple_);
    r.Method("HWDebug", &App::HWDebug);
    r.Method("CheckHuaWeiUpdate", &App::CheckHuaWeiUpdate);
}

App* App::Instance() {
    if (App* live = instance_.Get()) return live;
    // A component of the template that asks for the hub while it wakes, before
    // the hub's own Awake has run, gets nothing rather than a second copy.
    static bool creating = false;
    if (creating) return nullptr;
    // The destructor clears the flag on every way out, early returns included. Left set, it would
    // make every later call without a live hub return null.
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
    // The native side addresses its messages to an object of this name, so the copy must carry it
    // whatever Instantiate called it.
    go->SetName("App");
    // Awake keeps the hub that woke first; this makes the hub on the copy's root the one in use
    // even if another one inside the template woke before it.
    instance_ = app;
    return app;
}

// Compares root transforms, so a slot is cleared when its manager sits at any depth of the refused
// copy and kept when it belongs to another tree.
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
    // The scene loader is held by the flow and not in a slot here, so the flow has to drop it
    // itself.
    if (sceneFlow_) sceneFlow_->ForgetLoaderIn(root);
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
    return sceneFlow_ ? sceneFlow_->loader() : nullptr;
}

void App::SetMgrScene(MgrScene* scene) {
    if (!scene) {
        Log::Error("MgrScene Error!");
        return;
    }
    // The result is not checked: the controller is handed to the flow even when no hub could be
    // made.
    EnsureApp();
    if (sceneFlow_) sceneFlow_->SetScene(scene);
}

MgrScene* App::GetMgrScene() {
    if (!sceneFlow_) return nullptr;
    if (MgrScene* live = sceneFlow_->scene()) return live;
    // The new controller registers itself while it wakes.
    return sceneFlow_->MakeBareScene();
}

void App::HWDebug(std::string text) { Log::Info("HWDebug: " + text); }

std::string App::adServerOverride_;

namespace {
// A base address the adverts may use: http or https, ending in "/".
std::optional<std::string> AsServerBase(std::string url) {
    if (!UrlOpener::IsWebLink(url)) return std::nullopt;
    if (url.back() != '/') url += '/';
    return url;
}
}  // namespace

bool App::SetAdServerOverride(const std::string& url) {
    const auto base = AsServerBase(url);
    if (!base) return false;
    // Takes effect when AdServerFor is next called; an address already copied to
    // AdView::AdServerUrl stays until ChooseAdServer runs again.
    adServerOverride_ = *base;
    return true;
}

// Afterwards the environment variable, if set, counts again.
void App::ClearAdServerOverride() { adServerOverride_.clear(); }

std::string App::AdServerOverride() {
    if (!adServerOverride_.empty()) return adServerOverride_;
    const char* env = std::getenv(kAdServerEnvironment);
    if (!env || !*env) return {};
    if (const auto base = AsServerBase(env)) return *base;
    // The variable is read again on each call that finds no set override, so without this flag a
    // bad value would be logged every time.
    static bool warned = false;
    if (!warned) Log::Warningf("App: {} is not an http or https address; the advert servers stay", kAdServerEnvironment);
    warned = true;
    return {};
}

// An override wins before the channel is looked at. The template's addresses are returned as they
// stand, without the link check and the added "/" that an override gets; ChooseAdServer does both
// on the result.
std::string App::AdServerFor(StoreChannel channel) const {
    if (std::string over = AdServerOverride(); !over.empty()) return over;
    switch (channel) {
        case StoreChannel::GoogleFree:
        case StoreChannel::GooglePaid: return adServerGoogle_;
        case StoreChannel::AmazonFree:
        case StoreChannel::AmazonPaid: return adServerAmazon_;
        case StoreChannel::HuaWeiFree:
        case StoreChannel::HuaWeiPaid: return adServerHuaWei_;
        case StoreChannel::ApplePay: return storeRegion_ == "CN" ? adServerAppleCN_ : adServerApple_;
    }
    return {};
}

void App::CheckHuaWeiUpdate() {
    if (storeChannel_ == StoreChannel::HuaWeiFree) NativeBridge::Call("HWCheckUpdate");
}

void App::Awake() {
    // First, so that a manager asking for the hub while it is set up gets
    // this one and makes no second.
    if (!instance_) instance_ = this;
    DontDestroyOnLoad(gameObject());
    // Comes before FindManagers, so on the first hub a component that wakes in the extra template
    // can reach the hub but gets null for its managers.
    SpawnExtraTemplate();
    FindManagers();
    ApplyFrameRate();
    CheckFirstRun();
    CheckHuaWeiUpdate();
}

void App::SpawnExtraTemplate() {
    if (extraTemplate_) Instantiate(extraTemplate_);
}

void App::FindManagers() {
    mgrTool_ = FindOrAddManager<MgrTool>("MgrTool");
    mgrResource_ = FindOrAddManager<MgrResource>("MgrResource");
    mgrBundle_ = FindOrAddManager<MgrBundle>("MgrBundle");
    mgrAudio_ = FindOrAddManager<MgrAudio>("MgrAudio");
    mgrPrefab_ = FindOrAddManager<MgrPrefab>("MgrPrefab");
    // The hub asks for the loader only here, so the flow must be installed before the hub wakes;
    // set later, it would have no loader attached.
    if (sceneFlow_) sceneFlow_->AttachLoader(*this);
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
