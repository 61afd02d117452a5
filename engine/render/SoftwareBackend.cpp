#include "engine/render/SoftwareBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace dm {
namespace {

// Texels and pixels are read as 32-bit words of bytes R, G, B, A.
static_assert(std::endian::native == std::endian::little, "the software backend reads RGBA bytes as little-endian words");

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Pixels are stored as bytes R, G, B, A: as a little-endian word, R is the low byte.
inline std::uint32_t Pack(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(a) << 24;
}

// src over an opaque dst; `a` in 0..256.
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
    const std::uint32_t inv = 256 - a;
    const std::uint32_t rb = (((src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
    const std::uint32_t g = (((src & 0x0000FF00u) * a + (dst & 0x0000FF00u) * inv) >> 8) & 0x0000FF00u;
    return rb | g | kOpaque;
}

inline std::uint32_t Scale256(std::uint32_t v) { return v + (v >> 7); }  // 0..255 to 0..256

// A texel times a colour (each 0..255), and the alpha of the result.
inline std::uint32_t Modulate(std::uint32_t t, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a,
                              std::uint32_t& alpha) {
    const std::uint32_t tr = (t & 0xFF) * Scale256(r) >> 8;
    const std::uint32_t tg = ((t >> 8) & 0xFF) * Scale256(g) >> 8;
    const std::uint32_t tb = ((t >> 16) & 0xFF) * Scale256(b) >> 8;
    alpha = (t >> 24) * Scale256(a) >> 8;
    return tr | tg << 8 | tb << 16;
}

struct Tex {
    const std::uint32_t* texels = nullptr;
    int w = 0, h = 0;
};

// Conversions of values worked out across a triangle: with wild vertices
// (far off, nearly flat) they may be huge, infinite or NaN, and a float that
// does not fit its integer must never be converted.
inline std::uint32_t Channel(float v) { return v > 0.0f ? static_cast<std::uint32_t>(std::min(v, 255.0f) + 0.5f) : 0u; }
inline int TexelIndex(float v, int max) { return v > 0.0f ? static_cast<int>(std::min(v, static_cast<float>(max))) : 0; }
// 16.16 fixed point of a texel coordinate, bounded far outside any texture
// (a coordinate out there is clamped to the edge anyway).
inline std::int64_t Fixed(float f) {
    constexpr float kBound = 1.0e9f;
    const float bounded = f > -kBound ? std::min(f, kBound) : -kBound;  // NaN too
    return std::llround(bounded * 65536.0f);
}

// One row of a textured triangle of one colour, texture coordinates in
// 16.16 fixed point. Clamping to the texture is needed only when the span's
// ends fall outside it (by rounding at the triangle's edges).
template <bool Modulated>
void TexturedSpan(const Tex& tex, std::uint32_t* out, int xStart, int xEnd, float u, float v, float dudx, float dvdx,
                  std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t* texels = tex.texels;
    const int w = tex.w;
    const int n = xEnd - xStart;
    // 64 bits: a span of up to 8192 pixels over bounded steps never overflows.
    std::int64_t fu = Fixed(u), fv = Fixed(v);
    const std::int64_t du = Fixed(dudx), dv = Fixed(dvdx);
    const std::int64_t lastU = fu + du * (n - 1);
    const std::int64_t lastV = fv + dv * (n - 1);
    const std::int64_t limU = static_cast<std::int64_t>(tex.w) << 16, limV = static_cast<std::int64_t>(tex.h) << 16;
    const bool inside = std::min<std::int64_t>(fu, lastU) >= 0 && std::max<std::int64_t>(fu, lastU) < limU &&
                        std::min<std::int64_t>(fv, lastV) >= 0 && std::max<std::int64_t>(fv, lastV) < limV;
    const int maxU = tex.w - 1, maxV = tex.h - 1;
    for (int x = xStart; x < xEnd; ++x, fu += du, fv += dv) {
        std::int64_t tu = fu >> 16, tv = fv >> 16;
        if (!inside) tu = std::clamp<std::int64_t>(tu, 0, maxU), tv = std::clamp<std::int64_t>(tv, 0, maxV);
        std::uint32_t texel = texels[tv * w + tu];
        std::uint32_t alpha = texel >> 24;
        if constexpr (Modulated) texel = Modulate(texel, r, g, b, a, alpha);
        if (alpha == 0) continue;
        out[x] = alpha == 255 ? (texel | kOpaque) : Blend(texel, out[x], Scale256(alpha));
    }
}

// ceil(f - 0.5) (the first pixel whose centre is at f or beyond) within
// [lo, hi]; NaN gives lo. Far-off vertices never overflow an int.
inline int PixelEdge(float f, int lo, int hi) {
    const float e = std::ceil(f - 0.5f);
    if (!(e > static_cast<float>(lo))) return lo;
    if (e >= static_cast<float>(hi)) return hi;
    return static_cast<int>(e);
}

struct Vert {
    float x, y;  // pixels, y down from the top row
    float r, g, b, a;
    float u, v;  // texels
};

struct Target {
    std::uint32_t* pixels;
    int width;
    int x0, y0, x1, y1;  // clip, half-open, rows from the top
};

// A triangle made ready to fill: its corners top to bottom, the plane
// gradients of its attributes and the rows it covers within its clip. It is
// worked out once a frame, whatever the number of bands that fill it.
struct Prepared {
    Vert v0, v1, v2;  // top to bottom
    Vert origin;      // the first corner as drawn, where the gradients start
    float dudx, dudy, dvdx, dvdy, drdx, drdy, dgdx, dgdy, dbdx, dbdy, dadx, dady;
    float longSlope;
    bool flatColor, white;
    Tex tex;
    int x0, x1;              // clip columns, half-open
    int rowStart, rowEnd;    // rows within the clip, half-open
};

// Fills at pixel centres: a pixel is drawn when its centre lies inside (left
// and top edges in, right and bottom edges out). False for a triangle of no
// area, which draws nothing.
bool Prepare(const Vert& a, const Vert& b, const Vert& c, const Tex& tex, int x0, int y0, int x1, int y1, Prepared& p) {
    Vert v0 = a, v1 = b, v2 = c;
    const float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (!(std::abs(area) > 1e-8f)) return false;
    // Plane gradients of the attributes over x and y.
    auto grad = [&](float a0, float a1, float a2, float& dx, float& dy) {
        dx = ((a1 - a0) * (v2.y - v0.y) - (a2 - a0) * (v1.y - v0.y)) / area;
        dy = ((a2 - a0) * (v1.x - v0.x) - (a1 - a0) * (v2.x - v0.x)) / area;
    };
    grad(v0.u, v1.u, v2.u, p.dudx, p.dudy);
    grad(v0.v, v1.v, v2.v, p.dvdx, p.dvdy);
    grad(v0.r, v1.r, v2.r, p.drdx, p.drdy);
    grad(v0.g, v1.g, v2.g, p.dgdx, p.dgdy);
    grad(v0.b, v1.b, v2.b, p.dbdx, p.dbdy);
    grad(v0.a, v1.a, v2.a, p.dadx, p.dady);
    p.origin = v0;
    p.flatColor = v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g && v0.b == v1.b && v0.b == v2.b &&
                  v0.a == v1.a && v0.a == v2.a;
    p.white = p.flatColor && v0.r >= 255.0f && v0.g >= 255.0f && v0.b >= 255.0f && v0.a >= 255.0f;

    // Top to bottom.
    if (v1.y < v0.y) std::swap(v0, v1);
    if (v2.y < v0.y) std::swap(v0, v2);
    if (v2.y < v1.y) std::swap(v1, v2);
    p.v0 = v0;
    p.v1 = v1;
    p.v2 = v2;
    p.rowStart = PixelEdge(v0.y, y0, y1);
    p.rowEnd = PixelEdge(v2.y, y0, y1);
    p.longSlope = (v2.x - v0.x) / (v2.y - v0.y);
    p.tex = tex;
    p.x0 = x0;
    p.x1 = x1;
    return true;
}

// The rows of a prepared triangle from `rowFrom` up to `rowTo`.
void FillRows(const Prepared& p, std::uint32_t* pixels, int width, int rowFrom, int rowTo) {
    const Vert& v0 = p.v0;
    const Vert& v1 = p.v1;
    const Vert& v2 = p.v2;
    const Vert& origin = p.origin;
    const Tex& tex = p.tex;
    const int rowStart = std::max(p.rowStart, rowFrom);
    const int rowEnd = std::min(p.rowEnd, rowTo);
    for (int row = rowStart; row < rowEnd; ++row) {
        const float yc = static_cast<float>(row) + 0.5f;
        const float xl = v0.x + (yc - v0.y) * p.longSlope;
        float xs;
        if (yc < v1.y) xs = v0.x + (yc - v0.y) * (v1.x - v0.x) / (v1.y - v0.y);
        else xs = v1.y < v2.y ? v1.x + (yc - v1.y) * (v2.x - v1.x) / (v2.y - v1.y) : v1.x;
        const float left = std::min(xl, xs), right = std::max(xl, xs);
        const int xStart = PixelEdge(left, p.x0, p.x1);
        const int xEnd = PixelEdge(right, p.x0, p.x1);
        if (xStart >= xEnd) continue;
        const float px = static_cast<float>(xStart) + 0.5f - origin.x, py = yc - origin.y;
        float u = origin.u + p.dudx * px + p.dudy * py, v = origin.v + p.dvdx * px + p.dvdy * py;
        std::uint32_t* out = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        if (p.flatColor) {
            const std::uint32_t r = Channel(origin.r), g = Channel(origin.g), b = Channel(origin.b), a = Channel(origin.a);
            if (!tex.texels) {
                const std::uint32_t src = Pack(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), 255);
                const std::uint32_t sa = Scale256(a);
                if (sa == 0) continue;
                for (int x = xStart; x < xEnd; ++x) out[x] = sa >= 256 ? src : Blend(src, out[x], sa);
                continue;
            }
            if (p.white) TexturedSpan<false>(tex, out, xStart, xEnd, u, v, p.dudx, p.dvdx, 0, 0, 0, 0);
            else TexturedSpan<true>(tex, out, xStart, xEnd, u, v, p.dudx, p.dvdx, r, g, b, a);
            continue;
        }
        // Colours that vary over the triangle (lines, meshes).
        float cr = origin.r + p.drdx * px + p.drdy * py, cg = origin.g + p.dgdx * px + p.dgdy * py;
        float cb = origin.b + p.dbdx * px + p.dbdy * py, ca = origin.a + p.dadx * px + p.dady * py;
        const int maxU = tex.w - 1, maxV = tex.h - 1;
        for (int x = xStart; x < xEnd; ++x, u += p.dudx, v += p.dvdx, cr += p.drdx, cg += p.dgdx, cb += p.dbdx, ca += p.dadx) {
            const std::uint32_t r = Channel(cr), g = Channel(cg), b = Channel(cb), a = Channel(ca);
            std::uint32_t texel = 0xFFFFFFFFu;
            if (tex.texels) texel = tex.texels[TexelIndex(v, maxV) * tex.w + TexelIndex(u, maxU)];
            std::uint32_t alpha = 0;
            texel = Modulate(texel, r, g, b, a, alpha);
            if (alpha == 0) continue;
            out[x] = alpha == 255 ? (texel | kOpaque) : Blend(texel, out[x], Scale256(alpha));
        }
    }
}

struct Clip {
    int x0, y0, x1, y1;
};

}  // namespace

struct SoftwareBackend::Tri : Prepared {};

// Threads that fill bands while Submit waits: started once, they sleep
// between frames. Each job is a frame's set of bands, handed out one by one.
struct SoftwareBackend::Pool {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    std::uint64_t job = 0;      // counts up once a frame's bands are ready
    int bands = 0;              // of the current job
    std::atomic<int> next{0};   // the next band to take
    std::size_t unfinished = 0; // threads that have not yet done with the current job
    bool stop = false;
};

SoftwareBackend::SoftwareBackend() = default;

SoftwareBackend::~SoftwareBackend() {
    if (!pool_) return;
    {
        std::lock_guard lock(pool_->mutex);
        pool_->stop = true;
    }
    pool_->wake.notify_all();
    for (std::thread& t : pool_->threads) t.join();
}

void SoftwareBackend::SetThreads(int threads) { threads_ = std::clamp(threads, 0, kMaxThreads); }

int SoftwareBackend::BandCount() const {
    const std::size_t work = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (work < 300000) return 1;
    if (threads_ > 0) return threads_;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMaxThreads)));
}

void SoftwareBackend::FillBand(int band, int bands) {
    const int y0 = height_ * band / bands, y1 = height_ * (band + 1) / bands;
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y0) * width_,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y1) * width_, kOpaque);
    for (int i : bins_[static_cast<std::size_t>(band)]) FillRows(tris_[static_cast<std::size_t>(i)], pixels_.data(), width_, y0, y1);
}

void SoftwareBackend::RunBands(int bands) {
    if (bands == 1) {
        FillBand(0, 1);
        return;
    }
    if (!pool_) pool_ = std::make_unique<Pool>();
    Pool& pool = *pool_;
    // One thread fewer than bands: the caller fills too.
    while (static_cast<int>(pool.threads.size()) < bands - 1)
        pool.threads.emplace_back([this, &pool, seen = pool.job]() mutable {
            std::unique_lock lock(pool.mutex);
            for (;;) {
                pool.wake.wait(lock, [&] { return pool.stop || pool.job != seen; });
                if (pool.stop) return;
                seen = pool.job;
                const int n = pool.bands;
                lock.unlock();
                for (int b; (b = pool.next.fetch_add(1)) < n;) FillBand(b, n);
                lock.lock();
                if (--pool.unfinished == 0) pool.done.notify_all();
            }
        });
    {
        std::lock_guard lock(pool.mutex);
        pool.bands = bands;
        pool.next = 0;
        pool.unfinished = pool.threads.size();
        ++pool.job;
    }
    pool.wake.notify_all();
    for (int b; (b = pool.next.fetch_add(1)) < bands;) FillBand(b, bands);
    // Every thread says it is done with this frame, so that none is still
    // inside it when the next frame changes the triangles.
    std::unique_lock lock(pool.mutex);
    pool.done.wait(lock, [&] { return pool.unfinished == 0; });
}

std::unique_ptr<SoftwareBackend> SoftwareBackend::Create(int width, int height, std::string& error) {
    std::unique_ptr<SoftwareBackend> b(new SoftwareBackend());
    if (!b->Resize(width, height, error)) return nullptr;
    return b;
}

bool SoftwareBackend::Resize(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "a software frame of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is refused";
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque);
    return true;
}

void SoftwareBackend::Submit(const DrawList& list) {
    const glm::ivec2 size = list.screenSize();
    if (size.x > 0 && size.y > 0 && (size.x != width_ || size.y != height_)) {
        std::string error;
        if (!Resize(size.x, size.y, error)) {
            Log::Errorf("SoftwareBackend: {}", error);
            return;
        }
    }
    // The triangles of the frame, ready to fill.
    tris_.clear();
    const auto& verts = list.vertices();
    const auto& indices = list.indices();
    const float h = static_cast<float>(height_);
    for (const DrawBatch& batch : list.batches()) {
        Clip clip{0, 0, width_, height_};
        if (batch.clip >= 0) {
            const ScreenRect& r = list.clip(batch.clip);
            // Whole pixels whose centres lie in the rectangle.
            clip.x0 = PixelEdge(r.x, 0, width_);
            clip.x1 = PixelEdge(r.x + r.w, 0, width_);
            clip.y0 = PixelEdge(h - (r.y + r.h), 0, height_);
            clip.y1 = PixelEdge(h - r.y, 0, height_);
            if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
        }
        Tex tex;
        float tw = 1, th = 1;
        if (batch.texture >= 0) {
            const auto& t = list.texture(batch.texture);
            const std::size_t need = static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4;
            if (t->width() <= 0 || t->height() <= 0 || t->pixels().size() < need) continue;
            tex.texels = reinterpret_cast<const std::uint32_t*>(t->pixels().data());
            tex.w = t->width();
            tex.h = t->height();
            tw = static_cast<float>(tex.w);
            th = static_cast<float>(tex.h);
        }
        auto vert = [&](std::uint32_t i) {
            const DrawVertex& d = verts[batch.firstVertex + i];
            return Vert{d.position.x, h - d.position.y, static_cast<float>(d.color.r), static_cast<float>(d.color.g),
                        static_cast<float>(d.color.b), static_cast<float>(d.color.a), d.uv.x * tw, d.uv.y * th};
        };
        for (std::uint32_t k = 0; k + 2 < batch.indexCount; k += 3) {
            const std::uint32_t* tri = indices.data() + batch.firstIndex + k;
            Tri t;
            if (Prepare(vert(tri[0]), vert(tri[1]), vert(tri[2]), tex, clip.x0, clip.y0, clip.x1, clip.y1, t) &&
                t.rowStart < t.rowEnd)
                tris_.push_back(t);
        }
    }

    // Bands of rows are filled side by side; each pixel belongs to one band
    // and sees the triangles in draw order, so the frame is the same however
    // many bands there are. A band looks only at the triangles filed under it.
    const int bands = BandCount();
    if (bins_.size() < static_cast<std::size_t>(bands)) bins_.resize(static_cast<std::size_t>(bands));
    for (auto& bin : bins_) bin.clear();
    for (std::size_t i = 0; i < tris_.size(); ++i) {
        const Tri& t = tris_[i];
        // The first band whose rows reach the triangle's first row, on to its last.
        int b = static_cast<int>(static_cast<std::int64_t>(t.rowStart) * bands / height_);
        while (b > 0 && height_ * b / bands > t.rowStart) --b;
        while (b + 1 < bands && height_ * (b + 1) / bands <= t.rowStart) ++b;
        for (; b < bands && height_ * b / bands < t.rowEnd; ++b) bins_[static_cast<std::size_t>(b)].push_back(static_cast<int>(i));
    }
    RunBands(bands);
}

Rgba8 SoftwareBackend::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint32_t p = pixels_[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)];
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16),
            static_cast<std::uint8_t>(p >> 24)};
}

bool SoftwareBackend::CapturePng(const std::string& path, std::string& error) const {
    if (pixels_.empty()) {
        error = "no frame to capture";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace dm
