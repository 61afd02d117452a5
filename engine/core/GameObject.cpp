/*
 * Builds game objects, passes active-state changes down the transform tree, and wakes, enables and
 * disables components to match. SetActive first updates the flags of the whole subtree and then
 * notifies each changed object, while a component attached to an already active object is woken on
 * the spot. Both paths share the awoken_ and enabledCalled_ flags, so Awake runs once per
 * component and OnEnable alternates with OnDisable. Lookups by name and tag walk the engine's
 * object list, skipping destroyed and inactive objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace dm {

// The transform is the first entry of components_, which owns it; transform_ is only a shortcut to
// it.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->typeInfo();
    components_.push_back(std::move(t));
}

// Members are destroyed after this body, so every component still exists while it is detached.
GameObject::~GameObject() {
    Detach();
    for (auto& c : components_) c->Detach();
}

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Get().CreateObject(name, nullptr, ObjectWake::Now);
}

// The root's scene counts for the whole tree, so a child's own scene_ is not consulted.
int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

// Under an inactive parent only activeSelf_ changes: the combined flag stays false and no notice
// runs. A root counts as having an active parent.
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::CollectActiveChanges(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    const bool now = parentActive && activeSelf_ && adopted_;
    // Descendants depend on this flag and their own, so if it is unchanged the subtree below needs
    // no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.emplace_back(this);
    for (Transform* k : transform_->children()) k->gameObject()->CollectActiveChanges(now, changed);
}

void GameObject::RefreshActive(bool parentActive) {
    // The whole subtree's flags change first, so that an Awake or OnEnable
    // already sees its children active; then the notices run, parents first.
    std::vector<Ref<GameObject>> changed;
    CollectActiveChanges(parentActive, changed);
    for (auto& r : changed)
        if (GameObject* go = r.Get()) go->NotifyActiveChange();
}

// A callback may flip the active flag again. The nested change then sends its own notices, and
// this walk skips what no longer applies.
void GameObject::NotifyActiveChange() {
    Engine& engine = Engine::Get();
    const bool now = activeInHierarchy_;
    // Callbacks may add or destroy components or change the tree: walk a
    // snapshot of Refs, so that destroying one does not make the walk skip
    // the next, and re-check the flag before every call. (A component added
    // meanwhile wakes inside its own AddComponent.)
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        auto* b = dynamic_cast<Behaviour*>(r.Get());
        if (now) {
            Component* c = r.Get();
            if (!c || !activeInHierarchy_) continue;
            // A notice that throws is logged; the object and the rest of
            // the tree still wake, as if it had returned.
            if (!c->awoken_) {
                // Set before the call, so that a nested activation from within Awake cannot run
                // Awake again.
                c->awoken_ = true;
                if (b) {
                    engine.OnBehaviourAwake(b);
                    Guarded(b, "Awake", [b] { b->Awake(); });
                }
            }
            // Awake may have disabled or destroyed the behaviour or deactivated the object, so
            // everything is tested again.
            if (b && b->enabled_ && !b->enabledCalled_ && activeInHierarchy_ && !b->IsDestroyed()) {
                b->enabledCalled_ = true;
                engine.OnBehaviourEnabled(b);
                Guarded(b, "OnEnable", [b] { b->OnEnable(); });
            }
        } else {
            if (!b || activeInHierarchy_) continue;
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                Guarded(b, "OnDisable", [b] { b->OnDisable(); });
            }
            // Routines stop even for a behaviour that was already disabled and so gets no
            // OnDisable here.
            engine.routines().StopAll(b);
        }
    }
}

// Takes ownership and returns a plain pointer, or null for null input. The component joins the
// list before it wakes, so its Awake can already find it there.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->gameObject_ = this;
    c->typeInfo();  // known from now on
    components_.push_back(std::move(component));
    ++componentListVersion_;
    // On an inactive object awoken_ stays false, and NotifyActiveChange wakes the component at the
    // first activation.
    if (activeInHierarchy_) {
        auto* b = dynamic_cast<Behaviour*>(c);
        c->awoken_ = true;
        if (b) {
            Engine::Get().OnBehaviourAwake(b);
            Guarded(b, "Awake", [b] { b->Awake(); });
            if (b->enabled_ && !b->enabledCalled_ && activeInHierarchy_ && !b->IsDestroyed()) {
                b->enabledCalled_ = true;
                Engine::Get().OnBehaviourEnabled(b);
                Guarded(b, "OnEnable", [b] { b->OnEnable(); });
            }
        }
    }
    return c;
}

namespace {
// Calls the method on each component whose type has it, not just the first, and tells whether
// there was one. A null `arg` means a call without argument.
bool CallOn(GameObject& go, const std::string& method, const std::string* arg) {
    bool any = false;
    // A method may add or remove components: walk a snapshot of live ones.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info) continue;
        if (const MethodInfo* m = info->FindMethod(method)) {
            m->Call(c, arg);
            any = true;
        }
    }
    return any;
}
}  // namespace

bool GameObject::SendMessage(const std::string& method) { return CallOn(*this, method, nullptr); }
bool GameObject::SendMessage(const std::string& method, const std::string& arg) { return CallOn(*this, method, &arg); }

// A plain name matches at any depth. A path such as "A/B/C" needs a root named "A", whose
// transform then looks up "B/C".
GameObject* GameObject::Find(const std::string& name) {
    const auto slash = name.find('/');
    const std::string head = slash == std::string::npos ? name : name.substr(0, slash);
    for (auto& go : Engine::Get().objects()) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        if (slash == std::string::npos) {
            if (go->name_ == name) return go.get();
        } else if (!go->transform_->parent() && go->name_ == head) {
            Transform* t = go->transform_->Find(std::string_view(name).substr(slash + 1));
            // If the path fails or ends at an inactive object, the search goes on with the next
            // root of that name.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

// The first match in the engine's object order wins; null when there is none.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && go->activeInHierarchy() && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go.get());
    return out;
}

}  // namespace dm
