/*
 * Finds asset files by extensionless path under two root folders, runs the loader registered for
 * their type and caches the result. The type table, the roots and the cache sit in one shared
 * state. A load checks the path, walks the types in registration order and, for each, tries the
 * cache, then the content root, then the generated one. Types registered with a bytes loader can
 * also be read from memory, which bypasses the cache. SetRoot has to come before file loads, since
 * an empty root is skipped.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Json.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <map>
#include <utility>

namespace dm {
namespace {

struct AssetType {
    std::type_index type;
    std::vector<std::string> endings;
    Resources::Loader loader;
    Resources::BytesLoader bytesLoader;  // empty for types read from files only
};

struct State {
    std::string root;
    std::string generatedRoot;
    std::vector<AssetType> types;
    // The type is part of the key because one path can hold several assets: "App" may be cached
    // once as a Template and once as a TextAsset.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

// A function-local static is built on first use, so types can be registered even while other
// files' statics are being initialised.
State& S() {
    static State s;
    return s;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFile(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::shared_ptr<Asset> LoadAs(const AssetType& t, const std::string& path) {
    State& s = S();
    const auto key = std::make_pair(t.type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    // Every ending in the root before any in the generated folder: a real
    // clip of the content wins over a placeholder the build made.
    for (const std::string* root : {&s.root, &s.generatedRoot}) {
        if (root->empty()) continue;
        for (const std::string& ending : t.endings) {
            const std::string file = *root + "/" + path + ending;
            if (!IsFile(file)) continue;
            std::shared_ptr<Asset> a = t.loader(file);
            // A file that exists but fails to load ends the search for this type: neither its
            // other endings nor the generated folder are tried. The failure is not cached, so the
            // next call reads the file again.
            if (!a) return nullptr;  // the loader logged why
            a->SetPath(path);
            s.cache[key] = a;
            return a;
        }
    }
    return nullptr;
}

}  // namespace

void Resources::SetRoot(const std::string& folder, const std::string& generated) {
    State& s = S();
    // Cache keys hold no root, so assets from the old folders would answer for the new ones if
    // they stayed. Setting the same folders again keeps the cache.
    if (s.root != folder || s.generatedRoot != generated) ClearCache();
    s.root = folder;
    s.generatedRoot = generated;
}

const std::string& Resources::root() { return S().root; }
const std::string& Resources::generatedRoot() { return S().generatedRoot; }

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos || path.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The "<=" gives a trailing slash one more, empty segment: for "a/" start becomes 2, equal to
    // the size, so the segment is "" and the path is refused. "a//b" fails on its empty middle
    // segment.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) { return Load(path, typeid(Asset)); }

std::shared_ptr<Asset> Resources::Load(const std::string& path, const std::type_info& type) {
    RegisterBuiltinTypes();
    if (!IsSafePath(path)) {
        Log::Errorf("Resources: refused the path '{}'", path);
        return nullptr;
    }
    // A typed request matches the exact registered type, not a base class; Asset itself stands for
    // any type. In an untyped search a type whose file fails to load is passed over and the next
    // one is tried.
    const bool any = std::type_index(type) == std::type_index(typeid(Asset));
    for (const AssetType& t : S().types)
        if (any || t.type == std::type_index(type))
            if (auto a = LoadAs(t, path)) return a;
    return nullptr;
}

int Resources::UnloadUnusedAssets() {
    int n = 0;
    auto& c = S().cache;
    for (auto it = c.begin(); it != c.end();) {
        // A count of 1 is the cache's own pointer. If erasing one asset releases another, that one
        // goes in this pass when its key sorts later, otherwise at the next call.
        if (it->second.use_count() == 1) {
            it = c.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

// Assets still held elsewhere live on, but the next Load of their path makes a second instance.
void Resources::ClearCache() { S().cache.clear(); }
int Resources::CachedCount() { return static_cast<int>(S().cache.size()); }

void Resources::RegisterType(const std::type_info& type, std::vector<std::string> endings, Loader loader) {
    // Registering a type again replaces its entry in place, so it keeps its position in the lookup
    // order.
    for (auto& t : S().types)
        if (t.type == std::type_index(type)) {
            t.endings = std::move(endings);
            t.loader = std::move(loader);
            t.bytesLoader = {};
            return;
        }
    S().types.push_back({std::type_index(type), std::move(endings), std::move(loader), {}});
}

void Resources::RegisterBytesType(const std::type_info& type, std::vector<std::string> endings, BytesLoader loader) {
    RegisterType(type, std::move(endings), [loader](const std::string& file) -> std::shared_ptr<Asset> {
        std::string bytes;
        if (!Json::ReadFile(file, bytes)) {
            Log::Errorf("Resources: cannot read '{}'", file);
            return nullptr;
        }
        return loader(bytes, file);
    });
    // Must follow RegisterType, which clears bytesLoader. The file lambda above holds its own copy
    // of the loader, so this one can be moved.
    for (auto& t : S().types)
        if (t.type == std::type_index(type)) t.bytesLoader = std::move(loader);
}

std::shared_ptr<Asset> Resources::LoadFromBytes(std::type_index type, const std::string& bytes,
                                                const std::string& source) {
    RegisterBuiltinTypes();
    for (const AssetType& t : S().types)
        if (t.type == type) {
            if (t.bytesLoader) return t.bytesLoader(bytes, source);
            break;
        }
    Log::Errorf("{}: assets of type {} cannot be read from memory", source, type.name());
    return nullptr;
}

std::vector<std::pair<std::type_index, std::vector<std::string>>> Resources::RegisteredTypes() {
    RegisterBuiltinTypes();
    std::vector<std::pair<std::type_index, std::vector<std::string>>> out;
    for (const AssetType& t : S().types) out.emplace_back(t.type, t.endings);
    return out;
}

// Runs on the first load or listing, so other types registered before that come ahead of these in
// the lookup order.
void Resources::RegisterBuiltinTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Templates first, so that an untyped load of "App" finds App.template.json.
    RegisterBytesType(typeid(Template), {".template.json"},
                      [](const std::string& bytes, const std::string& source) -> std::shared_ptr<Asset> {
                          std::string error;
                          auto doc = Json::Parse(bytes, source, error);
                          if (!doc) {
                              Log::Error(error);
                              return nullptr;
                          }
                          return Template::FromJson(std::move(*doc), source);
                      });
    RegisterBytesType(typeid(TextAsset), {".json", ".txt", ".bytes", ".csv", ".xml"},
                      [](const std::string& bytes, const std::string&) -> std::shared_ptr<Asset> {
                          return std::make_shared<TextAsset>(bytes);
                      });
}

}  // namespace dm
