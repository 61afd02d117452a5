#pragma once
// GameObject: a named node of the scene with a Transform and components.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace dm {

class Behaviour;
struct Scene;

class GameObject : public Object {
public:
    // Creates an active object in the active scene, at the root.
    static GameObject* Create(const std::string& name = "GameObject");

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // The handle of the scene the object belongs to (its root's scene).
    int sceneHandle() const;
    // Destroy has been called and removal is pending.
    bool IsDestroying() const { return destroying_; }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Adds a component created elsewhere (by the registry, say); wakes it as AddComponent does.
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject* go) {
            for (auto& c : go->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object and its ancestors, nearest first.
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to or removed from the object,
    // so that a system may keep what it found among the components.
    std::uint32_t componentListVersion() const { return componentListVersion_; }

    // Calls the reflected method of that name on every behaviour that declares it.
    // Returns whether any did.
    bool SendMessage(const std::string& method);
    bool SendMessage(const std::string& method, const std::string& arg);

    // Finding objects in the loaded scenes.
    static GameObject* Find(const std::string& name);  // active objects only; "a/b" paths from a root
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Visits this object and its descendants depth first; `visit` returns false to stop.
    template <typename F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject()->VisitTree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    void RefreshActive(bool parentActive);
    void CollectActiveChanges(bool parentActive, std::vector<Ref<GameObject>>& changed);
    void NotifyActiveChange();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true once the engine adopts the object
    bool destroying_ = false;
    bool adopted_ = false;  // built and handed to the engine's active tree
    int scene_ = 0;  // for roots; children follow their root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentListVersion_ = 0;
};

template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const { return gameObject_->GetComponentInChildren<T>(includeInactive); }
template <typename T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <typename T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace dm
