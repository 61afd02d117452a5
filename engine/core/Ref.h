#pragma once
// Ref<T>: the one way to refer to an object or component that you do not own.
// It reads as empty once its target is destroyed.
#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace dm {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) anchor_ = static_cast<const Object*>(target)->anchor();
    }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { anchor_.reset(); }

    // Two Refs are equal when they point at the same live target, or are both empty.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(other.AsObject());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    const Object* AsObject() const { return anchor_ ? anchor_->target : nullptr; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

// Converts a Ref to a more derived type; empty when the target is not a U.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace dm
