#pragma once
// What the field codecs of the reflection need while a tree of objects is
// written to its JSON form (engine/assets provides it).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>

namespace dm {

class Asset;
class GameObject;
class Object;

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;

    // How a reference to `target` (on `owner`, the `indexAmongType`th of its
    // type there) is written: by id inside the tree, as an outside target otherwise.
    virtual nlohmann::json RefToJson(const Object* target, const GameObject* owner, int indexAmongType) = 0;
    // Keeps an asset that a field holds; the index it is written under.
    virtual std::size_t HoldAsset(std::shared_ptr<Asset> asset) = 0;
};

}  // namespace dm
