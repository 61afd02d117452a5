#include "game/flow/MgrLevel.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/DownloadCache.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrTool.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/SceneFader.h"

#include <vector>

namespace dm {

namespace {

// The bundle request a streamed routine owns from the step that takes it to
// its end. It is released exactly once: by the routine's own call, or by the
// routine's frame going away (the routine was stopped while holding it).
struct HeldRequest {
    std::shared_ptr<WebRequest> request;
    HeldRequest() = default;
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;
    ~HeldRequest() { Release(); }
    void Release() {
        if (!request) return;
        request->Abort();  // nothing for a finished request
        request.reset();
    }
};

template <typename T>
std::vector<Ref<Component>> RefsOf(const std::vector<T*>& found) {
    std::vector<Ref<Component>> out;
    out.reserve(found.size());
    for (T* c : found) out.emplace_back(c);
    return out;
}

}  // namespace

void MgrLevel::Describe(Reflect<MgrLevel>& /*r*/) {}

void MgrLevel::Awake() {
    // Android reads its streaming assets by plain path.
    bundleBasePath_ = Application::platform() == RuntimePlatform::Android
                          ? Application::streamingAssetsPath() + "/"
                          : "file://" + Application::streamingAssetsPath() + "/";
}

void MgrLevel::OnEnable() {
    if (sceneLoadedId_ == 0)
        sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Add([this](const Scene& s) { HandleSceneLoaded(s); });
}

void MgrLevel::OnDisable() {
    if (sceneLoadedId_ != 0) {
        if (Engine* e = Engine::Current()) e->scenes().sceneLoaded.Remove(sceneLoadedId_);
        sceneLoadedId_ = 0;
    }
}

std::string MgrLevel::FallbackScene() {
    SceneManager& scenes = Engine::Get().scenes();
    return scenes.IsKnown(kFallbackScene) ? std::string(kFallbackScene) : scenes.firstScene();
}

bool MgrLevel::LoadScene(const std::string& name, float delay, LoadMode mode) {
    if (isLoading_) return false;
    const int m = static_cast<int>(mode);
    if (m < static_cast<int>(LoadMode::Default) || m > static_cast<int>(LoadMode::LoadingCacheStreamFadeInAsync)) {
        // Nothing would load: refuse before anything of the old scene goes.
        Log::Errorf("MgrLevel: load mode {} of scene '{}' is not a load mode; nothing is loaded", m, name);
        return false;
    }
    isLoading_ = true;

    // The back key does nothing more in the old scene.
    if (auto* back = FindObjectOfType<BackKeyHandler>()) Destroy(back->gameObject());

    targetScene_ = name;
    targetMode_ = mode;
    LoadRequested.Invoke(name);

    App* app = App::Instance();
    const bool bundles = app && app->resourceMode() == ResourceMode::Bundle;
    Routine routine;
    switch (mode) {
        case LoadMode::Default: routine = DefaultRoutine(name, delay); break;
        case LoadMode::FadeAsync: routine = FadeRoutine(name, delay); break;
        case LoadMode::StreamAsync:
            routine = bundles ? StreamRoutine(name, delay) : DefaultRoutine(name, delay);
            break;
        case LoadMode::StreamFadeAsync:
            routine = bundles ? StreamFadeRoutine(name, delay) : FadeRoutine(name, delay);
            break;
        case LoadMode::LoadingFadeAsync: routine = LoadingFadeRoutine(name, delay, true); break;
        case LoadMode::LoadingStreamFadeAsync:
            routine = bundles ? LoadingStreamFadeRoutine(name, delay) : LoadingFadeRoutine(name, delay, true);
            break;
        case LoadMode::LoadingCacheStreamFadeAsync:
            routine =
                bundles ? LoadingCacheStreamFadeRoutine(name, delay, true) : LoadingFadeRoutine(name, delay, true);
            break;
        case LoadMode::LoadingCacheStreamFadeInAsync:
            routine =
                bundles ? LoadingCacheStreamFadeRoutine(name, delay, false) : LoadingFadeRoutine(name, delay, false);
            break;
    }
    StartRoutine(std::move(routine));
    return true;
}

void MgrLevel::PrepareSceneChange() {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->ClearTrackedSounds();
    if (MgrBundle* bundle = App::GetMgrBundle()) bundle->UnloadAllBundles(true);
    if (MgrTool* tool = App::GetMgrTool()) tool->ClearRepeats();
    if (!targetScene_.empty()) SceneChanging.Invoke(targetScene_);

    // All three lists are taken before anything goes; held by Ref, since a
    // component's own tear-down may take another one with it.
    const auto sprites = RefsOf(FindObjectsOfType<UISprite>());
    const auto textures = RefsOf(FindObjectsOfType<UITexture>());
    const auto listeners = RefsOf(FindObjectsOfType<UIEventListener>());
    for (const auto* list : {&sprites, &textures, &listeners})
        for (const Ref<Component>& c : *list)
            if (c) Destroy(c.Get());

    FreeUnusedAssets();
}

void MgrLevel::HandleSceneLoaded(const Scene& /*scene*/) {
    if (MgrTool* tool = App::GetMgrTool()) tool->DelayCall(kSettleSeconds, this, [this] { ClearLoadingFlag(); });
    DownloadCache::Clear();
    FreeUnusedAssets();
}

// Memory is freed as assets are let go; releasing the cached unused ones is
// all that collecting garbage amounts to here.
void MgrLevel::FreeUnusedAssets() { Resources::UnloadUnusedAssets(); }

std::shared_ptr<SceneLoadOperation> MgrLevel::LoadDirect(const std::string& name) {
    return Engine::Get().scenes().LoadSceneAsync(name);
}

void MgrLevel::StartBundleRequest(const std::string& sceneName, bool cached) {
    const std::string url = bundleBasePath_ + sceneName + MgrBundle::BundleExtension;
    currentRequest_ = cached ? WebRequest::GetCached(url, 0) : WebRequest::Get(url);
}

Routine MgrLevel::DefaultRoutine(std::string sceneName, float delay) {
    co_await WaitForSeconds(delay);
    PrepareSceneChange();
    LoadDirect(sceneName);
}

Routine MgrLevel::FadeRoutine(std::string sceneName, float delay) {
    co_await WaitForSeconds(delay);
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    PrepareSceneChange();
    co_await LoadDirect(sceneName);
    SceneFader::FadeFromWhite();
}

Routine MgrLevel::StreamRoutine(std::string sceneName, float delay) {
    StartBundleRequest(sceneName, false);
    co_await WaitForSeconds(delay);
    PrepareSceneChange();
    HeldRequest held;
    held.request = currentRequest_;
    co_await WaitUntil([this] { return !currentRequest_ || currentRequest_->isDone(); });
    std::shared_ptr<AssetBundle> bundle = ArrivedBundle(sceneName);
    if (!bundle) {
        held.Release();
        co_await RecoverRoutine(false, false);
        co_return;
    }
    co_await LoadDirect(sceneName);
    bundle->Unload(false);
    held.Release();
}

Routine MgrLevel::StreamFadeRoutine(std::string sceneName, float delay) {
    StartBundleRequest(sceneName, false);
    co_await WaitForSeconds(delay);
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    PrepareSceneChange();
    HeldRequest held;
    held.request = currentRequest_;
    co_await WaitUntil([this] { return !currentRequest_ || currentRequest_->isDone(); });
    std::shared_ptr<AssetBundle> bundle = ArrivedBundle(sceneName);
    if (!bundle) {
        held.Release();
        co_await RecoverRoutine(false, true);
        co_return;
    }
    co_await LoadDirect(sceneName);
    SceneFader::FadeFromWhite();
    bundle->Unload(false);
    held.Release();
}

Routine MgrLevel::LoadingFadeRoutine(std::string sceneName, float delay, bool fadeInAtEnd) {
    co_await WaitForSeconds(delay);
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    PrepareSceneChange();
    co_await LoadDirect(kLoadingScene);
    SceneFader::FadeFromWhite();
    co_await WaitForSeconds(kLoadingShowSeconds);
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    co_await LoadDirect(sceneName);
    if (fadeInAtEnd) SceneFader::FadeFromWhite();
    FreeUnusedAssets();
}

Routine MgrLevel::LoadingStreamFadeRoutine(std::string sceneName, float delay) {
    StartBundleRequest(sceneName, false);
    co_await WaitForSeconds(delay);
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    PrepareSceneChange();
    co_await LoadDirect(kLoadingScene);
    SceneFader::FadeFromWhite();
    HeldRequest held;
    held.request = currentRequest_;
    co_await WaitUntil([this] { return !currentRequest_ || currentRequest_->isDone(); });
    std::shared_ptr<AssetBundle> bundle = ArrivedBundle(sceneName);
    if (!bundle) {
        held.Release();
        co_await RecoverRoutine(true, true);
        co_return;
    }
    SceneFader::FadeToWhite();
    co_await LoadDirect(sceneName);
    SceneFader::FadeFromWhite();
    bundle->Unload(false);
    held.Release();
}

Routine MgrLevel::LoadingCacheStreamFadeRoutine(std::string sceneName, float delay, bool fadeInAtEnd) {
    StartBundleRequest(sceneName, true);
    co_await WaitForSeconds(delay);
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    PrepareSceneChange();
    co_await LoadDirect(kLoadingScene);
    SceneFader::FadeFromWhite();
    HeldRequest held;
    held.request = currentRequest_;
    co_await WaitUntil([this] { return !currentRequest_ || currentRequest_->isDone(); });
    std::shared_ptr<AssetBundle> bundle = ArrivedBundle(sceneName);
    if (!bundle) {
        held.Release();
        co_await RecoverRoutine(true, true);
        co_return;
    }
    sceneOperation_ = LoadDirect(sceneName);
    if (sceneOperation_) sceneOperation_->allowSceneActivation = false;
    while (sceneOperation_ && !sceneOperation_->isDone() && sceneOperation_->progress() < kActivationProgress)
        co_await NextFrame();
    SceneFader::FadeToWhite();
    co_await WaitForSeconds(kSettleSeconds);
    if (sceneOperation_) sceneOperation_->allowSceneActivation = true;
    co_await WaitForSeconds(kSettleSeconds);
    sceneOperation_ = nullptr;
    if (fadeInAtEnd) SceneFader::FadeFromWhite();
    bundle->Unload(false);
    held.Release();
}

std::shared_ptr<AssetBundle> MgrLevel::ArrivedBundle(const std::string& sceneName) const {
    std::shared_ptr<AssetBundle> bundle = currentRequest_ ? AssetBundle::FromRequest(currentRequest_) : nullptr;
    if (bundle) return bundle;
    if (currentRequest_ && !currentRequest_->error().empty())
        Log::Error(currentRequest_->error());
    else
        Log::Errorf("MgrLevel: the bundle of scene '{}' could not be read", sceneName);
    return nullptr;
}

Routine MgrLevel::RecoverRoutine(bool whitenFirst, bool clearAtEnd) {
    // This is a load of its own: nothing else may start until it is in.
    isLoading_ = true;
    const std::string fallback = FallbackScene();
    Log::Warningf("MgrLevel: going to the scene '{}' instead", fallback);
    if (whitenFirst) {
        SceneFader::FadeToWhite();
        co_await WaitForSeconds(kSettleSeconds);
    }
    std::shared_ptr<SceneLoadOperation> op = LoadDirect(fallback);
    if (!op) {
        // No scene to go to: at least leave the screen and the loader usable.
        ClearLoadingFlag();
        if (clearAtEnd) SceneFader::FadeFromWhite();
        co_return;
    }
    co_await op;
    if (clearAtEnd) SceneFader::FadeFromWhite();
}

}  // namespace dm
