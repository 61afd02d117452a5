#pragma once
// Atlas: a PNG and a list of named rectangles in it, read from
// `<name>.atlas.json` next to the image:
//
//   {"texture": "demo.png", "pixelsPerUnit": 100,
//    "sprites": {"car": {"x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0.5, 0.5]}}}
//
// x and y are the rectangle's top-left corner in pixels from the image's
// top-left; the pivot is a fraction of the rectangle from its bottom-left
// (the centre when left out). Sprites keep the order of the file.
// Resources::Load<Atlas>("Atlases/demo") reads Atlases/demo.atlas.json.
#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dm {

class Texture;

class Atlas : public Asset {
public:
    // An empty atlas on a texture, for sprites added by code.
    static std::shared_ptr<Atlas> Create(std::shared_ptr<const Texture> texture,
                                         float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit);
    // Reads the JSON form; the texture file is looked up in `folder`. Null
    // with the reason in `error` when the file or its image is unusable; a
    // bad sprite entry is skipped with a warning.
    static std::shared_ptr<Atlas> FromJson(const std::string& text, const std::string& folder,
                                           const std::string& source, std::string& error);
    static std::shared_ptr<Atlas> FromFile(const std::string& path, std::string& error);
    // Registers Atlas with Resources for the ending .atlas.json. Idempotent.
    static void RegisterAssetType();

    // Adds (or replaces) a sprite; `rect` as in Sprite::Create.
    std::shared_ptr<Sprite> Add(const std::string& name, const glm::vec4& rect, const glm::vec2& pivot = {0.5f, 0.5f});

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // In the order of the file (then of Add).
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    // The sprite of that name, or null.
    std::shared_ptr<Sprite> Find(const std::string& name) const;
    // The sprite of that name, or a placeholder that names it (one warning per name).
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;

private:
    std::shared_ptr<const Texture> texture_;
    float pixelsPerUnit_ = Sprite::kDefaultPixelsPerUnit;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> placeholders_;
};

}  // namespace dm
