/*
 * Builds the engine and the services around it in a fixed order, and takes them down again. The
 * constructor settles the content folders, makes the Engine, sets the Application paths, adds the
 * input system, registers the types and gives Resources its roots, all before SceneManager is
 * initialised. Application, Resources and Input are reached through static calls, not through the
 * Runtime, so their state is reset here explicitly.
 */
#include "engine/runtime/Runtime.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/ContentLocator.h"
#include "engine/runtime/EngineTypes.h"

namespace dm {

Runtime::Runtime(EngineOptions options) {
    ContentFolders folders;
    if (options.contentDir.empty()) {
        std::string why;
        if (!ContentLocator::Find("", folders, why)) {
            // Every scene and resource load then fails with its own message.
            Log::Error(why);
            folders = ContentLocator::Build();
        }
    } else {
        folders = ContentLocator::ForFolder(options.contentDir, ContentLocator::Build());
    }
    // Written back before the Engine is made, so that it receives the folder settled on above and
    // not an empty option.
    options.contentDir = folders.content;
    engine_ = std::make_unique<Engine>(options);
    Engine& engine = *engine_;
    const std::string& content = engine.contentDir();
    Application::SetContentPath(content);
    Application::SetGeneratedPath(folders.generated);
    Application::ResetQuit();
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    // Has to follow the data path's override, since the store opens at whatever path is current.
    if (options.openPreferences) PreferenceStore::OpenShared(Application::persistentDataPath());
    // First of the systems: the frame's input state is set before anything reads it.
    engine.AddSystem(std::make_unique<InputSystem>(options.width, options.height));
    RegisterEngineTypes();
    Resources::SetRoot(content + "/Resources", folders.generated.empty() ? "" : folders.generated + "/Resources");
    Resources::ClearCache();
    auto* scenes = static_cast<SceneManager*>(engine.AddSystem(std::make_unique<SceneManager>(engine)));
    scenes->Init(content);
    engine.AddSystem(std::make_unique<ApplicationSystem>());
}

Runtime::~Runtime() {
    // Reset by hand because members are destroyed only after this body has run: the cache and
    // input state would otherwise be cleared while the Engine still exists.
    engine_.reset();
    Resources::ClearCache();
    Input::Reset();
}

}  // namespace dm
