/*
 * Keeps the list of loadable scenes and carries out scene loads from a queue. LoadSceneAsync only
 * checks the name and queues an operation; the frame's scene step, ProcessLoads, later reads the
 * document and, once activation is allowed, replaces the current scene. Scenes come from the
 * build's list or from text registered by AddExternalScene, and the registered text wins when both
 * have the name. Init fills the build list, so it has to run before those scenes can be loaded.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/Json.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SerializeContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace dm {

// The engine hands this manager out for as long as it keeps its systems.
SceneManager::SceneManager(Engine& engine) : engine_(engine) { engine_.SetSceneManager(this); }

// Clears the old list first, so a failed call leaves no build scenes. It returns true even when no
// first scene could be settled; callers have to check firstScene() for an empty name.
bool SceneManager::Init(const std::string& contentDir) {
    scenesDir_ = contentDir + "/Scenes";
    buildScenes_.clear();
    first_.clear();
    const std::string listFile = contentDir + "/scenes.json";
    std::string error;
    auto doc = Json::ParseFile(listFile, error);
    if (!doc) {
        Log::Errorf("scene list: {}", error);
        return false;
    }
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        Log::Errorf("{}: expected {{\"first\": name, \"scenes\": [names]}}", listFile);
        return false;
    }
    for (auto& s : (*doc)["scenes"]) {
        // A scene name becomes a file name: only plain names are taken.
        if (!s.is_string() || !IsPlainName(s.get<std::string>())) {
            Log::Errorf("{}: scene name {} refused", listFile, s.dump());
            continue;
        }
        buildScenes_.push_back(s.get<std::string>());
    }
    if (auto f = doc->find("first"); f != doc->end() && f->is_string()) first_ = f->get<std::string>();
    // An empty "first" string counts as not given. For scenes ["A", "B"] with no "first", first_
    // becomes "A"; with "first": "C" it is cleared by the check below instead of falling back.
    if (first_.empty()) {
        // The game still starts, but not where the list meant it to: say so.
        const auto f = doc->find("first");
        const std::string given = f == doc->end() ? "none" : f->dump();
        if (buildScenes_.empty()) {
            Log::Errorf("{}: no valid \"first\" scene ({}) and no scene to start with", listFile, given);
        } else {
            first_ = buildScenes_.front();
            Log::Errorf("{}: no valid \"first\" scene ({}); starting with '{}', the first of the list", listFile,
                        given, first_);
        }
    }
    if (!first_.empty() && !IsKnown(first_)) {
        Log::Errorf("{}: the first scene '{}' is not in the list; there is no scene to start with", listFile, first_);
        first_.clear();
    }
    return true;
}

bool SceneManager::IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // Explicit ASCII ranges keep the result independent of the locale; bytes of accented
        // letters are refused.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) return false;
    }
    return true;
}

bool SceneManager::IsKnown(const std::string& name) const {
    return external_.count(name) > 0 || std::find(buildScenes_.begin(), buildScenes_.end(), name) != buildScenes_.end();
}

// True means the load was queued, not that the scene is there or that its file will read.
bool SceneManager::LoadScene(const std::string& name) { return LoadSceneAsync(name) != nullptr; }

// The name is checked for its form before it is looked up. Asking twice for the same scene queues
// two separate loads.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsPlainName(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded: a scene name of content/scenes.json or of a bundle is letters, "
                    "digits, '_' and '-' only",
                    name);
        return nullptr;
    }
    if (!IsKnown(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it is not in the build's scene list (content/scenes.json) "
                    "nor in a loaded bundle",
                    name);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    queue_.push_back(op);
    return op;
}

void SceneManager::AddExternalScene(const std::string& name, std::string json, const std::string& source) {
    if (!IsPlainName(name)) {
        Log::Errorf("{}: scene name '{}' refused: letters, digits, '_' and '-' only", source, name);
        return;
    }
    // Adding a name again replaces its text. Nothing is parsed here, so malformed JSON shows up
    // when the scene is loaded.
    external_[name] = {std::move(json), source};
}

// A load already read keeps its document. One still unread will look for a file of that name in
// the scenes folder.
void SceneManager::RemoveExternalScene(const std::string& name) { external_.erase(name); }

// Leaves op.doc_ set exactly when it returns true. A document that parses but has the wrong shape
// is dropped, so both kinds of failure share one path.
bool SceneManager::Read(SceneLoadOperation& op) {
    std::string error;
    if (auto it = external_.find(op.name_); it != external_.end()) {
        op.source_ = it->second.source;
        op.doc_ = Json::Parse(it->second.json, op.source_, error);
    } else {
        op.source_ = scenesDir_ + "/" + op.name_ + ".scene.json";
        op.doc_ = Json::ParseFile(op.source_, error);
    }
    if (op.doc_ && !SceneFile::CheckDocument(*op.doc_, op.source_, error)) op.doc_.reset();
    if (!op.doc_) {
        // Every reason names the file (Json, CheckDocument); one that does
        // not still gets it, so that the file to mend is never a guess.
        if (error.find(op.source_) == std::string::npos) error = op.source_ + ": " + error;
        Log::Errorf("Scene '{}' was not loaded: {}", op.name_, error);
        op.error_ = error;
        return false;
    }
    return true;
}

// Replaces the scene in a fixed order: destroy the old objects, switch the handle, build, resolve
// references, wake, then notify.
void SceneManager::Activate(SceneLoadOperation& op) {
    engine_.DestroySceneObjects();
    const auto at = std::find(buildScenes_.begin(), buildScenes_.end(), op.name_);
    // buildIndex is the position in the build list: for ["A", "B"], "B" gets 1. A scene outside
    // the list gets -1.
    active_ = Scene{nextHandle_++, op.name_, at == buildScenes_.end() ? -1 : static_cast<int>(at - buildScenes_.begin())};
    // Set before building, so that the new objects are made under the new scene's handle.
    engine_.SetActiveSceneHandle(active_.handle);
    ++loadCount_;
    LoadContext ctx;
    ctx.file = op.source_;
    std::vector<GameObject*> roots = SceneFile::BuildRoots(*op.doc_, ctx);
    // Needs every object built, since a reference may point to a later one, and has to come before
    // waking, so that Awake code finds its references filled.
    ctx.ResolveRefs();
    op.doc_.reset();
    // Waking one root can run code that destroys another, so each is held by a Ref and looked up
    // again just before its turn.
    std::vector<Ref<GameObject>> keep(roots.begin(), roots.end());
    for (auto& r : keep)
        if (GameObject* go = r.Get()) engine_.WakeTree(go);
    // Marked done before the notice goes out, so listeners see a finished operation.
    op.progress_ = 1.0f;
    op.done_ = true;
    Log::Infof("scene loaded: {}", active_.name);
    sceneLoaded.Invoke(active_);
}

void SceneManager::ProcessLoads() {
    // Each pending load in the order asked; one still held back stops the queue.
    // Loads asked for during this step (from an Awake or the scene-loaded
    // notice) wait for the next frame: a scene that loads another, or itself,
    // must not keep the step going for ever.
    for (std::size_t due = queue_.size(); due > 0 && !queue_.empty(); --due) {
        std::shared_ptr<SceneLoadOperation> op = queue_.front();
        // doc_ stays set while activation is held back, so the scene is read once and not again
        // each frame.
        if (!op->doc_ && !op->failed_) {
            if (!Read(*op)) {
                // A failed load also counts as done, so code waiting on it goes on. The current
                // scene stays up, as nothing has been destroyed yet.
                op->failed_ = true;
                op->done_ = true;
                op->progress_ = 1.0f;
                queue_.erase(queue_.begin());
                continue;
            }
            op->progress_ = 0.9f;
        }
        if (!op->allowSceneActivation) return;
        // Removed before activation, since Activate can append new loads to the queue; the local
        // shared_ptr keeps the operation alive.
        queue_.erase(queue_.begin());
        Activate(*op);
    }
}

}  // namespace dm
