#pragma once
// What the field codecs of the reflection need while a tree of objects is
// read from its JSON form. The reader (engine/assets: scene files,
// templates, copies of live objects) provides it: it resolves references
// once the whole tree is built, loads assets and reports bad data.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace dm {

class Asset;
class Object;

class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;

    // Reports bad data of the object being read.
    virtual void Warn(const std::string& message) const = 0;

    // A reference to an object (or one of its components): `assign` gets the
    // object it names, or null, once the whole tree is built.
    virtual void DeferRef(const nlohmann::json& ref, std::function<void(Object* obj)> assign) = 0;
    // How many references wait; dropping those from `count` on undoes the
    // references of a value that turned out bad.
    virtual std::size_t deferredRefCount() const = 0;
    virtual void DropDeferredRefs(std::size_t count) = 0;

    // The asset at a resource path, of the type asked for (null, reported, when there is none).
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& path, const std::type_info& type) const = 0;
    // An asset handed over by the copy of a live object, by its index (null when there is none).
    virtual std::shared_ptr<Asset> HeldAsset(std::size_t index) const = 0;
};

}  // namespace dm
