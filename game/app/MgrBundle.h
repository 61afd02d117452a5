#pragma once
// MgrBundle: the hub's asset bundle manager. Bundles are files
// "<name>.bundle" in the streaming-assets folder, fetched by URL (with
// "file://" in front, except on Android) and kept in a cache by name until
// they are unloaded one by one or all at once (the scene loader unloads all
// of them before every scene load).
//
// Every operation that fetches or loads returns a routine that does nothing
// until it is started; whoever starts it chooses the component it runs on.
// Nested fetches run on this manager, which lives for the whole run. The
// routines hold the manager by Ref and end quietly once it is gone.
#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace dm {

class AssetBundle;

class MgrBundle : public Behaviour {
public:
    // Receives a loaded asset; called at most once, never with null.
    using OnLoaded = std::function<void(const std::shared_ptr<Asset>&)>;

    static constexpr const char* BundleExtension = ".bundle";

    static void Describe(Reflect<MgrBundle>& r);

    // Fetch a bundle with a plain web request, or through the download cache
    // with version 0, and store it under `name`. A request that fails logs its
    // error text once at error level and stores nothing. A name that is not
    // a plain bundle name (AssetBundle::IsValidName) is refused with an error
    // and nothing is fetched; a fetch stopped while it waits aborts its request.
    Routine LoadBundle(std::string name);
    Routine LoadBundleCached(std::string name);
    void UnloadBundle(const std::string& name, bool unloadLoadedObjects);
    void UnloadAllBundles(bool unloadLoadedObjects);
    bool HasBundle(const std::string& name) const { return bundles_.contains(name); }

    // One asset out of a bundle, handed to `onLoaded`; the bundle is fetched
    // first when it is not cached. Fields left out keep their defaults, so a
    // request names only what it asks for:
    //   LoadBundleAsset({.bundle = "sounds", .asset = "boing", .onLoaded = play,
    //                    .type = &typeid(AudioClip), .async = true, .unloadAfter = true})
    struct AssetRequest {
        std::string bundle = {};
        std::string asset = {};
        OnLoaded onLoaded = nullptr;
        // Only an asset of this type; null takes any asset of that name.
        const std::type_info* type = nullptr;
        // Through the bundle's asynchronous asset request, not at once.
        bool async = false;
        // A missing bundle is fetched through the download cache.
        bool cachedFetch = false;
        // The bundle is unloaded right after the asset step, keeping the
        // objects loaded from it.
        bool unloadAfter = false;
    };
    Routine LoadBundleAsset(AssetRequest request);

    // "file://" + streaming-assets folder + "/" (no scheme on Android, once started).
    const std::string& bundleRoot() const { return bundleRoot_; }
    std::string UrlOf(const std::string& name) const { return bundleRoot_ + name + BundleExtension; }
    const std::map<std::string, std::shared_ptr<AssetBundle>>& bundles() const { return bundles_; }

    void Awake() override;
    void Start() override;

private:
    static Routine Fetch(Ref<MgrBundle> self, std::string name, bool cached);
    static Routine LoadAssetRoutine(Ref<MgrBundle> self, AssetRequest request);

    std::map<std::string, std::shared_ptr<AssetBundle>> bundles_;
    std::string bundleRoot_;
};

}  // namespace dm
