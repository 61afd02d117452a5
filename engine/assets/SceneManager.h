#pragma once
// Scenes: the build's scenes are listed in content/scenes.json and stored as
// content/Scenes/<name>.scene.json. Every load replaces the loaded scene;
// only objects kept with DontDestroyOnLoad survive it. Loads are carried out
// at the scene step of a later frame. A scene name becomes part of a file
// name or address, so only plain names (IsPlainName) are ever taken.
//
// The scene manager is one of the engine's systems (the composition root
// adds it and hands it to Engine::scenes()); the frame's scene step is its.
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dm {

struct Scene {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return handle != 0; }
};

// A background scene load: progress runs to 0.9 while the scene is read and
// stops there until activation is allowed; then it reaches 1 and is done.
class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    bool allowSceneActivation = true;
    // The load could not be carried out (its file did not read).
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }
    // The file the scene is read from (for a bundle's scene, the bundle and
    // its entry), known once the load has begun.
    const std::string& source() const { return source_; }
    // Why a failed load failed, naming the file (and its line where it does
    // not parse); empty otherwise.
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string name_;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    std::optional<nlohmann::json> doc_;
    std::string source_;
    std::string error_;
};

class SceneManager : public EngineSystem {
public:
    static constexpr int kDontDestroyOnLoadHandle = Engine::kDontDestroyOnLoadScene;

    explicit SceneManager(Engine& engine);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Reads the list of the build's scenes; false (with an error) when it cannot.
    bool Init(const std::string& contentDir);
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    const std::string& firstScene() const { return first_; }
    bool IsKnown(const std::string& name) const;
    // Letters, digits, '_' and '-' only: nothing that could climb out of a
    // folder (".", "/", "\\"), name a scheme (":") or be unescaped ("%").
    static bool IsPlainName(std::string_view name);

    // Refused with an error when the name is unknown.
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    const Scene& GetActiveScene() const { return active_; }
    // Raised after a loaded scene's objects are built and awake.
    Event<const Scene&> sceneLoaded;
    int loadCount() const { return loadCount_; }

    // Scenes that are not files of the build (held by a loaded bundle). A
    // name that is not plain is refused with an error.
    void AddExternalScene(const std::string& name, std::string json, const std::string& source);
    void RemoveExternalScene(const std::string& name);

    // The frame's scene step.
    void ProcessLoads();
    void OnSceneStep() override { ProcessLoads(); }

    // The handle objects made now belong to.
    int activeHandle() const { return active_.handle; }

private:
    bool Read(SceneLoadOperation& op);
    void Activate(SceneLoadOperation& op);

    struct External {
        std::string json;
        std::string source;
    };

    Engine& engine_;
    std::string scenesDir_;
    std::string first_;
    std::vector<std::string> buildScenes_;
    std::unordered_map<std::string, External> external_;
    std::vector<std::shared_ptr<SceneLoadOperation>> queue_;
    Scene active_{1, "", -1};
    int nextHandle_ = 2;
    int loadCount_ = 0;
};

}  // namespace dm
