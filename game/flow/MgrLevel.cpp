#include "game/flow/MgrLevel.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/assets/SceneManager.h"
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

#include <fmt/format.h>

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

// Marks a load routine as alive from its first step until its frame goes (at
// its end, or when it is stopped), so the loader refuses calls meanwhile.
class MgrLevel::RunningLoad {
public:
    explicit RunningLoad(MgrLevel* level) : level_(level) { ++level->runningLoads_; }
    ~RunningLoad() {
        if (MgrLevel* level = level_.Get()) --level->runningLoads_;
    }
    RunningLoad(const RunningLoad&) = delete;
    RunningLoad& operator=(const RunningLoad&) = delete;

private:
    Ref<MgrLevel> level_;
};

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

MgrLevel::LoadPlan MgrLevel::PlanFor(LoadMode mode, bool bundles) {
    static constexpr LoadPlan kPlans[] = {
        /* Default */ {},
        /* FadeAsync */ {.fade = true},
        /* StreamAsync */ {.stream = true},
        /* StreamFadeAsync */ {.fade = true, .stream = true},
        /* LoadingFadeAsync */ {.fade = true, .throughLoading = true},
        /* LoadingStreamFadeAsync */ {.fade = true, .throughLoading = true, .stream = true},
        /* LoadingCacheStreamFadeAsync */ {.fade = true, .throughLoading = true, .stream = true, .cached = true},
        /* LoadingCacheStreamFadeInAsync */
        {.fade = true, .throughLoading = true, .stream = true, .cached = true, .fadeInAtEnd = false},
    };
    LoadPlan plan = kPlans[static_cast<int>(mode)];
    if (!bundles) plan.stream = plan.cached = false;
    return plan;
}

bool MgrLevel::LoadScene(const std::string& name, float delay, LoadMode mode) {
    if (isLoading()) return false;
    if (!SceneManager::IsPlainName(name)) {
        // The name would become a file address: refuse it before anything of
        // the old scene goes.
        Log::Errorf("MgrLevel: '{}' is not a scene name (letters, digits, '_' and '-' only); nothing is loaded", name);
        return false;
    }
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
    StartRoutine(LoadRoutine(name, delay, PlanFor(mode, bundles)));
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
    // A scene that a running load brings in ("Loading", then its target)
    // keeps the loader busy for 0.3 s more, whatever freed it before.
    const int load = ++sceneLoads_;
    if (runningLoads_ > 0) isLoading_ = true;
    if (MgrTool* tool = App::GetMgrTool())
        tool->DelayCall(kSettleSeconds, this, [this, load] { ClearLoadingFlag(load); });
    DownloadCache::Clear();
    FreeUnusedAssets();
}

void MgrLevel::ClearLoadingFlag(int sceneLoad) {
    if (sceneLoad == sceneLoads_) isLoading_ = false;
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

Routine MgrLevel::LoadRoutine(std::string sceneName, float delay, LoadPlan plan) {
    const RunningLoad running(this);
    HeldRequest held;
    std::shared_ptr<AssetBundle> bundle;
    std::shared_ptr<SceneLoadOperation> loading;
    std::shared_ptr<SceneLoadOperation> op;
    Veil veil = Veil::Untouched;
    const auto whiten = [&veil] {
        SceneFader::FadeToWhite();
        veil = Veil::White;
    };
    const auto clear = [&veil] {
        SceneFader::FadeFromWhite();
        veil = Veil::Clear;
    };
    // The bundle's request is made at the call, so the file comes while the
    // delay and the fade run.
    if (plan.stream) StartBundleRequest(sceneName, plan.cached);
    co_await WaitForSeconds(delay);
    if (plan.fade) {
        whiten();
        co_await WaitForSeconds(kSettleSeconds);
    }
    PrepareSceneChange();

    if (plan.throughLoading) {
        loading = LoadDirect(kLoadingScene);
        co_await loading;
        if (std::string why = Failure(loading, kLoadingScene); !why.empty()) {
            co_await RecoverRoutine(why, veil);
            co_return;
        }
        clear();
        if (!plan.stream) {
            co_await WaitForSeconds(kLoadingShowSeconds);
            whiten();
            co_await WaitForSeconds(kSettleSeconds);
        }
    }

    if (plan.stream) {
        // From here the routine owns the request: stopping it aborts the fetch.
        held.request = currentRequest_;
        co_await WaitUntil([this] { return !currentRequest_ || currentRequest_->isDone(); });
        bundle = ArrivedBundle(sceneName);
        if (!bundle) {
            held.Release();
            co_await RecoverRoutine(fmt::format("the bundle of the scene '{}' did not arrive", sceneName), veil);
            co_return;
        }
    }

    if (plan.cached) {
        // Read while "Loading" shows; brought in under the white veil.
        sceneOperation_ = LoadDirect(sceneName);
        if (sceneOperation_) sceneOperation_->allowSceneActivation = false;
        while (sceneOperation_ && !sceneOperation_->isDone() && sceneOperation_->progress() < kActivationProgress)
            co_await NextFrame();
        if (std::string why = Failure(sceneOperation_, sceneName); !why.empty()) {
            // Nothing to activate: "Loading" shows under a clear veil.
            sceneOperation_ = nullptr;
            if (bundle) bundle->Unload(false);
            held.Release();
            co_await RecoverRoutine(why, veil);
            co_return;
        }
        whiten();
        co_await WaitForSeconds(kSettleSeconds);
        if (sceneOperation_) sceneOperation_->allowSceneActivation = true;
        co_await WaitForSeconds(kSettleSeconds);
        sceneOperation_ = nullptr;
    } else {
        // A bundle that came while "Loading" showed: its scene comes in as
        // the veil whitens.
        if (plan.stream && veil == Veil::Clear) whiten();
        op = LoadDirect(sceneName);
        co_await op;
        if (std::string why = Failure(op, sceneName); !why.empty()) {
            if (bundle) bundle->Unload(false);
            held.Release();
            co_await RecoverRoutine(why, veil);
            co_return;
        }
    }

    if (plan.fade && plan.fadeInAtEnd) clear();
    if (bundle) bundle->Unload(false);
    held.Release();
    // What the old scene and "Loading" left in the cache goes once the new
    // scene, from the build, is in.
    if (plan.throughLoading && !plan.stream) FreeUnusedAssets();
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

std::string MgrLevel::Failure(const std::shared_ptr<SceneLoadOperation>& op, const std::string& sceneName) {
    if (!op) return fmt::format("the scene '{}' is missing: it is neither in the build nor in a loaded bundle", sceneName);
    if (op->failed()) return fmt::format("the scene '{}' could not be read ({})", sceneName, op->error());
    return {};
}

Routine MgrLevel::RecoverRoutine(std::string why, Veil veil) {
    const std::string fallback = FallbackScene();
    Log::Errorf("MgrLevel: {}; going to the scene '{}' instead", why, fallback);
    if (veil == Veil::Clear) {
        SceneFader::FadeToWhite();
        co_await WaitForSeconds(kSettleSeconds);
    }
    const auto op = LoadDirect(fallback);
    co_await op;
    if (std::string failed = Failure(op, fallback); !failed.empty()) {
        // No scene to go to: at least leave the screen and the loader usable.
        Log::Errorf("MgrLevel: {} either; the game stays where it is", failed);
        isLoading_ = false;
    }
    if (veil != Veil::Untouched) SceneFader::FadeFromWhite();
}

}  // namespace dm
