#include "game/app/MgrBundle.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"

#include <utility>

namespace dm {

namespace {

// Whether a routine started on some host is still going.
bool IsRunning(RoutineHandle handle) { return handle && Engine::Get().routines().IsRunning(handle); }

}  // namespace

void MgrBundle::Describe(Reflect<MgrBundle>& /*r*/) {}

void MgrBundle::Awake() { bundleRoot_ = "file://" + Application::streamingAssetsPath() + "/"; }

void MgrBundle::Start() {
    // Android reads its streaming assets by plain path.
    if (Application::platform() == RuntimePlatform::Android) bundleRoot_ = Application::streamingAssetsPath() + "/";
}

Routine MgrBundle::Fetch(Ref<MgrBundle> self, std::string name, bool cached) {
    if (!self || self->HasBundle(name)) co_return;
    // The name becomes part of a file address: one that could lead out of
    // the streaming-assets folder is never fetched.
    if (!AssetBundle::IsValidName(name)) {
        Log::Errorf("MgrBundle: refused the bundle name {:?} (a bundle is named with letters, digits and -_.~ only)",
                    name);
        co_return;
    }
    const std::string url = self->UrlOf(name);
    const std::shared_ptr<WebRequest> request = cached ? WebRequest::GetCached(url, 0) : WebRequest::Get(url);
    // A fetch stopped while it waits ends its transfer there and then, on
    // every path out of the routine.
    struct AbortUnlessDone {
        const std::shared_ptr<WebRequest>& request;
        ~AbortUnlessDone() {
            if (request && !request->isDone()) request->Abort();
        }
    } abortUnlessDone{request};
    co_await request;
    if (!request->error().empty()) {
        Log::Error(request->error());
        co_return;
    }
    // Another routine for the same name may have stored it meanwhile: that
    // bundle stays, and this request's bytes are never opened.
    if (!self || self->HasBundle(name)) co_return;
    std::shared_ptr<AssetBundle> bundle = AssetBundle::FromRequest(request);
    if (!bundle) {
        Log::Errorf("MgrBundle: {} is not an asset bundle that can be loaded", url);
        co_return;
    }
    self->bundles_[name] = std::move(bundle);
}

Routine MgrBundle::LoadBundle(std::string name) { return Fetch(Ref<MgrBundle>(this), std::move(name), false); }

Routine MgrBundle::LoadBundleCached(std::string name) { return Fetch(Ref<MgrBundle>(this), std::move(name), true); }

void MgrBundle::UnloadBundle(const std::string& name, bool unloadLoadedObjects) {
    auto it = bundles_.find(name);
    if (it == bundles_.end()) return;
    const std::shared_ptr<AssetBundle> bundle = std::move(it->second);
    bundles_.erase(it);
    if (bundle) bundle->Unload(unloadLoadedObjects);
}

void MgrBundle::UnloadAllBundles(bool unloadLoadedObjects) {
    // Every cached bundle is unloaded first, then the cache is emptied.
    for (auto& [name, bundle] : bundles_)
        if (bundle) bundle->Unload(unloadLoadedObjects);
    bundles_.clear();
}

Routine MgrBundle::LoadAssetRoutine(Ref<MgrBundle> self, AssetRequest load) {
    if (!self) co_return;
    if (auto it = self->bundles_.find(load.bundle); it != self->bundles_.end()) {
        const std::shared_ptr<AssetBundle> bundle = it->second;
        std::shared_ptr<Asset> asset;
        if (load.async) {
            const auto request =
                load.type ? bundle->LoadAssetAsync(load.asset, *load.type) : bundle->LoadAssetAsync(load.asset);
            co_await request;
            asset = request->asset();
        } else {
            asset = load.type ? bundle->LoadAsset(load.asset, *load.type) : bundle->LoadAsset(load.asset);
        }
        if (asset && load.onLoaded) load.onLoaded(asset);
        if (load.unloadAfter && self) self->UnloadBundle(load.bundle, false);
        co_return;
    }

    // Fetch on the manager, which outlives whatever component this runs on.
    const RoutineHandle fetch = self->StartRoutine(Fetch(self, load.bundle, load.cachedFetch));
    if (IsRunning(fetch)) co_await WaitWhile([fetch] { return IsRunning(fetch); });
    // Gone again (another routine unloaded it, or the fetch failed): no callback.
    if (!self || !self->HasBundle(load.bundle)) co_return;

    AssetRequest rerun = std::move(load);
    rerun.cachedFetch = false;
    const RoutineHandle again = self->StartRoutine(LoadAssetRoutine(self, std::move(rerun)));
    if (IsRunning(again)) co_await WaitWhile([again] { return IsRunning(again); });
}

Routine MgrBundle::LoadBundleAsset(AssetRequest request) {
    return LoadAssetRoutine(Ref<MgrBundle>(this), std::move(request));
}

}  // namespace dm
