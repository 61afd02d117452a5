#pragma once
// SdlBackend: draws a draw list on an SDL_Renderer with SDL_RenderGeometry,
// one call per batch. Textures are uploaded on first use and kept while
// their Texture lives. The draw list's screen size is stretched over the
// renderer's output, so a resized (or high-density) window shows the whole
// screen. Its textures belong to the renderer: destroy the backend first
// (an engine drops its systems in the order they were added, so add the
// render system before the window).
#include "engine/render/RenderBackend.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace dm {

class DesktopWindow;
class Texture;

class SdlBackend : public RenderBackend {
public:
    // Does not own the renderer. With `present`, Submit ends with SDL_RenderPresent.
    explicit SdlBackend(SDL_Renderer* renderer, bool present = true);
    // Draws into the window's renderer; the window presents what it drew.
    static std::unique_ptr<SdlBackend> ForWindow(DesktopWindow& window);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Submit(const DrawList& list) override;
    // The renderer's pixels; before the frame is presented, that is what it drew.
    bool ReadFrame(int& width, int& height, std::vector<std::uint32_t>& rgba, std::string& error) override;
    // Textures held by the renderer now.
    int cachedTextureCount() const { return static_cast<int>(cache_.size()); }

private:
    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    void DropDeadTextures();

    struct Cached {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    bool present_;
    std::unordered_map<const Texture*, Cached> cache_;
    std::vector<char> vertexScratch_;
    int frame_ = 0;
};

}  // namespace dm
