/*
 * Turns a renderer's sprite settings into draw list entries. Draw, WorldCorners and the getters go
 * through Resolve, which picks the direct sprite or looks up the atlas name and caches the result
 * in mutable members. Draw then places the corners, builds a sort key, and adds either a
 * placeholder box or two textured triangles.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"

namespace dm {

void SpriteRenderer::Describe(Reflect<SpriteRenderer>& r) {
    r.Base<Renderer>();
    r.Field("sprite", &SpriteRenderer::sprite_);
    r.Field("atlas", &SpriteRenderer::atlasPath_);
    r.Field("spriteName", &SpriteRenderer::spriteName_);
    r.Field("color", &SpriteRenderer::color_);
    r.Field("flipX", &SpriteRenderer::flipX_);
    r.Field("flipY", &SpriteRenderer::flipY_);
    r.Field("size", &SpriteRenderer::size_);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    atlasPath_.clear();
    spriteName_.clear();
    atlas_.reset();
    resolved_.reset();
}

void SpriteRenderer::SetSprite(const std::string& atlasPath, const std::string& spriteName) {
    sprite_.reset();
    atlasPath_ = atlasPath;
    spriteName_ = spriteName;
    // Makes the next Resolve load the atlas even if the path is unchanged; that load also drops
    // the old resolved sprite.
    atlasResolved_ = false;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Atlas> atlas, const std::string& spriteName) {
    sprite_.reset();
    atlasPath_ = atlas ? atlas->path() : std::string();
    spriteName_ = spriteName;
    atlas_ = std::move(atlas);
    // Marked as resolved under its own path, so Resolve keeps the atlas given here instead of
    // loading one by that path.
    atlasResolved_ = true;
    resolvedAtlasPath_ = atlasPath_;
    resolved_.reset();
    resolvedName_.clear();
}

namespace {

// Equal strings; for the short names of sprites without a library call,
// since every drawn sprite checks two of them every frame.
bool SameText(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return a.compare(b) == 0;
    const char* p = a.data();
    const char* q = b.data();
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

}  // namespace

std::shared_ptr<Sprite> SpriteRenderer::sprite() const { return Resolve(); }

// The reference is to a member, so a setter or a later lookup can change what it points at;
// sprite() returns a copy instead.
const std::shared_ptr<Sprite>& SpriteRenderer::Resolve() const {
    if (spriteName_.empty()) return sprite_;
    // Describe registers the path and name as plain fields, so comparing the text also catches a
    // change made without a setter.
    if (!atlasResolved_ || !SameText(resolvedAtlasPath_, atlasPath_)) {
        // Looked up once per path: a missing atlas is not searched for every frame.
        atlasResolved_ = true;
        resolvedAtlasPath_ = atlasPath_;
        resolved_.reset();
        atlas_ = atlasPath_.empty() ? nullptr : Resources::Load<Atlas>(atlasPath_);
        if (!atlas_) Log::Warningf("SpriteRenderer on '{}': no atlas '{}' (drawn as a placeholder)", name(), atlasPath_);
    }
    // A new atlas has cleared resolved_ above, so the same name is looked up again in it.
    if (!resolved_ || !SameText(resolvedName_, spriteName_)) {
        resolvedName_ = spriteName_;
        resolved_ = atlas_ ? atlas_->GetSprite(spriteName_) : Sprite::Placeholder(spriteName_);
    }
    return resolved_;
}

bool SpriteRenderer::WorldCorners(glm::vec3 out[4]) const {
    const std::shared_ptr<Sprite>& s = Resolve();
    if (!s) return false;
    Corners(*s, transform()->localToWorldMatrix(), out);
    return true;
}

void SpriteRenderer::Corners(const Sprite& s, const glm::mat4& m, glm::vec3 out[4]) const {
    const glm::vec2 natural = s.size();
    // Each axis is chosen separately: a size of (3, 0) sets the width and keeps the natural
    // height.
    const glm::vec2 size(size_.x > 0 ? size_.x : natural.x, size_.y > 0 ? size_.y : natural.y);
    // The pivot becomes the local origin, so negating a coordinate below flips about it. Pivot
    // (0.25, 0.5) and size 4 x 2 span x from -1 to 3; flipX makes that 1 to -3.
    const glm::vec2 lo = -s.pivot() * size, hi = lo + size;
    glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        if (flipX_) local[i].x = -local[i].x;
        if (flipY_) local[i].y = -local[i].y;
        out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    }
}

void SpriteRenderer::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    // Nothing below changes what the renderer resolved to.
    const std::shared_ptr<Sprite>& s = Resolve();
    if (!s) return;
    const glm::mat4 m = transform()->localToWorldMatrix();
    glm::vec3 corners[4];
    Corners(*s, m, corners);
    // The matrix's last column is the object's position, so sorting uses the pivot point, not the
    // middle of the sprite.
    const DrawKey key = KeyFor(view, base, glm::vec3(m[3]));
    if (s->isPlaceholder()) {
        KeepDrawnBounds(corners, 4);
        glm::vec2 screen[4];
        // One corner that cannot be projected drops the whole box, but its world bounds are
        // already kept.
        for (int i = 0; i < 4; ++i)
            if (!view.ToScreen(view.ToCamera(corners[i]), screen[i])) return;
        list.AddPlaceholder(screen, s->spriteName(), key);
        return;
    }
    glm::vec2 uvs[4];
    s->CornerUVs(uvs);
    // While the colour is still the initial white nothing is converted, so a default Rgba8 has to
    // hold white's bytes.
    if (!(bytesOf_ == color_)) {
        bytesOf_ = color_;
        bytes_ = Rgba8::From(color_);
    }
    const Rgba8 c = bytes_;
    const Rgba8 colors[4] = {c, c, c, c};
    // Two triangles sharing the diagonal from corner 0 to corner 2, in the corner order that
    // CornerUVs also uses.
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    ScreenBounds bounds;
    AddWorldTriangles(list, view, s->texture(), corners, uvs, colors, 4, kQuad, 6, key, s->spriteName(), &bounds);
    KeepScreenBounds(bounds);
}

}  // namespace dm
