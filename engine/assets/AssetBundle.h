#pragma once
// Asset bundles: zip files "<name>.bundle" that hold assets by path in the
// file forms of content/Resources ("Prefabs/Car1.template.json",
// "Jsons/Level.json") and whole scenes ("<scene>.scene.json"). Assets are
// read through the loaders that Resources uses; a loaded bundle's scenes are
// known to the scene manager until it is unloaded. Only one bundle of a name
// is loaded at a time.
#include "engine/assets/Asset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace dm {

class AssetBundleRequest;
class Engine;
class WebRequest;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // Null, with an error, when the bytes are not a bundle, an entry's name
    // leaves the bundle, or a bundle of that name is loaded already.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& name);
    // The bundle a finished request delivered, named after its file
    // (".../sample.bundle" is "sample"). Null without a message while the
    // request runs or when it failed: its error text is the caller's to report.
    static std::shared_ptr<AssetBundle> FromRequest(const std::shared_ptr<WebRequest>& request);

    // Whether `name` may name a bundle file ("<name>.bundle" beside the
    // others): 1 to 200 letters, digits and "-_.~", without "..". A name
    // with a slash, a scheme or an escape could reach another file.
    static bool IsValidName(const std::string& name);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Asset paths (without endings) and scene names, in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(const std::string& assetName) const;

    // The asset at that path: of any type (the first registered type that the
    // bundle holds at the path) or of the given type. Null when absent.
    std::shared_ptr<Asset> LoadAsset(const std::string& assetName);
    std::shared_ptr<Asset> LoadAsset(const std::string& assetName, const std::type_info& type);
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName, typeid(T)));
    }
    // The same, handed over by a request that completes on a later frame.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName, const std::type_info& type);

    // Ends the bundle: its scenes are forgotten and its assets dropped. With
    // `unloadAllLoadedObjects`, the objects made from its templates are
    // destroyed too (at the end of the frame). A second call does nothing.
    void Unload(bool unloadAllLoadedObjects);

    // The loaded bundles, by name.
    static std::vector<std::string> LoadedNames();
    static std::shared_ptr<AssetBundle> FindLoaded(const std::string& name);
    static void UnloadAll(bool unloadAllLoadedObjects);

    struct Entry {
        std::string path;    // the asset path or the scene name
        std::string ending;  // ".template.json", ".json", ... or ".scene.json"
        std::uint64_t index;
    };
    struct Tracker;

private:
    struct Token {};

public:
    AssetBundle(Token, std::string name);

private:
    std::shared_ptr<Asset> LoadEntry(const Entry& entry, std::type_index type);
    bool ReadEntry(const Entry& entry, std::string& out) const;

    std::string name_;
    std::string bytes_;
    void* zip_ = nullptr;  // zip_t*, over bytes_
    std::vector<Entry> assets_;
    std::vector<Entry> scenes_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> loadedAssets_;
    std::shared_ptr<Tracker> tracker_;
    Engine* engine_ = nullptr;  // where its scenes were registered
    bool loaded_ = false;
};

}  // namespace dm
