/*
 * Builds, for a C++ type, a TypeInfo table of field readers, field writers and methods callable by
 * name, so that data can be loaded and saved as JSON. Each Field call stores closures over a
 * member pointer, and these go through Codec, which picks its branch from the member's type at
 * compile time. Lists call Codec again for their items, and nested records go through their own
 * table. References are not set while reading: a closure is handed to the context, to fill the
 * slot once the target can be looked up.
 */
#pragma once
// Reflect<T>: the builder a type's static Describe fills in.
//
//   void LogoScreen::Describe(Reflect<LogoScreen>& r) {
//       r.Field("_TitleDelay", &LogoScreen::titleDelay_);
//       r.Method("ToTitle", &LogoScreen::ToTitle);
//   }
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FieldReadContext.h"
#include "engine/core/FieldWriteContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace dm {

class Asset;

template <typename T>
class Reflect;

namespace detail {

// Undoes the void* that the stored closures receive. For a component that pointer must have been
// made from a Component*, since the cast goes back through that base and then adjusts to T; a T*
// turned straight into void* could give a wrong address under multiple inheritance. A record's
// pointer must be a plain T*.
template <typename T>
T* SelfCast(void* p) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(p));
    else
        return static_cast<T*>(p);
}
template <typename T>
const T* SelfCast(const void* p) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<const T*>(static_cast<const Component*>(p));
    else
        return static_cast<const T*>(p);
}

// A record is a type with a static Describe that takes its own Reflect. Components have one too
// but are excluded, so a field can refer to a component through a Ref but can't hold one by value.
template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(T::Describe(std::declval<Reflect<T>&>()))>>
    : std::bool_constant<!std::is_base_of_v<Component, T>> {};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Item = T;
};

// The pointee must be a complete type where the field is reflected, because is_base_of can't judge
// an incomplete class.
template <typename T>
struct IsAssetPtr : std::false_type {};
template <typename T>
struct IsAssetPtr<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};

inline bool ReadFloat(const nlohmann::json& j, float& out) { return JsonToFloat(j, out); }

// Reads and writes one field value of type V.
template <typename V>
struct Codec {
    // Returns false with the reason in `err` when the value is refused, and `v` then keeps what it
    // had. Field names and item positions are added by the callers.
    static bool Read(V& v, const nlohmann::json& j, FieldReadContext& ctx, std::string& err);
    static void Write(const V& v, nlohmann::json& j, FieldWriteContext& ctx);
};

template <typename V>
bool Codec<V>::Read(V& v, const nlohmann::json& j, FieldReadContext& ctx, std::string& err) {
    if constexpr (std::is_same_v<V, bool>) {
        // Integers count as bools, so 2 reads as true and 0 as false, but 1.0 is refused.
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<long long>() != 0;
        else return err = "expected a bool", false;
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        if (!j.is_number_integer()) return err = "expected an enum value (int)", false;
        // The check is against the underlying type only: with an 8-bit unsigned one, 300 is
        // refused, while 200 passes even if no enumerator has that value.
        if (j.is_number_unsigned() ? !std::in_range<U>(j.get<std::uint64_t>()) : !std::in_range<U>(j.get<std::int64_t>()))
            return err = "enum value out of range", false;
        v = static_cast<V>(j.get<std::int64_t>());
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        // Checked against the field's own type before converting: a value
        // that does not fit is refused, never wrapped or cast out of range.
        if (j.is_number_unsigned()) {
            // Must come before the signed case, because is_number_integer also holds for unsigned
            // numbers. 18446744073709551615 read as int64 would turn into -1.
            const std::uint64_t x = j.get<std::uint64_t>();
            if (!std::in_range<V>(x)) return err = "integer out of range", false;
            v = static_cast<V>(x);
            return true;
        }
        if (j.is_number_integer()) {
            const std::int64_t x = j.get<std::int64_t>();
            if (!std::in_range<V>(x)) return err = "integer out of range", false;
            v = static_cast<V>(x);
            return true;
        }
        if (j.is_number_float()) {
            // A whole number written as a float (3.0) counts.
            const double d = j.get<double>();
            // NaN fails the first test, as it never equals itself, and infinity fails the second.
            // The limit lies just under 2^53, where a double still holds each whole number exactly
            // and the cast to int64 is defined. So 3.0 gives 3 and 3.5 is refused.
            if (std::floor(d) != d || std::abs(d) >= 9.0e15) return err = "expected an integer", false;
            const auto x = static_cast<std::int64_t>(d);
            if (!std::in_range<V>(x)) return err = "integer out of range", false;
            v = static_cast<V>(x);
            return true;
        }
        return err = "expected an integer", false;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) return err = "expected a number", false;
        if constexpr (std::is_same_v<V, float>) {
            if (!JsonToFloat(j, v)) return err = "number out of range", false;
        } else {
            v = j.get<V>();
        }
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) return err = "expected a string", false;
        v = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>) {
        constexpr int n = V::length();
        if (!j.is_array() || static_cast<int>(j.size()) != n) return err = "expected an array of " + std::to_string(n) + " numbers", false;
        // Filled apart from the field, so that a bad third number doesn't leave the first two
        // changed.
        V out;
        for (int i = 0; i < n; ++i)
            if (!ReadFloat(j[static_cast<std::size_t>(i)], out[i]))
                return err = j[static_cast<std::size_t>(i)].is_number() ? "number out of range" : "expected numbers", false;
        v = out;
        return true;
    } else if constexpr (std::is_same_v<V, Color>) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return err = "expected a colour [r, g, b, a]", false;
        // Alpha starts at 1, so [0.5, 0, 0] gives an opaque colour.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!ReadFloat(j[i], c[i]))
                return err = j[i].is_number() ? "number out of range in the colour" : "expected numbers in the colour", false;
        v = Color{c[0], c[1], c[2], c[3]};
        return true;
    } else if constexpr (IsRef<V>::value) {
        using Target = typename IsRef<V>::Target;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v = V{};
            return true;
        }
        if (!j.is_string() && !j.is_object()) return err = "expected a reference (object path or id)", false;
        V* slot = &v;
        // Stays 0, the first matching component, when the reference is a plain string or its
        // "index" is missing or not an integer.
        int index = 0;
        if (j.is_object() && j.contains("index") && j["index"].is_number_integer() && !JsonToInt(j["index"], index))
            return err = "component index out of range", false;
        // The closure keeps the address of the field, so the object holding it must not move or go
        // away before the reference is resolved or dropped. Until then the field shows its old
        // value.
        ctx.DeferRef(j, [slot, index](Object* obj) {
            *slot = V{};
            auto* go = dynamic_cast<GameObject*>(obj);
            if constexpr (std::is_same_v<Target, GameObject>) {
                (void)index;  // a component's index only; Clang warns of the capture
                if (go) *slot = V(go);
            } else {
                // The resolved object may be the component itself; then it is used directly and
                // the index plays no part.
                if (!go) {
                    if (auto* t = dynamic_cast<Target*>(obj)) *slot = V(t);
                    return;
                }
                // The index counts only components of the Target type, in component order, as
                // Write counts them. With two matches, index 1 takes the second and index 2 leaves
                // the Ref empty.
                auto comps = go->GetComponents<Target>();
                if (index >= 0 && index < static_cast<int>(comps.size()))
                    *slot = V(comps[static_cast<std::size_t>(index)]);
            }
        });
        return true;
    } else if constexpr (IsAssetPtr<V>::value) {
        using Target = typename IsAssetPtr<V>::Target;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v = nullptr;
            return true;
        }
        if (j.is_object() && j.contains("asset")) {
            // A copy of a live object hands over the very assets it held.
            const auto& at = j["asset"];
            std::shared_ptr<Asset> held =
                at.is_number_unsigned() && std::in_range<std::size_t>(at.get<std::uint64_t>())
                    ? ctx.HeldAsset(static_cast<std::size_t>(at.get<std::uint64_t>()))
                    : nullptr;
            if (!held) return err = "no such asset in the copy", false;
            // The held pointer is only known as an Asset, so its real type is checked before it
            // goes into the field.
            auto a = std::dynamic_pointer_cast<Target>(std::move(held));
            if (!a) return err = "the asset is of another type", false;
            v = std::move(a);
            return true;
        }
        if (!j.is_string()) return err = "expected an asset path", false;
        // A static cast checks nothing: it relies on LoadAsset returning null or an asset of the
        // type passed to it.
        v = std::static_pointer_cast<Target>(ctx.LoadAsset(j.get<std::string>(), typeid(Target)));
        return true;
    } else if constexpr (IsVector<V>::value) {
        using Item = typename IsVector<V>::Item;
        if (!j.is_array()) return err = "expected a list", false;
        // Read in place, so that pending references point at the field's own
        // items; on a bad item the old list comes back.
        V old = std::move(v);
        // Remembers how many references were pending before this list, so that a failure drops
        // only those its own items added.
        const std::size_t pendingBefore = ctx.deferredRefCount();
        // Sized once before any item is read. Growing the list item by item could reallocate it
        // and leave pending closures with stale slot addresses. For the same reason the list must
        // not be resized until they are resolved.
        v.assign(j.size(), Item{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string e;
            if (!Codec<Item>::Read(v[i], j[i], ctx, e)) {
                // Must happen before the old list is moved back, since that frees the items these
                // closures point into.
                ctx.DropDeferredRefs(pendingBefore);
                v = std::move(old);
                return err = "item " + std::to_string(i) + ": " + e, false;
            }
        }
        return true;
    } else if constexpr (IsRecord<V>::value) {
        if (!j.is_object()) return err = "expected an object", false;
        const TypeInfo& info = TypeRegistry::Record<V>();
        for (const FieldInfo& f : info.fields) {
            auto it = j.find(f.name);
            // A key missing from the JSON leaves the field at its current value, which for a fresh
            // object is its default.
            if (it == j.end()) continue;
            std::string e;
            // A bad field costs only itself: it is warned about and the record still counts as
            // read. So in a list of records a bad field doesn't reject the list, while an item
            // that is not an object does.
            if (!f.read(&v, *it, ctx, e)) ctx.Warn("field '" + f.name + "' skipped: " + e);
        }
        return true;
    } else {
        // The condition depends on V, so it fires only when a field of an unsupported type reaches
        // this branch. Write has no such check; Field instantiates both, so this one covers it.
        static_assert(sizeof(V) == 0, "this field type cannot be reflected");
        return false;
    }
}

template <typename V>
void Codec<V>::Write(const V& v, nlohmann::json& j, FieldWriteContext& ctx) {
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>) {
        j = v;
    } else if constexpr (std::is_enum_v<V>) {
        j = static_cast<long long>(v);
    } else if constexpr (std::is_arithmetic_v<V>) {
        j = v;
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>) {
        j = nlohmann::json::array();
        for (int i = 0; i < V::length(); ++i) j.push_back(v[i]);
    } else if constexpr (std::is_same_v<V, Color>) {
        j = nlohmann::json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (IsRef<V>::value) {
        using Target = typename IsRef<V>::Target;
        auto* t = v.Get();
        if (!t) {
            // An empty Ref, or one whose target is destroyed, is written as null, which Read takes
            // as empty.
            j = nullptr;
            return;
        }
        if constexpr (std::is_same_v<Target, GameObject>) {
            j = ctx.RefToJson(t, t, 0);
        } else {
            GameObject* go = t->gameObject();
            int index = 0;
            // Finds the position of the target among its object's components of the same type. For
            // the third of three it stops at 2. The list must be built as Read builds it, or the
            // index would pick another component.
            for (Target* c : go->template GetComponents<Target>()) {
                if (c == t) break;
                ++index;
            }
            j = ctx.RefToJson(t, go, index);
        }
    } else if constexpr (IsAssetPtr<V>::value) {
        // By the asset itself, not its path: an asset made in code or taken
        // from a bundle has no path that would load it again.
        if (v) {
            // Read recognises this form by its "asset" key and asks its context for the same
            // number, so the two contexts must share the held assets.
            j = nlohmann::json{{"asset", ctx.HoldAsset(v)}};
        } else {
            j = nullptr;
        }
    } else if constexpr (IsVector<V>::value) {
        j = nlohmann::json::array();
        for (const auto& item : v) {
            nlohmann::json x;
            Codec<typename IsVector<V>::Item>::Write(item, x, ctx);
            j.push_back(std::move(x));
        }
    } else if constexpr (IsRecord<V>::value) {
        j = nlohmann::json::object();
        for (const FieldInfo& f : TypeRegistry::Record<V>().fields) f.write(&v, j[f.name], ctx);
    }
}

}  // namespace detail

template <typename T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    // The member may be declared in a base C of T, hence the separate parameter. The closures
    // capture only the member pointer, so one table serves all instances of T.
    template <typename M, typename C>
    Reflect& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](void* self, const nlohmann::json& j, FieldReadContext& ctx, std::string& err) {
            C* obj = detail::SelfCast<T>(self);
            return detail::Codec<M>::Read(obj->*member, j, ctx, err);
        };
        f.write = [member](const void* self, nlohmann::json& out, FieldWriteContext& ctx) {
            const C* obj = detail::SelfCast<T>(self);
            detail::Codec<M>::Write(obj->*member, out, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method callable by name, with no argument or one string, int or float.
    template <typename C>
    Reflect& Method(const std::string& name, void (C::*fn)()) {
        // A string sent to a method that takes no argument is ignored.
        info_.methods.push_back({name, [fn](void* self, const std::string*) { (detail::SelfCast<T>(self)->*fn)(); }});
        return *this;
    }
    // The argument arrives as text and is converted to the parameter's type.
    template <typename C, typename A>
    Reflect& Method(const std::string& name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods.push_back({name, [fn](void* self, const std::string* arg) {
                                     T* obj = detail::SelfCast<T>(self);
                                     // A missing argument becomes an empty string, which then
                                     // gives 0, 0.0f, false or "" by type. Number parsing stops at
                                     // the first character that doesn't fit, so "12px" gives 12
                                     // and "abc" gives 0.
                                     const std::string s = arg ? *arg : std::string();
                                     if constexpr (std::is_same_v<Arg, std::string>) (obj->*fn)(s);
                                     else if constexpr (std::is_same_v<Arg, int>) (obj->*fn)(s.empty() ? 0 : std::atoi(s.c_str()));
                                     else if constexpr (std::is_same_v<Arg, float>) (obj->*fn)(s.empty() ? 0.0f : static_cast<float>(std::strtod(s.c_str(), nullptr)));
                                     else if constexpr (std::is_same_v<Arg, bool>) (obj->*fn)(s == "true" || s == "1");
                                     else static_assert(sizeof(Arg) == 0, "unsupported method argument");
                                 }});
        return *this;
    }

    // Takes the fields and methods of a base component type.
    template <typename B>
    Reflect& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Writes into the same TypeInfo, so the base's entries land in this type's lists at the
        // point of the call. Its closures cast to B, which works for a derived object because
        // components are reached through Component*.
        Reflect<B> rb(info_);
        B::Describe(rb);
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

template <typename T>
TypeInfo& TypeRegistry::RegisterComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    // Registering a type again returns the first entry unchanged, even under another name.
    if (TypeInfo* existing = FindMutable(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->isComponent = true;
    // T needs a default constructor, since a component made by name gets no arguments.
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    Reflect<T> r(*info);
    T::Describe(r);
    return Insert(std::move(info));
}

// Gives the table of a record type, built on first use and found by its C++ type afterwards. It
// gets no name and no create function, as a record is read in place inside its owner.
template <typename T>
const TypeInfo& TypeRegistry::Record() {
    if (TypeInfo* existing = FindMutable(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->type = typeid(T);
    Reflect<T> r(*info);
    T::Describe(r);
    return Insert(std::move(info));
}

}  // namespace dm
