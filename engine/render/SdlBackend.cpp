/*
 * Draws a draw list through an SDL renderer and can read the resulting pixels back. Submit sets
 * the scale, clears, copies the vertices with y flipped, then issues the batches in list order,
 * fetching textures through TextureFor. The texture cache is keyed by address and holds weak
 * references, so it does not keep a Texture alive; DropDeadTextures sweeps out the entries whose
 * Texture has gone. The SDL renderer is borrowed and must outlive the backend.
 */
#include "engine/render/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace dm {

// Submit copies vertices with one memcpy and reads them as SDL_Vertex, so size and member offsets
// have to agree.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must be laid out as SDL_Vertex");
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlBackend::SdlBackend(SDL_Renderer* renderer, bool present) : renderer_(renderer), present_(present) {}

std::unique_ptr<SdlBackend> SdlBackend::ForWindow(DesktopWindow& window) {
    window.SetFramesDrawnElsewhere(true);
    // present is false because the window does the presenting; a second present here would show
    // the frame twice.
    return std::make_unique<SdlBackend>(window.renderer(), false);
}

bool SdlBackend::ReadFrame(int& width, int& height, std::vector<std::uint32_t>& rgba, std::string& error) {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = "the window has no frame to read";
        return false;
    }
    // The whole output (the viewport covers it: a frame never sets another).
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    // RGBA32 means bytes in the order R, G, B, A on either endianness, four per pixel, with rows
    // of w * 4 bytes. width and height are set only after this succeeds, though rgba has been
    // resized by then.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        error = std::string("cannot read the window's pixels (") + SDL_GetError() + ")";
        return false;
    }
    width = w;
    height = h;
    return true;
}

SdlBackend::~SdlBackend() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
}

// Returns the uploaded copy of a texture, making it on first use, or null if it cannot be drawn. A
// hit compares identity only, so pixels are uploaded once and not refreshed while the Texture
// lives.
SDL_Texture* SdlBackend::TextureFor(const std::shared_ptr<const Texture>& texture) {
    auto it = cache_.find(texture.get());
    if (it != cache_.end()) {
        // The same address may be a new texture once the old one is gone.
        if (it->second.source.lock() == texture) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
    }
    const int w = texture->width(), h = texture->height();
    // Guards the upload below, which reads w * h * 4 bytes: a 2x2 texture needs 16.
    if (w <= 0 || h <= 0 || texture->pixels().size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Errorf("SdlBackend: cannot make a texture of {}x{} ({})", w, h, SDL_GetError());
        cache_[texture.get()] = {texture, nullptr};  // asked once, not every frame
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, texture->pixels().data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    cache_[texture.get()] = {texture, t};
    return t;
}

void SdlBackend::DropDeadTextures() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the loop advances only in the other branch.
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::Submit(const DrawList& list) {
    if (!renderer_) return;
    // Sweeps on every 30th frame, as it walks the whole cache; a dead texture may linger until
    // then.
    if (++frame_ % 30 == 0) DropDeadTextures();
    const glm::ivec2 screen = list.screenSize();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Lets everything below work in draw-list units: an 800x600 screen on a 1600x1200 output gets
    // a scale of 2 both ways. With a zero size the previous scale stays.
    if (screen.x > 0 && screen.y > 0 && ow > 0 && oh > 0)
        SDL_RenderSetScale(renderer_, static_cast<float>(ow) / static_cast<float>(screen.x),
                           static_cast<float>(oh) / static_cast<float>(screen.y));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const auto& verts = list.vertices();
    const auto& indices = list.indices();
    const float height = static_cast<float>(screen.y);
    // SDL counts y downwards from the top.
    vertexScratch_.resize(verts.size() * sizeof(SDL_Vertex));
    auto* sv = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
    std::memcpy(sv, verts.data(), verts.size() * sizeof(SDL_Vertex));
    // Done on the scratch copy because the list is const. With a height of 600, y = 590 becomes
    // 10.
    for (std::size_t i = 0; i < verts.size(); ++i) sv[i].position.y = height - sv[i].position.y;

    // Remembers the last clip so that SDL is told only of changes; -2 differs from both -1 and any
    // index, so the first batch counts as a change.
    int clip = -2;
    for (const DrawBatch& b : list.batches()) {
        if (b.clip != clip) {
            clip = b.clip;
            if (clip < 0) {
                SDL_RenderSetClipRect(renderer_, nullptr);
            } else {
                const ScreenRect& r = list.clip(clip);
                // Within the screen before converting: a clip from far off (or NaN) never overflows.
                auto px = [](float f, float limit) {
                    return f > 0.0f ? static_cast<int>(std::min(std::round(f), limit)) : 0;
                };
                const float w = static_cast<float>(screen.x);
                // Edges are rounded rather than widths, so neighbours sharing an edge leave no
                // gap: x 10.4 and w 5.2 give 10 to 16, and a rectangle starting at 15.6 also
                // begins at 16.
                const int x0 = px(r.x, w), x1 = px(r.x + r.w, w);
                // The flip swaps the edges, so the upper one, r.y + r.h, gives y0: height 600, r.y
                // 100 and r.h 50 become rows 450 to 500.
                const int y0 = px(height - (r.y + r.h), height), y1 = px(height - r.y, height);
                const SDL_Rect sr{x0, y0, x1 - x0, y1 - y0};
                if (sr.w <= 0 || sr.h <= 0) continue;
                SDL_RenderSetClipRect(renderer_, &sr);
            }
        }
        if (clip >= 0) {
            const ScreenRect& r = list.clip(clip);
            if (r.w <= 0 || r.h <= 0) continue;  // cut away entirely
        }
        SDL_Texture* tex = nullptr;
        if (b.texture >= 0) {
            tex = TextureFor(list.texture(b.texture));
            // A null texture would make SDL draw the batch in plain vertex colours, so a batch
            // whose texture failed is left out.
            if (!tex) continue;
        }
        // Indices count from the batch's first vertex, so the vertex pointers start there. The
        // three attributes are interleaved, hence the equal strides, and the final 4 is the size
        // of an index in bytes.
        SDL_RenderGeometryRaw(renderer_, tex, &sv[b.firstVertex].position.x, sizeof(SDL_Vertex),
                              &sv[b.firstVertex].color, sizeof(SDL_Vertex), &sv[b.firstVertex].tex_coord.x,
                              sizeof(SDL_Vertex), static_cast<int>(b.vertexCount), indices.data() + b.firstIndex,
                              static_cast<int>(b.indexCount), 4);
    }
    // Leaves no clip behind for whatever draws on this renderer next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace dm
