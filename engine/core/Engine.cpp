/*
 * Runs the frame: it advances the clocks, then takes systems, starts, fixed steps, updates,
 * routines, named calls, drawing and cleanup in a fixed order. Callbacks may create, cancel or
 * destroy things while a list is being walked, so changes are mostly recorded first and applied
 * later: cancelled calls are marked, destroyed objects wait for cleanup, and removed components
 * are kept in a graveyard. Refs carry objects across callbacks, because they read empty once their
 * target is gone.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <unordered_set>

namespace dm {

namespace {
// Each engine saves the previous value and puts it back when destroyed, so nested engines must go
// in the reverse order of their creation.
Engine* g_current = nullptr;
// Absorbs rounding in summed times: something due at 1.0 counts as reached when the clock reads
// 0.9999999.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Engine* Engine::Current() { return g_current; }

// Aborts when there is no engine, so callers need no null test; Current is for code that can do
// without one.
Engine& Engine::Get() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = g_current;
    g_current = this;
    contentDir_ = options_.contentDir;
    Random::InitState(options_.seed);
}

Engine::~Engine() {
    // Everything goes, kept objects too, with the usual notices.
    std::vector<Ref<GameObject>> roots;
    // Only roots are collected, since DestroyTreeNow takes the children along. They are held as
    // Refs because the notices of one tree may affect another.
    for (auto& go : objects_)
        if (!go->transform()->parent() && !go->IsDestroyed()) roots.emplace_back(go.get());
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DestroyTreeNow(go);
    // The objects' notices have run by now, while this engine was still current and its systems
    // still existed. Routines stop before the objects that host them are freed.
    routines_.StopEverything();
    objects_.clear();
    graveyard_.clear();
    systemCache_.clear();
    systems_.clear();
    systemCache_.clear();
    g_current = previous_;
}

std::size_t Engine::NextSystemSlot() {
    // One counter for the whole process, not for each engine, so a slot number is never handed out
    // twice.
    static std::size_t next = 0;
    return next++;
}

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systemCache_.clear();
    systems_.push_back(std::move(system));
    return systems_.back().get();
}

// ---------------------------------------------------------------- frames

void Engine::Step() { RunFrame(options_.frameTime); }
void Engine::Step(double dt) { RunFrame(dt); }

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame(options_.frameTime);
}

void Engine::StepSeconds(double seconds) {
    // Ten frames of 0.1 sum to 0.9999999999999999, so without the slack a request for 1 second
    // would run an eleventh. The unscaled clock is used so that a time scale of 0 can't stall the
    // loop; the frame time must be above 0.
    const double end = time_.unscaledTime + seconds - kTimeSlack;
    while (time_.unscaledTime < end) RunFrame(options_.frameTime);
}

template <typename F>
void Engine::ForEachSystem(F&& f) {
    // A hook may add a system (the first sound played starts the mixer):
    // index afresh, and let the newcomer join from this moment on.
    // A step that throws is logged and the next system goes on; the systems
    // guard the callbacks they deliver themselves, so this is the last line.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        // The reference is to the system itself, which stays put if a hook adds another and the
        // vector reallocates.
        EngineSystem& system = *systems_[i];
        try {
            f(system);
        } catch (...) {
            LogCallbackException(nullptr, "a step of " + ReadableTypeName(typeid(system)));
        }
    }
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
    // Behaviours woken during the pass wait for the next frame.
    behaviours_.ForEach([&](Behaviour* b) {
        // Requiring started_ means no behaviour gets an update of any kind before its Start.
        if (b->started_ && b->enabled_ && b->gameObject()->activeInHierarchy()) f(b);
    });
}

void Engine::RunFrame(double dt) {
    // The clamp applies to the unscaled clock as well: with a maximum of 0.25, a stall of 2
    // seconds moves it by 0.25. A negative dt counts as 0.
    dt = std::clamp(dt, 0.0, static_cast<double>(time_.maximumDeltaTime));
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.unscaledTime += dt;
    time_.time += dt * time_.timeScale;

    phase_ = FramePhase::Input;
    // Two separate passes, so every system has begun the frame before the first one handles input.
    ForEachSystem([&](EngineSystem& s) { s.OnFrameStart(); });
    ForEachSystem([&](EngineSystem& s) { s.OnInput(); });

    phase_ = FramePhase::SceneLoad;
    ForEachSystem([&](EngineSystem& s) { s.OnSceneStep(); });

    phase_ = FramePhase::Start;
    RunStarts();

    phase_ = FramePhase::Fixed;
    RunFixedSteps();

    // A behaviour whose step throws is logged and skipped; the others and the
    // rest of the frame go on (see Guard.h).
    phase_ = FramePhase::Update;
    ForEachBehaviour([](Behaviour* b) { Guarded(b, "Update", [b] { b->Update(); }); });

    phase_ = FramePhase::Routines;
    routines_.ResumeMain();
    RunInvokes();

    phase_ = FramePhase::Advance;
    ForEachSystem([&](EngineSystem& s) { s.OnAdvance(); });

    phase_ = FramePhase::LateUpdate;
    ForEachBehaviour([](Behaviour* b) { Guarded(b, "LateUpdate", [b] { b->LateUpdate(); }); });

    phase_ = FramePhase::Draw;
    ForEachSystem([&](EngineSystem& s) { s.OnDraw(); });
    // The overlay runs a layout pass and a repaint pass.
    for (guiPass_ = 0; guiPass_ < 2; ++guiPass_)
        ForEachBehaviour([](Behaviour* b) { Guarded(b, "OnGUI", [b] { b->OnGUI(); }); });
    // Outside the two overlay passes the index is -1.
    guiPass_ = -1;
    ForEachSystem([&](EngineSystem& s) { s.OnPresent(); });

    phase_ = FramePhase::EndOfFrame;
    routines_.ResumeEndOfFrame();

    phase_ = FramePhase::Cleanup;
    RemoveDestroyed();
    phase_ = FramePhase::Idle;

    // Runs after cleanup, in the Idle phase, when the objects destroyed this frame are already
    // gone.
    ForEachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::RunStarts() {
    // Starts asked for during this step (a Start that adds a component) run too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].Get();
        // A behaviour enabled twice before its Start has two entries, and started_ makes the
        // second a no-op. One that is disabled by now loses its entry; OnBehaviourEnabled adds a
        // new one when it is enabled again.
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        b->started_ = true;
        Guarded(b, "Start", [b] { b->Start(); });
    }
    startQueue_.clear();
}

void Engine::RunFixedSteps() {
    // Accumulates scaled time, so a time scale of 0 halts fixed steps. With a step of 0.02, a
    // frame of 0.05 runs two and carries 0.01 over.
    fixedAccumulator_ += static_cast<double>(time_.deltaTime);
    const double step = time_.fixedDeltaTime;
    // The steps that fit in the longest frame, plus one for the remainder carried over: 0.5 with
    // steps of 0.125 gives 5. Time left when the budget runs out stays for the next frame.
    int budget = static_cast<int>(time_.maximumDeltaTime / time_.fixedDeltaTime) + 1;
    while (fixedAccumulator_ + kTimeSlack >= step && budget-- > 0) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        ForEachBehaviour([](Behaviour* b) { Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(time_.fixedDeltaTime); });
        ForEachSystem([&](EngineSystem& s) { s.OnAfterFixedStep(); });
        time_.inFixedStep = false;
    }
    // The slack may let a step run a hair early and leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// ---------------------------------------------------------------- named calls

void Engine::AddInvoke(Behaviour* b, const std::string& method, float delay, float rate) {
    // RunInvokes relies on this check, as it uses the type record without a null test.
    const TypeInfo* info = b->typeInfo();
    if (!info || !info->FindMethod(method)) {
        Log::Errorf("Trying to invoke method {}.{} which is not declared", info ? info->name : "(unregistered)", method);
        return;
    }
    // The raw pointer serves only to match the owner, while the Ref tells whether it still lives.
    // The frame number holds back a call with no delay: one added in frame 7 runs in frame 8 at
    // the earliest.
    invokes_.push_back({Ref<Behaviour>(b), b, method, time_.time + static_cast<double>(delay), rate, time_.frameCount});
}

void Engine::CancelInvoke(const Behaviour* b, const std::string* method) {
    // Entries are marked and not erased, because a named call may cancel others while RunInvokes
    // is walking the list.
    for (auto& e : invokes_)
        if (e.owner == b && (!method || e.method == *method)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* b, const std::string* method) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.owner == b && e.target && (!method || e.method == *method)) return true;
    return false;
}

void Engine::RunInvokes() {
    // Entries added by the calls lie beyond this count and wait for a later frame.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Calls may add entries, so index afresh each time.
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].target) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.frameCount <= invokes_[i].frame || time_.time + kTimeSlack < invokes_[i].due) continue;
        Behaviour* b = invokes_[i].target.Get();
        // Copied, since the call may add entries and move the list's storage.
        const std::string method = invokes_[i].method;
        // The entry is updated before the call, so a single call no longer counts as pending while
        // it runs and is not repeated if it throws. A repeat due at 1.0 with rate 0.5 that runs at
        // 1.02 is next due at 1.5, without drift; if it runs at 3.0, it is due again from 3.0 and
        // the missed repeats are dropped.
        if (invokes_[i].rate < 0.0f) {
            invokes_[i].cancelled = true;
        } else {
            // A repeat never runs twice in a frame; a rate of 0 means every frame.
            invokes_[i].due = std::max(invokes_[i].due + invokes_[i].rate, time_.time);
            invokes_[i].frame = time_.frameCount;
        }
        if (const MethodInfo* m = b->typeInfo()->FindMethod(method)) {
            try {
                m->Call(b);
            } catch (...) {
                LogCallbackException(b, "the named call " + method);
            }
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, Transform* parent, ObjectWake wake) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(name)));
    GameObject* go = objects_.back().get();
    go->scene_ = activeScene_;
    // Both directions of the link are set before waking, as WakeTree reads the parent's active
    // state.
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    if (wake == ObjectWake::Now) WakeTree(go);
    return go;
}

void Engine::WakeTree(GameObject* root) {
    root->VisitTree(true, [](const GameObject* go) {
        const_cast<GameObject*>(go)->adopted_ = true;
        return true;
    });
    Transform* p = root->transform()->parent();
    // A root without a parent is treated as if it stood under an active one.
    root->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void Engine::OnBehaviourAwake(Behaviour* b) { behaviours_.Add(b); }

void Engine::OnBehaviourEnabled(Behaviour* b) {
    // A behaviour that has started is not queued again, however often it is enabled.
    if (!b->started_) startQueue_.emplace_back(b);
}

void Engine::OnComponentRemoved(Component* c) {
    // Clears what the engine holds for a behaviour, so that no routine, named call or update
    // reaches it after its removal.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        routines_.StopAll(b);
        CancelInvoke(b, nullptr);
        behaviours_.Remove(b);
    }
}

// Keeps a removed component's memory until cleanup, since it may be destroying itself from one of
// its own methods.
void Engine::Bury(std::unique_ptr<Component> c) { graveyard_.push_back(std::move(c)); }

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    // Without a delay the object is flagged at once, though its tree goes only at cleanup. A
    // delayed one stays unmarked until it is due, measured in scaled time.
    if (delay <= 0.0f) obj->destroying_ = true;
    pendingDestroy_.push_back({Ref<GameObject>(obj), time_.time + std::max(0.0, static_cast<double>(delay))});
}

void Engine::Destroy(Component* c) {
    if (!c || c->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Errorf("Destroying the Transform of '{}' is not allowed; destroy the object instead", c->name());
        return;
    }
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // A notice that throws is logged: the component goes all the same.
        if (b->enabledCalled_) {
            // Cleared before the notice, so that disabling the behaviour from inside OnDisable
            // doesn't deliver it twice.
            b->enabledCalled_ = false;
            Guarded(b, "OnDisable", [b] { b->OnDisable(); });
        }
        // OnDestroy is the counterpart of Awake: a behaviour that never woke doesn't get it.
        if (b->awoken() && !b->destroyCalled_) {
            b->destroyCalled_ = true;
            Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    OnComponentRemoved(c);
    // Searched only after the notices, which may have changed the list. If one of them already
    // removed this component, nothing is found and nothing is buried twice.
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            c->Detach();  // Refs read empty at once
            Bury(std::move(*it));
            comps.erase(it);
            ++go->componentListVersion_;
            break;
        }
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    if (root != obj->transform()) {
        Log::Warningf("DontDestroyOnLoad only works for root objects; '{}' is kept with its root", obj->name());
    }
    // Marking the root is enough, because DestroySceneObjects tests the scene of roots only.
    root->gameObject()->scene_ = kDontDestroyOnLoadScene;
}

void Engine::DestroyTreeNow(GameObject* root) {
    std::vector<Ref<GameObject>> refs;
    std::unordered_set<const GameObject*> doomed;
    // Notices first, while the whole tree still exists. A notice may destroy
    // other components of the tree, so each pass walks a snapshot of Refs; it
    // may also put new objects under the tree (a child made in OnDestroy),
    // which go with it after notices of their own in a further round.
    for (;;) {
        std::vector<GameObject*> fresh;
        root->VisitTree(true, [&](const GameObject* go) {
            // The insert succeeds only for objects not met in an earlier round, so the loop ends
            // once the notices add nothing new to the tree.
            if (doomed.insert(go).second) fresh.push_back(const_cast<GameObject*>(go));
            return true;
        });
        if (fresh.empty()) break;
        std::vector<Ref<Behaviour>> behaviours;
        for (GameObject* go : fresh) {
            // Every object of the round is flagged before the first notice runs.
            go->destroying_ = true;
            refs.emplace_back(go);
            for (auto& c : go->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
        // A notice that throws is logged and the tree still goes whole.
        for (auto& r : behaviours) {
            Behaviour* b = r.Get();
            if (b && b->enabledCalled_) {
                b->enabledCalled_ = false;
                Guarded(b, "OnDisable", [b] { b->OnDisable(); });
            }
        }
        // A second pass over the same snapshot, so all OnDisable calls of a round come before its
        // first OnDestroy.
        for (auto& r : behaviours) {
            Behaviour* b = r.Get();
            if (b && b->awoken() && !b->destroyCalled_) {
                b->destroyCalled_ = true;
                Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
            }
        }
    }
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        // Unlink from a parent that stays (the root's, or one a notice moved
        // the object under), so that no live transform points at freed memory.
        Transform* t = go->transform_;
        // Links between two doomed objects are left alone, as both ends go.
        if (t->parent_ && !doomed.count(t->parent_->gameObject())) {
            t->parent_->RemoveChild(t);
            t->parent_ = nullptr;
        }
        for (auto& c : go->components_) {
            OnComponentRemoved(c.get());
            c->Detach();
        }
        // Empties the Refs to the object; its memory stays in objects_ until the flagged entries
        // are erased.
        go->Detach();
        go->activeInHierarchy_ = false;
    }
    anyDestroyed_ = true;
}

void Engine::DestroySceneObjects() {
    // Systems hear of the unload while the scene's objects still exist.
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnload(); });
    std::vector<Ref<GameObject>> roots;
    for (auto& go : objects_)
        if (!go->IsDestroyed() && !go->transform()->parent() && go->scene_ != kDontDestroyOnLoadScene)
            roots.emplace_back(go.get());
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DestroyTreeNow(go);
    // Delayed destroys of those objects are void now.
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.obj; });
    // Frees the objects here without waiting for the frame's cleanup, so the flag that would ask
    // for it is reset.
    std::erase_if(objects_, [](const auto& go) { return go->IsDestroyed(); });
    anyDestroyed_ = false;
    behaviours_.Compact();
}

void Engine::RemoveDestroyed() {
    // Due objects are copied out first, because notices may call Destroy and grow the pending
    // list. Entries added that way wait for the next cleanup, even when they have no delay.
    std::vector<Ref<GameObject>> due;
    for (auto& p : pendingDestroy_)
        if (p.obj && time_.time + kTimeSlack >= p.due) due.push_back(p.obj);
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return !p.obj || time_.time + kTimeSlack >= p.due; });
    for (auto& r : due)
        if (GameObject* go = r.Get()) DestroyTreeNow(go);
    graveyard_.clear();
    if (anyDestroyed_) {
        std::erase_if(objects_, [](const auto& go) { return go->IsDestroyed(); });
        anyDestroyed_ = false;
    }
    behaviours_.Compact();
}

// ---------------------------------------------------------------- platform notices

void Engine::NotifyQuit() {
    // Quit is announced once, however many times it is reported; pause and focus changes are
    // passed on every time.
    if (quitNotified_) return;
    quitNotified_ = true;
    // Walks the list directly and not through ForEachBehaviour, so disabled, inactive and not yet
    // started behaviours are told as well.
    behaviours_.ForEach([](Behaviour* b) {
        if (!b->IsDestroyed()) Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    });
}

void Engine::NotifyPause(bool paused) {
    behaviours_.ForEach([paused](Behaviour* b) {
        if (!b->IsDestroyed()) Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    });
}

void Engine::NotifyFocus(bool focused) {
    behaviours_.ForEach([focused](Behaviour* b) {
        if (!b->IsDestroyed()) Guarded(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
    });
}

// ---------------------------------------------------------------- helpers

void Destroy(GameObject* obj, float delay) { Engine::Get().Destroy(obj, delay); }
void Destroy(Component* component) { Engine::Get().Destroy(component); }
void DontDestroyOnLoad(GameObject* obj) { Engine::Get().DontDestroyOnLoad(obj); }

}  // namespace dm
