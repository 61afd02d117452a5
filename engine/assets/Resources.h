#pragma once
// Resources: assets by path under content/Resources/, without extension
// ("Jsons/BoxLevelJson_1_1", "Prefabs/Car1", "App"). One path may hold
// assets of several types; loads are cached until UnloadUnusedAssets.
#include "engine/assets/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace dm {

class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& filePath)>;

    // `folder` is the content's Resources/; `generated`, when not empty, the
    // build's generated Resources/, looked in for what `folder` lacks.
    static void SetRoot(const std::string& folder, const std::string& generated = "");
    static const std::string& root();
    static const std::string& generatedRoot();

    // Untyped: the first registered asset type that has a file at the path.
    static std::shared_ptr<Asset> Load(const std::string& path);
    static std::shared_ptr<Asset> Load(const std::string& path, const std::type_info& type);
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
    }

    // Drops cached assets that nothing else holds; returns how many.
    static int UnloadUnusedAssets();
    static void ClearCache();
    static int CachedCount();

    // An asset type and the file endings it is read from, tried in order.
    static void RegisterType(const std::type_info& type, std::vector<std::string> endings, Loader loader);
    // Loaders the engine ships (text, templates); idempotent.
    static void RegisterBuiltinTypes();

    // Reading from bytes held in memory (an asset bundle's entries). A type
    // registered with RegisterBytesType reads its files through the same
    // loader, so a file and a bundle entry of the same form give the same asset.
    using BytesLoader = std::function<std::shared_ptr<Asset>(const std::string& bytes, const std::string& source)>;
    static void RegisterBytesType(const std::type_info& type, std::vector<std::string> endings, BytesLoader loader);
    // Null (with an error) when the type has no loader from bytes; `source`
    // names the bytes in messages.
    static std::shared_ptr<Asset> LoadFromBytes(std::type_index type, const std::string& bytes,
                                                const std::string& source);
    // The registered types and their endings, in lookup order.
    static std::vector<std::pair<std::type_index, std::vector<std::string>>> RegisteredTypes();

    // A resource path is plain segments: no "..", no absolute or backslash paths.
    static bool IsSafePath(const std::string& path);
};

}  // namespace dm
