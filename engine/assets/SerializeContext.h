#pragma once
// The contexts of reading and writing the JSON form of objects (scene files,
// templates, copies of live objects): references to objects resolved after
// a whole tree is built, asset loads, and where to report bad data. The
// field codecs of the reflection see them through the core's small
// interfaces.
#include "engine/core/FieldReadContext.h"
#include "engine/core/FieldWriteContext.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dm {

class Asset;
class GameObject;

struct LoadContext : FieldReadContext {
    std::string file;        // for messages
    std::string objectName;  // the object being read, for messages
    std::vector<GameObject*> roots;
    std::unordered_map<std::string, GameObject*> ids;
    // Targets outside the tree being built, and the assets held by it (copies of live objects).
    std::vector<std::shared_ptr<detail::Anchor>> externals;
    std::vector<std::shared_ptr<Asset>> assets;

    struct PendingRef {
        nlohmann::json ref;
        std::function<void(Object* obj)> assign;  // the object named, or null
        std::string objectName;
        std::string field;
    };
    std::vector<PendingRef> pending;
    std::string currentField;
    bool tooDeep = false;  // objects nested too deep were left out (reported once)

    void Warn(const std::string& message) const override;
    void DeferRef(const nlohmann::json& ref, std::function<void(Object* obj)> assign) override;
    std::size_t deferredRefCount() const override { return pending.size(); }
    void DropDeferredRefs(std::size_t count) override;
    std::shared_ptr<Asset> LoadAsset(const std::string& path, const std::type_info& type) const override;
    std::shared_ptr<Asset> HeldAsset(std::size_t index) const override;

    // Resolves every pending reference against the built tree.
    void ResolveRefs();
    GameObject* FindByPath(const std::string& path) const;
};

struct SaveContext : FieldWriteContext {
    // The tree being written: references into it are written by id.
    std::unordered_map<const Object*, std::string> ids;
    std::vector<std::shared_ptr<detail::Anchor>> externals;
    std::vector<std::shared_ptr<Asset>> assets;  // asset fields, by index

    nlohmann::json RefToJson(const Object* target, const GameObject* owner, int indexAmongType) override;
    std::size_t HoldAsset(std::shared_ptr<Asset> asset) override;
};

}  // namespace dm
