/*
 * Turns the bytes of a zip into tables of assets and scenes and serves assets from them on demand.
 * LoadFromMemory opens the archive over bytes the bundle keeps, files its entries by ending, reads
 * the scenes and registers them with the current engine, and last enters the bundle in a map by
 * name. LoadAsset goes through LoadEntry, which caches by type and path and has ReadEntry unpack
 * the data. Unload takes all this back; the destructor runs it too, so the map can hold plain
 * pointers.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/WebRequest.h"

#include <zip.h>

#include <algorithm>

namespace dm {

// Objects instantiated from the bundle's templates, kept so that Unload can destroy them. The
// bundle holds the one lasting strong reference; the templates' observers hold weak ones.
struct AssetBundle::Tracker {
    std::vector<Ref<GameObject>> objects;
};

namespace {

constexpr const char* kSceneEnding = ".scene.json";
constexpr const char* kBundleEnding = ".bundle";
// A single entry beyond this is not read (a bundle is fetched whole, and the
// web request's own cap bounds the packed size, not the unpacked one).
constexpr std::uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;

// The pointers don't own their bundles: Unload erases the entry, and a bundle that is dropped
// without it does so in its destructor.
std::map<std::string, AssetBundle*>& Loaded() {
    static std::map<std::string, AssetBundle*> loaded;
    return loaded;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool AssetBundle::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '~';
    });
}

AssetBundle::AssetBundle(Token, std::string name) : name_(std::move(name)) {}

// Objects made from the templates outlive a bundle that is merely dropped. After a failed load
// only the archive is left to discard, as loaded_ is still false.
AssetBundle::~AssetBundle() { Unload(false); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& name) {
    if (name.empty()) {
        Log::Error("AssetBundle: a bundle needs a name");
        return nullptr;
    }
    if (Loaded().count(name)) {
        Log::Errorf("AssetBundle: the bundle '{}' can't be loaded because another bundle of that name is already loaded",
                    name);
        return nullptr;
    }
    if (bytes.empty()) {
        // libzip would take no bytes at all for an archive without entries.
        Log::Errorf("AssetBundle '{}': the data is not a bundle (it is empty)", name);
        return nullptr;
    }
    auto b = std::make_shared<AssetBundle>(Token{}, name);
    // libzip reads straight from this buffer and doesn't copy or free it (the 0 below), so the
    // bytes must be in their final place before the source is made and stay unchanged until the
    // archive is discarded.
    b->bytes_ = std::move(bytes);

    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(b->bytes_.data(), b->bytes_.size(), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err) : nullptr;
    if (!za) {
        Log::Errorf("AssetBundle '{}': the data is not a bundle ({})", name, zip_error_strerror(&err));
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and frees it.
        if (src) zip_source_free(src);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    b->zip_ = za;

    // The longest ending wins: "Car.template.json" is a template, not text.
    std::vector<std::string> endings;
    for (auto& [type, typeEndings] : Resources::RegisteredTypes())
        endings.insert(endings.end(), typeEndings.begin(), typeEndings.end());
    std::sort(endings.begin(), endings.end(), [](const std::string& a, const std::string& c) { return a.size() > c.size(); });

    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string entry = raw ? raw : "";
        const bool folder = !entry.empty() && entry.back() == '/';
        // Folder entries lose their slash and pass the same path check as files, so one bad folder
        // name also refuses the whole bundle.
        const std::string path = folder ? entry.substr(0, entry.size() - 1) : entry;
        // Names become asset paths and scene names: only plain relative paths.
        if (!Resources::IsSafePath(path)) {
            Log::Errorf("AssetBundle '{}': refused, the entry '{}' is not a plain path inside the bundle", name, entry);
            return nullptr;  // b unloads itself
        }
        if (folder) continue;
        const auto index = static_cast<std::uint64_t>(i);
        // Scenes are picked out before the asset endings are tried, and they lose their folder:
        // "Maps/Town.scene.json" is cut to "Town.scene.json", then by 11 characters to "Town". A
        // file named just ".scene.json" would leave no name and is skipped.
        if (EndsWith(path, kSceneEnding)) {
            const auto slash = path.rfind('/');
            std::string scene = path.substr(slash == std::string::npos ? 0 : slash + 1);
            scene.resize(scene.size() - std::char_traits<char>::length(kSceneEnding));
            if (!scene.empty()) b->scenes_.push_back({scene, kSceneEnding, index});
            continue;
        }
        for (const std::string& ending : endings)
            if (path.size() > ending.size() && EndsWith(path, ending)) {
                // "Prefabs/Car1.template.json" is stored as "Prefabs/Car1" with ".template.json".
                // The index is the entry's place in the archive, by which ReadEntry finds it. A
                // file with no registered ending is left out without a message.
                b->assets_.push_back({path.substr(0, path.size() - ending.size()), ending, index});
                break;
            }
    }

    // Its scenes are read now, so a load of one needs nothing more of the bundle.
    std::vector<std::pair<std::string, std::string>> sceneTexts;
    for (const Entry& s : b->scenes_) {
        std::string json;
        // All scenes are read before the first is registered, so a damaged one refuses the bundle
        // while the scene manager is still untouched.
        if (!b->ReadEntry(s, json)) return nullptr;
        sceneTexts.emplace_back(s.path, std::move(json));
    }
    // Remembered so that Unload removes the scenes only from the engine that got them. Without an
    // engine the bundle still loads, but its scenes are registered nowhere.
    b->engine_ = Engine::Current();
    if (b->engine_)
        for (auto& [scene, json] : sceneTexts)
            b->engine_->scenes().AddExternalScene(scene, std::move(json), name + kBundleEnding + "/" + scene + kSceneEnding);
    b->tracker_ = std::make_shared<Tracker>();
    // Set after the last step that can fail: from here on Unload also has a map entry and scenes
    // to take back.
    b->loaded_ = true;
    Loaded()[name] = b.get();
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::FromRequest(const std::shared_ptr<WebRequest>& request) {
    if (!request || !request->isDone() || !request->error().empty()) return nullptr;
    std::string file = request->url();
    // The query goes first, since it may contain slashes itself: "files/sample.bundle?v=a/b"
    // becomes "files/sample.bundle", then "sample.bundle", then "sample". A URL that ends in a
    // slash gives an empty name, which LoadFromMemory refuses.
    file = file.substr(0, file.find_first_of("?#"));
    file = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    if (EndsWith(file, kBundleEnding)) file.resize(file.size() - std::char_traits<char>::length(kBundleEnding));
    return LoadFromMemory(request->bytes(), file);
}

bool AssetBundle::ReadEntry(const Entry& entry, std::string& out) const {
    auto* za = static_cast<zip_t*>(zip_);
    zip_stat_t st;
    zip_stat_init(&st);
    // The stated size is checked before memory is set aside for it; an entry of exactly 256 MiB
    // still passes.
    if (zip_stat_index(za, entry.index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) {
        Log::Errorf("AssetBundle '{}': cannot read '{}{}'", name_, entry.path, entry.ending);
        return false;
    }
    zip_file_t* f = zip_fopen_index(za, entry.index, 0);
    if (!f) {
        Log::Errorf("AssetBundle '{}': cannot open '{}{}' ({})", name_, entry.path, entry.ending, zip_strerror(za));
        return false;
    }
    out.assign(static_cast<std::size_t>(st.size), '\0');
    std::size_t got = 0;
    bool ok = true;
    // One read may deliver less than was asked for, so it goes on until the stated size is
    // reached; 0 or an error before that means the entry is damaged.
    while (got < out.size()) {
        const zip_int64_t n = zip_fread(f, out.data() + got, out.size() - got);
        if (n <= 0) {
            ok = n == 0 && got == out.size();
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // Reading to the end is what checks the entry's checksum.
    char extra = 0;
    // Only 0 is accepted here: 1 would mean more data than the stated size, a negative value a
    // failed read. An empty entry skips the loop but is still checked by this.
    if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
    if (zip_fclose(f) != 0) ok = false;
    if (!ok) {
        Log::Errorf("AssetBundle '{}': the entry '{}{}' is damaged", name_, entry.path, entry.ending);
        out.clear();
    }
    return ok;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    // Files that differ only in their ending share an asset path, which is listed once, at its
    // first place.
    for (const Entry& e : assets_)
        if (std::find(out.begin(), out.end(), e.path) == out.end()) out.push_back(e.path);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const Entry& e : scenes_) out.push_back(e.path);
    return out;
}

bool AssetBundle::Contains(const std::string& assetName) const {
    return std::any_of(assets_.begin(), assets_.end(), [&](const Entry& e) { return e.path == assetName; });
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& assetName) { return LoadAsset(assetName, typeid(Asset)); }

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& assetName, const std::type_info& type) {
    if (!loaded_) {
        Log::Errorf("AssetBundle '{}' is unloaded: cannot load '{}'", name_, assetName);
        return nullptr;
    }
    // Asset itself stands for "any type". Another type must equal a registered one exactly; a base
    // class of a registered type finds nothing.
    const bool any = std::type_index(type) == std::type_index(typeid(Asset));
    // Types and endings in the order Resources tries them.
    for (auto& [t, endings] : Resources::RegisteredTypes()) {
        if (!any && t != std::type_index(type)) continue;
        // An entry that fails to load doesn't end the search: the next ending or type that fits
        // the path is tried.
        for (const std::string& ending : endings)
            for (const Entry& e : assets_)
                if (e.path == assetName && e.ending == ending)
                    if (auto a = LoadEntry(e, t)) return a;
    }
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadEntry(const Entry& entry, std::type_index type) {
    // The ending is not part of the key, so repeated loads of a path as one type share a single
    // object, whichever ending it came from.
    const auto key = std::make_pair(type, entry.path);
    if (auto it = loadedAssets_.find(key); it != loadedAssets_.end()) return it->second;
    std::string bytes;
    if (!ReadEntry(entry, bytes)) return nullptr;
    std::shared_ptr<Asset> a = Resources::LoadFromBytes(type, bytes, name_ + kBundleEnding + "/" + entry.path + entry.ending);
    if (!a) return nullptr;  // the loader said why
    a->SetPath(entry.path);
    if (auto* tmpl = dynamic_cast<Template*>(a.get())) {
        // Held weakly because a caller may keep the template after Unload. The lock then fails,
        // and new objects are no longer recorded.
        std::weak_ptr<Tracker> tracker = tracker_;
        tmpl->SetInstantiateObserver([tracker](GameObject* go) {
            if (auto t = tracker.lock()) {
                // Empty references are swept out at each instantiation, so the list doesn't grow
                // with objects that are already gone.
                std::erase_if(t->objects, [](const Ref<GameObject>& r) { return !r; });
                t->objects.emplace_back(go);
            }
        });
    }
    loadedAssets_[key] = a;
    return a;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
    return LoadAssetAsync(assetName, typeid(Asset));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName, const std::type_info& type) {
    // The asset is read right here and only its handover waits, so unloading the bundle meanwhile
    // doesn't take it from the request.
    return std::make_shared<AssetBundleRequest>(LoadAsset(assetName, type));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Done ahead of the loaded_ test, because a load that failed halfway has an open archive too.
    // It must also come before bytes_ is cleared, as the archive reads from there.
    if (zip_) {
        zip_discard(static_cast<zip_t*>(zip_));
        zip_ = nullptr;
    }
    if (!loaded_) return;
    loaded_ = false;
    Loaded().erase(name_);
    Engine* engine = Engine::Current();
    // engine_ is only compared, never followed, so it doesn't matter if that engine has since been
    // replaced.
    if (engine && engine == engine_)
        for (const Entry& s : scenes_) engine->scenes().RemoveExternalScene(s.path);
    if (unloadAllLoadedObjects && tracker_ && engine)
        for (auto& r : tracker_->objects)
            if (GameObject* go = r.Get()) engine->Destroy(go);
    tracker_.reset();
    // This drops just the bundle's own references; assets that callers still hold stay alive.
    loadedAssets_.clear();
    assets_.clear();
    scenes_.clear();
    bytes_.clear();
    // Clearing alone may keep the buffer's capacity for as long as someone holds the unloaded
    // bundle.
    bytes_.shrink_to_fit();
}

std::vector<std::string> AssetBundle::LoadedNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : Loaded()) out.push_back(n);
    return out;
}

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(const std::string& name) {
    auto it = Loaded().find(name);
    return it == Loaded().end() ? nullptr : it->second->shared_from_this();
}

void AssetBundle::UnloadAll(bool unloadAllLoadedObjects) {
    // Unload erases from the map, which would break a loop over it, so the bundles are gathered
    // first. The shared pointers also keep each one alive until its turn.
    std::vector<std::shared_ptr<AssetBundle>> all;
    for (auto& [n, b] : Loaded()) all.push_back(b->shared_from_this());
    for (auto& b : all) b->Unload(unloadAllLoadedObjects);
}

}  // namespace dm
