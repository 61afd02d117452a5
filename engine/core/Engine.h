#pragma once
// The engine: owns every object, runs the frame loop in its fixed order, and
// holds the clock, the routines and the named calls. What the frame drives
// beyond that (input, scene loads, physics, drawing...) are its systems,
// which the composition root (engine/runtime) adds.
#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SlotList.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace dm {

class Component;
class GameObject;
class SceneManager;
class Transform;

struct EngineOptions {
    bool headless = true;
    double frameTime = 1.0 / 60.0;  // headless fixed frame time
    int width = 1280;
    int height = 720;
    std::string contentDir;  // empty: the composition root finds it
    std::string dataDir;     // empty: the user's data folder
    std::uint32_t seed = 1;
    bool openPreferences = true;  // open the preference store in dataDir
};

// Whether a new object wakes inside CreateObject, or later with the tree
// being built around it (Engine::WakeTree).
enum class ObjectWake { Now, Later };

// Where in the frame the engine is; some waits depend on it.
enum class FramePhase { Idle, Input, SceneLoad, Start, Fixed, Update, Routines, Advance, LateUpdate, Draw, EndOfFrame, Cleanup };

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running (one at a time).
    static Engine* Current();
    static Engine& Get();

    const EngineOptions& options() const { return options_; }

    // One frame, of the fixed frame time or of `dt` seconds (capped).
    void Step();
    void Step(double dt);
    void StepFrames(int frames);
    // Steps frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);

    // Calls OnApplicationQuit of every behaviour once.
    void NotifyQuit();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);

    TimeState& time() { return time_; }
    FramePhase phase() const { return phase_; }
    // 0 in the overlay's layout pass, 1 in its repaint pass, -1 outside it.
    int guiPass() const { return guiPass_; }
    RoutineScheduler& routines() { return routines_; }
    // The scene manager the composition root gave the engine (engine/assets).
    SceneManager& scenes() { return *scenes_; }
    void SetSceneManager(SceneManager* scenes) { scenes_ = scenes; }

    // Objects made now belong to this scene; roots kept across scene loads
    // belong to kDontDestroyOnLoadScene.
    static constexpr int kDontDestroyOnLoadScene = -1;
    int activeSceneHandle() const { return activeScene_; }
    void SetActiveSceneHandle(int handle) { activeScene_ = handle; }

    // Services driven by the frame loop, in the order added.
    EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
    // Found by a cast over the list once per type, then remembered until a
    // system is added (hot callers look a system up on every call).
    template <typename T>
    T* GetSystem() const {
        const std::size_t slot = SystemSlot<T>();
        if (slot < systemCache_.size() && systemCache_[slot].known)
            return static_cast<T*>(systemCache_[slot].system);
        T* found = nullptr;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
        systemCache_[slot] = {found, true};
        return found;
    }

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent, ObjectWake wake);
    // Sets active flags down a freshly built tree and wakes it.
    void WakeTree(GameObject* root);
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* obj);
    // Tears down every object not kept across loads, at once.
    void DestroySceneObjects();
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // Named calls.
    void AddInvoke(Behaviour* b, const std::string& method, float delay, float rate);
    void CancelInvoke(const Behaviour* b, const std::string* method);
    bool IsInvoking(const Behaviour* b, const std::string* method) const;

    // Called by behaviours and objects as their state changes.
    void OnBehaviourAwake(Behaviour* b);
    void OnBehaviourEnabled(Behaviour* b);
    void OnComponentRemoved(Component* c);
    void Bury(std::unique_ptr<Component> c);

    // Where the frame loop found its content (scenes.json, Scenes/, Resources/).
    const std::string& contentDir() const { return contentDir_; }

private:
    void RunFrame(double dt);
    void RunStarts();
    void RunFixedSteps();
    void RunInvokes();
    void RemoveDestroyed();
    void DestroyTreeNow(GameObject* obj);
    template <typename F>
    void ForEachBehaviour(F&& f);
    template <typename F>
    void ForEachSystem(F&& f);

    struct InvokeEntry {
        Ref<Behaviour> target;
        const Behaviour* owner;
        std::string method;
        double due;
        float rate;  // < 0: once
        int frame;   // frame in which it was asked for
        bool cancelled = false;
    };
    struct PendingDestroy {
        Ref<GameObject> obj;
        double due;
    };

    EngineOptions options_;
    std::string contentDir_;
    TimeState time_;
    FramePhase phase_ = FramePhase::Idle;
    double fixedAccumulator_ = 0.0;
    RoutineScheduler routines_;
    SceneManager* scenes_ = nullptr;  // one of the systems
    int activeScene_ = 1;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // GetSystem's answers by the type's slot; emptied when the list changes.
    struct CachedSystem {
        void* system = nullptr;
        bool known = false;
    };
    static std::size_t NextSystemSlot();
    template <typename T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    mutable std::vector<CachedSystem> systemCache_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    SlotList<Behaviour, &Behaviour::updateSlot_> behaviours_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    bool anyDestroyed_ = false;
    bool quitNotified_ = false;
    int guiPass_ = -1;
    Engine* previous_ = nullptr;
};

// Shorthands for the current engine, as game code calls them.
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* obj);

// The first active, enabled-or-not component of a type in the loaded scenes.
template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace dm

#include "engine/core/GameObject.h"

namespace dm {
template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (auto& go : Engine::Get().objects()) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto& go : Engine::Get().objects()) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}
}  // namespace dm
