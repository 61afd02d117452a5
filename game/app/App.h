#pragma once
// App: the hub of the game. One component on one object "App", made from the
// resource template "App" the first time any code asks for a manager and kept
// across scene loads for the whole run. It finds (or adds) the six managers
// among its children and serves them through static accessors; no other code
// searches for a manager.
//
// When the template cannot be made into a hub (it is missing, has no App
// component, or its root is inactive), nothing is stored: every accessor
// logs one error and returns null on every call, and tries again next time.
// Callers skip their step on a null manager.
//
// The scene loader and the scene controllers belong to the scene flow, which
// builds on the hub: the hub keeps them through HubSceneFlow, which
// game/flow installs. Without it the hub has no loader and no controller.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/app/ResourceMode.h"
#include "game/app/StoreChannel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dm {

class HubSceneFlow;
class MgrAudio;
class MgrBundle;
class MgrLevel;
class MgrPrefab;
class MgrResource;
class MgrScene;
class MgrTool;
class Template;

class App : public Behaviour {
public:
    static void Describe(Reflect<App>& r);

    // The hub, created on first use; null (with one error) when it cannot be made.
    static App* Instance();
    // Reads Instance and returns whether a hub exists afterwards.
    static bool EnsureApp();

    static MgrTool* GetMgrTool();
    static MgrResource* GetMgrResource();
    static MgrBundle* GetMgrBundle();
    static MgrAudio* GetMgrAudio();
    static MgrPrefab* GetMgrPrefab();
    static MgrLevel* GetMgrLevel();

    // Registers the controller of the current scene; null logs "MgrScene Error!".
    static void SetMgrScene(MgrScene* scene);
    // The live scene controller, or a fresh one on a new object "MgrScene".
    static MgrScene* GetMgrScene();

    // The scene flow's side of the hub; set once, before the first hub is made.
    static void SetSceneFlow(HubSceneFlow* flow) { sceneFlow_ = flow; }

    // The first T on the hub's active tree, or a new T on a new child `name`:
    // how the hub finds its managers (the scene loader among them).
    template <typename T>
    T* FindOrAddManager(const std::string& name);

    // True when this run is the first launch (the key "FirstRun" was absent
    // when the hub was created).
    static bool isFirstRun() { return isFirstRun_; }

    // Build settings, set on the template "App".
    const std::shared_ptr<Template>& extraTemplate() const { return extraTemplate_; }
    StoreChannel storeChannel() const { return storeChannel_; }
    ResourceMode resourceMode() const { return resourceMode_; }
    void SetResourceMode(ResourceMode mode) { resourceMode_ = mode; }
    std::int32_t appId() const { return appId_; }
    const std::string& appleStoreLink() const { return appleStoreLink_; }
    const std::string& googleFreeStoreLink() const { return googleFreeStoreLink_; }
    const std::string& amazonFreeStoreLink() const { return amazonFreeStoreLink_; }
    const std::string& huaWeiFreeStoreLink() const { return huaWeiFreeStoreLink_; }
    const std::string& googlePaidStoreLink() const { return googlePaidStoreLink_; }
    const std::string& amazonPaidStoreLink() const { return amazonPaidStoreLink_; }
    const std::string& huaWeiPaidStoreLink() const { return huaWeiPaidStoreLink_; }
    // The store region, empty unless the template sets it ("CN" picks the
    // Apple channel's advert server for that region).
    const std::string& storeRegion() const { return storeRegion_; }
    // The build settings as another build would have them (tests, tools).
    void SetStoreChannel(StoreChannel channel) { storeChannel_ = channel; }
    void SetStoreRegion(std::string region) { storeRegion_ = std::move(region); }
    void SetAppId(std::int32_t id) { appId_ = id; }

    // The advert server's base address (ending in "/") for a store channel:
    // the override when one is given, else the template's address for the
    // channel (on ApplePay the one for the region "CN" when storeRegion is
    // exactly "CN"); empty for a channel outside the seven.
    std::string AdServerFor(StoreChannel channel) const;
    // An address that replaces every channel's advert server: the one the
    // command line gave (SetAdServerOverride), else the environment variable
    // DINOMATH_AD_SERVER, else none (empty). Only http and https addresses
    // are taken; a missing final "/" is added.
    static std::string AdServerOverride();
    // False (nothing changes) for an address that is not http or https.
    static bool SetAdServerOverride(const std::string& url);
    static void ClearAdServerOverride();
    static constexpr const char* kAdServerEnvironment = "DINOMATH_AD_SERVER";

    // A message the phone's native side sends to the object "App" by method name.
    void HWDebug(std::string text);
    // Asks the native side to check for an update, on the HuaWeiFree channel only.
    void CheckHuaWeiUpdate();

    void Awake() override;

private:
    static void ForgetTree(const GameObject* root);
    void SpawnExtraTemplate();
    void FindManagers();
    void ApplyFrameRate();
    void CheckFirstRun();
    // The first T on `go` or its active descendants, depth first. Activity is
    // read from the objects' own flags: while a fresh copy of the template
    // wakes, the hub's Awake runs before its children are marked active in
    // the hierarchy.
    template <typename T>
    static T* FindInActiveTree(const GameObject* go);

    std::shared_ptr<Template> extraTemplate_;
    StoreChannel storeChannel_ = StoreChannel::GoogleFree;
    ResourceMode resourceMode_ = ResourceMode::Resource;
    std::int32_t appId_ = 0;
    std::string appleStoreLink_;
    std::string googleFreeStoreLink_;
    std::string amazonFreeStoreLink_;
    std::string huaWeiFreeStoreLink_;
    std::string googlePaidStoreLink_;
    std::string amazonPaidStoreLink_;
    std::string huaWeiPaidStoreLink_;
    std::string storeRegion_;
    std::string adServerGoogle_ = "https://ad-google.dinomath.example/ad/";
    std::string adServerAmazon_ = "http://ad-amazon.dinomath.example/ad/";
    std::string adServerHuaWei_ = "http://ad-huawei.dinomath.example/ad/";
    std::string adServerAppleCN_ = "http://ad-apple-cn.dinomath.example/ad/";
    std::string adServerApple_ = "http://ad-apple.dinomath.example/ad/";
    static std::string adServerOverride_;

    // One copy per process. Refs read empty once their target is destroyed
    // (the hub goes with its engine), so a later engine gets a fresh hub.
    static Ref<App> instance_;
    static bool isFirstRun_;
    static Ref<MgrTool> mgrTool_;
    static Ref<MgrResource> mgrResource_;
    static Ref<MgrBundle> mgrBundle_;
    static Ref<MgrAudio> mgrAudio_;
    static Ref<MgrPrefab> mgrPrefab_;
    static HubSceneFlow* sceneFlow_;
};

template <typename T>
T* App::FindInActiveTree(const GameObject* go) {
    if (!go->activeSelf()) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    for (Transform* child : go->transform()->children())
        if (T* found = FindInActiveTree<T>(child->gameObject())) return found;
    return nullptr;
}

template <typename T>
T* App::FindOrAddManager(const std::string& name) {
    if (T* found = FindInActiveTree<T>(gameObject())) return found;
    GameObject* holder = GameObject::Create(name);
    T* added = holder->AddComponent<T>();
    holder->transform()->SetParent(transform(), false);
    return added;
}

}  // namespace dm
