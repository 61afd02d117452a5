/*
 * Draws a string as one textured quad in the object's own plane. Draw works out how tall a line
 * appears on screen, asks Font for a raster at that pixel size, then scales the raster back to
 * object units, so the pixel size decides sharpness while lineHeight() decides extent. The anchor
 * shifts the quad about the origin, and the corners go through the object's matrix before
 * AddWorldTriangles gets them.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace dm {

void TextMesh::Describe(Reflect<TextMesh>& r) {
    r.Base<Renderer>();
    r.Field("text", &TextMesh::text_);
    r.Field("fontSize", &TextMesh::fontSize_);
    r.Field("characterSize", &TextMesh::characterSize_);
    r.Field("color", &TextMesh::color_);
    r.Field("anchor", &TextMesh::anchor_);
    r.Field("alignment", &TextMesh::alignment_);
}

float TextMesh::lineHeight() const {
    return static_cast<float>(fontSize_ > 0 ? fontSize_ : kDefaultFontSize) * characterSize_ * 0.1f;
}

void TextMesh::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    // Written as a negated test so that a NaN height is turned away as well.
    if (text_.empty() || !(lineHeight() > 0)) return;
    const glm::mat4 m = transform()->localToWorldMatrix();
    const float distance = view.ToCamera(transform()->position()).z;
    // The line's height on screen picks the raster size.
    const float worldLine = lineHeight() * glm::length(glm::vec3(m[1]));
    const float screenLine = worldLine * view.PixelsPerUnit(distance);
    if (!(screenLine >= 1.0f)) return;
    const int px = static_cast<int>(std::lround(std::clamp(screenLine, static_cast<float>(Font::kMinPixelSize),
                                                           static_cast<float>(Font::kMaxPixelSize))));
    const auto tex = Font::Rasterize(text_, px, alignment_);
    const int rasterLine = Font::LineHeight(px);
    if (!tex || rasterLine <= 0) return;
    const float unitsPerPixel = lineHeight() / static_cast<float>(rasterLine);
    const float w = static_cast<float>(tex->width()) * unitsPerPixel, h = static_cast<float>(tex->height()) * unitsPerPixel;
    const int a = static_cast<int>(anchor_);
    // The anchor's value is a cell of a 3x3 grid, counted row by row from the top: 5 is column 2,
    // row 1, so fx = 1 and fy = 0.5, and lo = (-w, -h/2) puts the origin at the middle of the
    // right edge.
    const float fx = static_cast<float>(std::clamp(a, 0, 8) % 3) * 0.5f;
    const float fy = 1.0f - static_cast<float>(std::clamp(a, 0, 8) / 3) * 0.5f;
    const glm::vec2 lo(-fx * w, -fy * h);
    const glm::vec2 local[4] = {lo, lo + glm::vec2(w, 0), lo + glm::vec2(w, h), lo + glm::vec2(0, h)};
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    // V runs against local y because the raster's first row is its top: the lower left corner
    // takes v = 1.
    static constexpr glm::vec2 kUV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Rgba8 c = Rgba8::From(color_);
    const Rgba8 colors[4] = {c, c, c, c};
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    AddWorldTriangles(list, view, tex, corners, kUV, colors, 4, kQuad, 6, KeyFor(view, base), text_);
}

}  // namespace dm
