#pragma once
// SoftwareBackend: draws frames on the CPU into an RGBA image in memory, for
// headless runs: screenshots and picture tests. It needs no display and no
// SDL renderer (SDL's software triangles are far too slow for whole frames):
// triangles are filled at pixel centres, textures sampled at the nearest
// texel, colours multiplied in, and alpha blended over the frame, which is
// opaque. Large frames are filled in bands of rows small enough to stay in
// a core's cache, on one thread or several; the result does not depend on
// their number. The image follows the draw list's screen size.
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dm {

class SoftwareBackend : public RenderBackend {
public:
    // Null, with the reason in `error`, for a size outside 1..8192.
    static std::unique_ptr<SoftwareBackend> Create(int width, int height, std::string& error);
    ~SoftwareBackend() override;

    void Submit(const DrawList& list) override;

    // How many threads fill a large frame: 0 (the default) for one a core,
    // up to kMaxThreads; the picture is the same for any number. Frames
    // under 300,000 pixels are filled on the calling thread in one band.
    static constexpr int kMaxThreads = 8;
    void SetThreads(int threads);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at screen point (x, y) (bottom-left origin) of the last
    // frame; transparent black outside the image.
    Rgba8 PixelAt(int x, int y) const;
    // Rows from the top, 4 bytes a pixel (R, G, B, A).
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Writes the last frame as a PNG; false with the reason in `error`.
    bool CapturePng(const std::string& path, std::string& error) const;

private:
    SoftwareBackend();
    bool Resize(int width, int height, std::string& error);
    int ThreadCount() const;
    int BandCount(int threads) const;
    // Clears band `band` of `bands` and fills its triangles.
    void FillBand(int band, int bands);
    // All bands, on `threads` threads (the caller's among them).
    void RunBands(int bands, int threads);

    int width_ = 0;
    int height_ = 0;
    int threads_ = 0;
    std::vector<std::uint32_t> pixels_;
    struct Tri;
    std::vector<Tri> tris_;
    std::vector<std::vector<int>> bins_;  // by band: triangles in draw order
    struct Pool;
    std::unique_ptr<Pool> pool_;
};

}  // namespace dm
