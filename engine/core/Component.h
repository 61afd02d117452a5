#pragma once
// Component: the base of everything that sits on a GameObject.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dm {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // The reflected description of the most derived type, when it is registered.
    const TypeInfo* typeInfo() const;
    // Awake has run.
    bool awoken() const { return awoken_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Sends a reflected method call to every behaviour of this component's object.
    void SendMessage(const std::string& method) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    // The type record, looked up when the component is attached and again
    // only when a type was registered since (TypeRegistry::generation).
    mutable const TypeInfo* typeInfo_ = nullptr;
    mutable std::uint32_t typeGeneration_ = 0;
};

}  // namespace dm
