#pragma once
// Base of everything a Ref can point at: objects and components.
#include <memory>
#include <string>

namespace dm {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is
// destroyed, so that Refs read as empty from then on.
struct Anchor {
    Object* target;
};
}  // namespace detail

class Object {
public:
    Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }
    // True once the object counts as gone (Refs read empty).
    bool IsDestroyed() const { return anchor_->target == nullptr; }

protected:
    // Marks the object gone before its memory is released.
    void Detach() { anchor_->target = nullptr; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace dm
