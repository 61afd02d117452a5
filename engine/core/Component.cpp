/*
 * Forwards identity and messages to the owning game object, so those calls need the component to
 * be attached. The type record is cached against the registry's generation number.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace dm {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
const TypeInfo* Component::typeInfo() const {
    // A failed lookup is cached as null too, and is tried again only once the generation changes.
    if (typeGeneration_ != TypeRegistry::generation()) {
        typeInfo_ = TypeRegistry::Find(typeid(*this));
        typeGeneration_ = TypeRegistry::generation();
    }
    return typeInfo_;
}
void Component::SendMessage(const std::string& method) const { gameObject_->SendMessage(method); }

}  // namespace dm
