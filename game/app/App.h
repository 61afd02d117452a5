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
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/app/ResourceMode.h"
#include "game/app/StoreChannel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dm {

class GameObject;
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
    template <typename T>
    T* FindOrAddManager(GameObject* parent, const std::string& name);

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

    // One copy per process. Refs read empty once their target is destroyed
    // (the hub goes with its engine), so a later engine gets a fresh hub.
    static Ref<App> instance_;
    static bool isFirstRun_;
    static Ref<MgrTool> mgrTool_;
    static Ref<MgrResource> mgrResource_;
    static Ref<MgrBundle> mgrBundle_;
    static Ref<MgrAudio> mgrAudio_;
    static Ref<MgrPrefab> mgrPrefab_;
    static Ref<MgrScene> mgrScene_;
    static Ref<MgrLevel> mgrLevel_;
};

}  // namespace dm
