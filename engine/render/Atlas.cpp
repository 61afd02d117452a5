/*
 * Builds atlases, which are named sprites cut from one texture, out of JSON or code, and looks the
 * sprites up by name. FromFile reads the text and hands it to FromJson, which loads the image and
 * passes each valid rectangle to Add. Sprites sit in a vector that keeps their order, while a map
 * leads from name to vector index, so the two must change together. An unusable atlas gives null
 * and a reason in the error string; a bad sprite entry costs only that sprite.
 */
#include "engine/render/Atlas.h"

#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace dm {

std::shared_ptr<Atlas> Atlas::Create(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    auto a = std::make_shared<Atlas>();
    a->texture_ = std::move(texture);
    // The comparison is false for zero, negatives and NaN, so all of them fall back to the
    // default.
    a->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : Sprite::kDefaultPixelsPerUnit;
    return a;
}

std::shared_ptr<Sprite> Atlas::Add(const std::string& name, const glm::vec4& rect, const glm::vec2& pivot) {
    auto s = Sprite::Create(texture_, rect, pivot, pixelsPerUnit_, name);
    if (auto it = byName_.find(name); it != byName_.end()) {
        // A known name keeps its index, so a replaced sprite stays at its old place in the order.
        // Whoever still holds the old pointer keeps the old sprite.
        sprites_[it->second] = s;
    } else {
        // The size is taken before the push, so it is the index the new sprite is about to get.
        byName_.emplace(name, sprites_.size());
        sprites_.push_back(s);
    }
    return s;
}

std::shared_ptr<Sprite> Atlas::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

std::shared_ptr<Sprite> Atlas::GetSprite(const std::string& name) const {
    // Real sprites come first, so one added after its placeholder was handed out is found by the
    // next call.
    if (auto s = Find(name)) return s;
    auto it = placeholders_.find(name);
    if (it != placeholders_.end()) return it->second;
    Log::Warningf("Atlas '{}': no sprite '{}' (drawn as a placeholder)", path(), name);
    auto p = Sprite::Placeholder(name);
    // Caching the placeholder is what limits the warning to one per name; later calls return the
    // same object.
    placeholders_.emplace(name, p);
    return p;
}

std::shared_ptr<Atlas> Atlas::FromJson(const std::string& text, const std::string& folder, const std::string& source,
                                       std::string& error) {
    // This first parse supplies the error text; its result is not otherwise used here.
    if (!Json::Parse(text, source, error)) return nullptr;
    // Parsed again keeping the order of the keys: sprites are listed as written.
    const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    // The second parse does not throw: a failure would give a discarded value, which is no object
    // and ends here. The comma operator sets the error, then yields null.
    if (!j.is_object()) return error = source + ": expected an object", nullptr;
    const auto tex = j.find("texture");
    if (tex == j.end() || !tex->is_string() || !Resources::IsSafePath(tex->get<std::string>()))
        return error = source + ": \"texture\" must name an image file beside the atlas", nullptr;
    float ppu = Sprite::kDefaultPixelsPerUnit;
    if (auto p = j.find("pixelsPerUnit"); p != j.end()) {
        // Written as a negation so that NaN would be refused too.
        if (!JsonToFloat(*p, ppu) || !(ppu > 0)) return error = source + ": \"pixelsPerUnit\" must be above 0", nullptr;
    }
    std::string texError;
    auto texture = Texture::FromFile((std::filesystem::path(folder) / tex->get<std::string>()).string(), texError);
    if (!texture) return error = source + ": " + texError, nullptr;
    auto atlas = Create(texture, ppu);
    const auto sprites = j.find("sprites");
    // An atlas without sprites is valid and comes back empty, ready for Add.
    if (sprites == j.end()) return atlas;
    if (!sprites->is_object()) return error = source + ": \"sprites\" must be an object of named rectangles", nullptr;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    for (const auto& entry : sprites->items()) {
        // Named, not a structured binding: the lambda below uses it, and
        // Clang before 16 cannot capture a binding.
        const std::string& name = entry.key();
        const auto& s = entry.value();
        auto num = [&](const char* k, float& out) {
            auto it = s.find(k);
            return it != s.end() && JsonToFloat(*it, out);
        };
        float x = 0, y = 0, w = 0, h = 0;
        // The object test must come first, as the lookups rely on it. Edges may touch the image
        // border: in a 64 pixel wide image x 32 with w 32 passes, while x 40 with w 32 reaches 72
        // and is skipped.
        if (!s.is_object() || !num("x", x) || !num("y", y) || !num("w", w) || !num("h", h) || w <= 0 || h <= 0 ||
            x < 0 || y < 0 || x + w > tw || y + h > th) {
            Log::Warningf("Atlas {}: sprite '{}' skipped (needs x, y, w, h inside the {}x{} image)", source, name,
                          texture->width(), texture->height());
            continue;
        }
        glm::vec2 pivot(0.5f);
        // A missing pivot silently leaves the centre. The numbers go into locals first, so a
        // half-readable pair cannot change the pivot.
        if (auto p = s.find("pivot"); p != s.end()) {
            float px = 0, py = 0;
            if (p->is_array() && p->size() == 2 && JsonToFloat((*p)[0], px) && JsonToFloat((*p)[1], py))
                pivot = {px, py};
            else
                Log::Warningf("Atlas {}: sprite '{}' has a bad pivot (the centre is used)", source, name);
        }
        atlas->Add(name, {x, y, w, h}, pivot);
    }
    return atlas;
}

std::shared_ptr<Atlas> Atlas::FromFile(const std::string& path, std::string& error) {
    std::string text;
    if (!Json::ReadFile(path, text)) return error = "cannot read '" + path + "'", nullptr;
    return FromJson(text, std::filesystem::path(path).parent_path().string(), path, error);
}

void Atlas::RegisterAssetType() {
    static bool done = false;
    if (done) return;
    done = true;
    // The loader has no error channel to its caller, so the reason is logged here and null is
    // returned.
    Resources::RegisterType(typeid(Atlas), {".atlas.json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        std::string error;
        auto atlas = FromFile(file, error);
        if (!atlas) Log::Errorf("Resources: cannot load the atlas {}", error);
        return atlas;
    });
}

}  // namespace dm
