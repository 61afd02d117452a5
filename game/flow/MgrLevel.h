#pragma once
// MgrLevel: the scene loader on the hub's child object "MgrLevel", and the
// only way the game changes scenes. LoadScene refuses a second load while one
// runs, tears the old scene down in a fixed order (PrepareSceneChange) and
// runs one load routine on itself, following the plan of steps that the mode
// and the hub's ResourceMode choose (PlanFor):
//
//   mode                            Bundle mode                      Resource mode
//   Default                         -                                -
//   FadeAsync                       fade                             fade
//   StreamAsync                     stream                           -
//   StreamFadeAsync                 fade, stream                     fade
//   LoadingFadeAsync                fade, Loading                    fade, Loading
//   LoadingStreamFadeAsync          fade, Loading, stream            fade, Loading
//   LoadingCacheStreamFadeAsync     fade, Loading, stream, cached    fade, Loading
//   LoadingCacheStreamFadeInAsync   as above, the veil left white    fade, Loading, the veil left white
//
// One load at a time: from the accepted call until its routine has ended and
// 0.3 s of game time have passed since the last scene it brought in (a
// delayed call of MgrTool), every call is refused, never queued; so a second
// load cannot start while "Loading" shows. All waits are game time: they
// stand still while the time scale is 0.
//
// A name that is not a plain scene name is refused before anything happens.
// A load whose scene does not arrive (its bundle cannot be fetched, the scene
// is in neither the build nor the bundle, or its file does not read) logs
// why and then brings in the fallback scene ("title", or the build's first
// scene when the build has no "title") with the veil cleared, so the game
// never stays on a white screen, on "Loading", or with the loader busy.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "game/flow/LoadMode.h"

#include <memory>
#include <string>

namespace dm {

class AssetBundle;
class SceneLoadOperation;
class WebRequest;
struct Scene;

class MgrLevel : public Behaviour {
public:
    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kFallbackScene = "title";
    // Every fixed wait of the routines around a fade, and the busy flag's delay.
    static constexpr float kSettleSeconds = 0.3f;
    // How long "Loading" shows in the resource form of the Loading modes.
    static constexpr float kLoadingShowSeconds = 1.0f;
    // The progress at which a held-back load counts as ready to activate.
    static constexpr float kActivationProgress = 0.85f;

    static void Describe(Reflect<MgrLevel>& r);

    // Asks for a change to the scene `name` after `delay` seconds. False when
    // a load is under way (nothing changes), or the name is not a plain scene
    // name or the mode not one of the eight (an error is logged and the
    // loader stays free).
    bool LoadScene(const std::string& name, float delay, LoadMode mode);
    // The tear-down of the old scene, run by every routine just before it
    // loads the next scene (or "Loading").
    void PrepareSceneChange();

    // Raised with the target scene by PrepareSceneChange, and with the asked
    // name when LoadScene accepts a load.
    Event<const std::string&> SceneChanging;
    Event<const std::string&> LoadRequested;

    // The steps of one load. Every plan waits its delay, tears the old scene
    // down and brings the new one in; these say what happens around that.
    struct LoadPlan {
        // The veil whitens (and 0.3 s pass) before the tear-down, and clears
        // once the new scene is in.
        bool fade = false;
        // The scene "Loading" shows between the old scene and the new one:
        // for 1 s when the scene is in the build, else while its bundle comes.
        bool throughLoading = false;
        // The scene comes from its own bundle file, requested at the call.
        bool stream = false;
        // ... through the download cache; the scene is then read while
        // "Loading" shows and brought in only under the white veil.
        bool cached = false;
        // With fade: the loader clears the veil at the end; false leaves it
        // white for the new scene to clear (the battle scenes).
        bool fadeInAtEnd = true;
    };
    // The plan of a mode, with or without bundles (without, every scene is
    // in the build and nothing is streamed). The mode must be one of the eight.
    static LoadPlan PlanFor(LoadMode mode, bool bundles);

    // A load is under way: LoadScene refuses every call.
    bool isLoading() const { return isLoading_ || runningLoads_ > 0; }
    const std::string& targetScene() const { return targetScene_; }
    // The mode of the load accepted last.
    LoadMode targetMode() const { return targetMode_; }
    const std::string& bundleBasePath() const { return bundleBasePath_; }
    const std::shared_ptr<WebRequest>& currentRequest() const { return currentRequest_; }
    const std::shared_ptr<SceneLoadOperation>& sceneOperation() const { return sceneOperation_; }
    // "title" when the build has it, else the build's first scene.
    static std::string FallbackScene();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    class RunningLoad;

    void HandleSceneLoaded(const Scene& scene);
    // Clears the busy flag, unless a later scene has loaded since the one
    // counted `sceneLoad` (that one's own delayed call clears it). A load
    // routine that still runs keeps the loader busy all the same.
    void ClearLoadingFlag(int sceneLoad);
    void StartBundleRequest(const std::string& sceneName, bool cached);
    // Loads a scene replacing every loaded one; null when the engine refused it.
    static std::shared_ptr<SceneLoadOperation> LoadDirect(const std::string& name);
    static void FreeUnusedAssets();

    // What a load routine has done with the veil so far.
    enum class Veil {
        Untouched,  // the plan does not fade
        White,      // whitened (or whitening)
        Clear,      // cleared again, "Loading" on screen
    };

    // The one load routine: the steps of `plan` for the scene `sceneName`.
    Routine LoadRoutine(std::string sceneName, float delay, LoadPlan plan);
    // After a scene that did not arrive (`why`, for the log): the fallback
    // scene. A veil that the load used ends cleared, whitened first when it
    // was clear; an untouched one stays as it is.
    Routine RecoverRoutine(std::string why, Veil veil);
    // The scene bundle of the finished request; null, with the request's
    // error in the log, when there is none.
    std::shared_ptr<AssetBundle> ArrivedBundle(const std::string& sceneName) const;
    // Why a scene load does not bring its scene in (the engine refused it,
    // so it is null, or its file did not read), or empty.
    static std::string Failure(const std::shared_ptr<SceneLoadOperation>& op, const std::string& sceneName);

    std::string bundleBasePath_;
    bool isLoading_ = false;
    std::shared_ptr<WebRequest> currentRequest_;
    std::shared_ptr<SceneLoadOperation> sceneOperation_;
    std::string targetScene_;
    LoadMode targetMode_ = LoadMode::Default;
    int sceneLoadedId_ = 0;
    int runningLoads_ = 0;  // load routines alive (RunningLoad)
    int sceneLoads_ = 0;    // scene-loaded notices so far
};

}  // namespace dm
