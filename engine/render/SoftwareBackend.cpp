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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// (a coordinate out there is clamped to the edge anyway), rounded half away
// from zero as llround does, without its library call (rows take two each):
// bounded as it is, the value is exact in a double, and so is the value
// plus a half.
inline std::int64_t Fixed(float f) {
    constexpr float kBound = 1.0e9f;
    const float bounded = f > -kBound ? std::min(f, kBound) : -kBound;  // NaN too
    const double d = static_cast<double>(bounded * 65536.0f);
    const auto r = static_cast<std::int64_t>(std::abs(d) + 0.5);
    return d < 0.0 ? -r : r;
}

// One texel onto one pixel of the (always opaque) frame.
template <bool Modulated>
inline void PutTexel(std::uint32_t texel, std::uint32_t* out, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                     std::uint32_t a) {
    std::uint32_t alpha = texel >> 24;
    if constexpr (Modulated) texel = Modulate(texel, r, g, b, a, alpha);
    if (alpha == 0) return;
    *out = alpha == 255 ? (texel | kOpaque) : Blend(texel, *out, Scale256(alpha));
}

#if defined(__SSE2__)
// Four texels (not modulated) onto four pixels, each as PutTexel<false>
// puts it. Over an opaque frame a blend at alpha 0 gives the pixel as it
// was and at 255 the texel, so groups of either kind are done at once and
// the rest blend channel by channel in 16 bits (at most 255 * 256: exact).
inline void PutTexels4(std::uint32_t t0, std::uint32_t t1, std::uint32_t t2, std::uint32_t t3, std::uint32_t* out) {
    if (((t0 | t1 | t2 | t3) >> 24) == 0) return;
    if (((t0 & t1 & t2 & t3) >> 24) == 255) {
        out[0] = t0, out[1] = t1, out[2] = t2, out[3] = t3;
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2), static_cast<int>(t3));
    const __m128i alpha = _mm_srli_epi32(t, 24);
    __m128i* to = reinterpret_cast<__m128i*>(out);
    const __m128i a32 = _mm_add_epi32(alpha, _mm_srli_epi32(alpha, 7));  // Scale256
    const __m128i a16 = _mm_packs_epi32(a32, a32);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs);  // pixels 0 and 1, each channel
    const __m128i aHi = _mm_unpackhi_epi32(pairs, pairs);  // pixels 2 and 3
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i d = _mm_loadu_si128(to);
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), aLo),
                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(k256, aLo))),
                                      8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), aHi),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(k256, aHi))),
                                      8);
    _mm_storeu_si128(to, _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque))));
}
#endif

// The colour of a triangle of one colour, 0..255 a channel.
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

// One row of a textured triangle of one colour, texture coordinates in
// 16.16 fixed point (the steps along the row worked out once a triangle).
// Clamping to the texture is needed only when the span's ends fall outside
// it (by rounding at the triangle's edges).
template <bool Modulated>
void TexturedSpan(const Tex& tex, std::uint32_t* out, int xStart, int xEnd, float u, float v, std::int64_t du,
                  std::int64_t dv, const Tint& tint) {
    const std::uint32_t* texels = tex.texels;
    const int w = tex.w;
    const int n = xEnd - xStart;
    const std::uint32_t r = tint.r, g = tint.g, b = tint.b, a = tint.a;
    // 64 bits: a span of up to 8192 pixels over bounded steps never overflows.
    std::int64_t fu = Fixed(u), fv = Fixed(v);
    const std::int64_t lastU = fu + du * (n - 1);
    const std::int64_t lastV = fv + dv * (n - 1);
    const std::int64_t limU = static_cast<std::int64_t>(tex.w) << 16, limV = static_cast<std::int64_t>(tex.h) << 16;
    const bool inside = std::min<std::int64_t>(fu, lastU) >= 0 && std::max<std::int64_t>(fu, lastU) < limU &&
                        std::min<std::int64_t>(fv, lastV) >= 0 && std::max<std::int64_t>(fv, lastV) < limV;
    if (!inside) {
        const int maxU = tex.w - 1, maxV = tex.h - 1;
        for (int x = xStart; x < xEnd; ++x, fu += du, fv += dv) {
            const std::int64_t tu = std::clamp<std::int64_t>(fu >> 16, 0, maxU);
            const std::int64_t tv = std::clamp<std::int64_t>(fv >> 16, 0, maxV);
            PutTexel<Modulated>(texels[tv * w + tu], out + x, r, g, b, a);
        }
        return;
    }
    // Every coordinate of the span lies between its first and its last, so
    // within the texture (under 2^29): 32 bits hold them. The steps wrap
    // modulo 2^32, which changes no value that is read.
    auto cu = static_cast<std::uint32_t>(fu), cv = static_cast<std::uint32_t>(fv);
    const auto su = static_cast<std::uint32_t>(du), sv = static_cast<std::uint32_t>(dv);
    const auto stride = static_cast<std::uint32_t>(w);
    int x = xStart;
#if defined(__SSE2__)
    if constexpr (!Modulated) {
        // Four at a time: the texel indices side by side (a row index under
        // 2^13 times a width under 2^14 in 16-bit halves), then the texels.
        __m128i lu = _mm_setr_epi32(static_cast<int>(cu), static_cast<int>(cu + su), static_cast<int>(cu + 2 * su),
                                    static_cast<int>(cu + 3 * su));
        __m128i lv = _mm_setr_epi32(static_cast<int>(cv), static_cast<int>(cv + sv), static_cast<int>(cv + 2 * sv),
                                    static_cast<int>(cv + 3 * sv));
        const __m128i stepU = _mm_set1_epi32(static_cast<int>(4 * su)), stepV = _mm_set1_epi32(static_cast<int>(4 * sv));
        const __m128i width = _mm_set1_epi32(w);
        auto texel = [texels](__m128i i) { return texels[static_cast<std::uint32_t>(_mm_cvtsi128_si32(i))]; };
        auto index = [width](__m128i u4, __m128i v4) {
            return _mm_add_epi32(_mm_madd_epi16(_mm_srli_epi32(v4, 16), width), _mm_srli_epi32(u4, 16));
        };
        // Eight at a time while a run is all clear or all solid (most of
        // sprite art), as two fours where it is not.
        for (; x + 8 <= xEnd; x += 8) {
            const __m128i i = index(lu, lv);
            lu = _mm_add_epi32(lu, stepU);
            lv = _mm_add_epi32(lv, stepV);
            const __m128i j = index(lu, lv);
            lu = _mm_add_epi32(lu, stepU);
            lv = _mm_add_epi32(lv, stepV);
            const std::uint32_t t0 = texel(i), t1 = texel(_mm_shuffle_epi32(i, 0x55)), t2 = texel(_mm_shuffle_epi32(i, 0xAA)),
                                t3 = texel(_mm_shuffle_epi32(i, 0xFF));
            const std::uint32_t t4 = texel(j), t5 = texel(_mm_shuffle_epi32(j, 0x55)), t6 = texel(_mm_shuffle_epi32(j, 0xAA)),
                                t7 = texel(_mm_shuffle_epi32(j, 0xFF));
            if (((t0 | t1 | t2 | t3 | t4 | t5 | t6 | t7) >> 24) == 0) continue;
            std::uint32_t* o = out + x;
            if (((t0 & t1 & t2 & t3 & t4 & t5 & t6 & t7) >> 24) == 255) {
                o[0] = t0, o[1] = t1, o[2] = t2, o[3] = t3, o[4] = t4, o[5] = t5, o[6] = t6, o[7] = t7;
                continue;
            }
            PutTexels4(t0, t1, t2, t3, o);
            PutTexels4(t4, t5, t6, t7, o + 4);
        }
        if (x + 4 <= xEnd) {
            const __m128i i = index(lu, lv);
            PutTexels4(texel(i), texel(_mm_shuffle_epi32(i, 0x55)), texel(_mm_shuffle_epi32(i, 0xAA)),
                       texel(_mm_shuffle_epi32(i, 0xFF)), out + x);
            x += 4;
        }
        const auto done = static_cast<std::uint32_t>(x - xStart);
        cu += done * su;
        cv += done * sv;
    }
#endif
    for (; x < xEnd; ++x, cu += su, cv += sv) PutTexel<Modulated>(texels[(cv >> 16) * stride + (cu >> 16)], out + x, r, g, b, a);
}

// ceil(f - 0.5) (the first pixel whose centre is at f or beyond) within
// [lo, hi]; NaN gives lo. Far-off vertices never overflow an int. (The
// ceiling is taken by hand: without SSE4.1 the library's is slow, and every
// row takes two. For an integer k, ceil(x) > k exactly when x > k.)
inline int PixelEdge(float f, int lo, int hi) {
    const float x = f - 0.5f;
    if (!(x > static_cast<float>(lo))) return lo;
    if (x > static_cast<float>(hi - 1)) return hi;
    const int t = static_cast<int>(x);  // towards zero; x lies in (lo, hi - 1]
    return t + (static_cast<float>(t) < x ? 1 : 0);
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
    Tint tint;                // of a triangle of one colour
    std::int64_t fixedDudx, fixedDvdx;  // the steps along a row, 16.16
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
    p.tint = {Channel(v0.r), Channel(v0.g), Channel(v0.b), Channel(v0.a)};
    p.fixedDudx = Fixed(p.dudx);
    p.fixedDvdx = Fixed(p.dvdx);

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
    // The spans of a run of rows are worked out first and filled after, so
    // that the sums of one row (a division among them) need not wait for
    // the filling of the row before.
    struct Span {
        int row, xStart, xEnd;
        float px, py;
    };
    constexpr int kRun = 32;
    Span spans[kRun];
    for (int first = rowStart; first < rowEnd; first += kRun) {
        const int last = std::min(first + kRun, rowEnd);
        int count = 0;
        for (int row = first; row < last; ++row) {
            const float yc = static_cast<float>(row) + 0.5f;
            const float xl = v0.x + (yc - v0.y) * p.longSlope;
            float xs;
            if (yc < v1.y) xs = v0.x + (yc - v0.y) * (v1.x - v0.x) / (v1.y - v0.y);
            else xs = v1.y < v2.y ? v1.x + (yc - v1.y) * (v2.x - v1.x) / (v2.y - v1.y) : v1.x;
            const float left = std::min(xl, xs), right = std::max(xl, xs);
            const int xStart = PixelEdge(left, p.x0, p.x1);
            const int xEnd = PixelEdge(right, p.x0, p.x1);
            if (xStart >= xEnd) continue;
            spans[count++] = {row, xStart, xEnd, static_cast<float>(xStart) + 0.5f - origin.x, yc - origin.y};
        }
        for (int k = 0; k < count; ++k) {
            const int row = spans[k].row, xStart = spans[k].xStart, xEnd = spans[k].xEnd;
            const float px = spans[k].px, py = spans[k].py;
            float u = origin.u + p.dudx * px + p.dudy * py, v = origin.v + p.dvdx * px + p.dvdy * py;
            std::uint32_t* out = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
            if (p.flatColor) {
                if (!tex.texels) {
                    const Tint& t = p.tint;
                    const std::uint32_t src = Pack(static_cast<int>(t.r), static_cast<int>(t.g), static_cast<int>(t.b), 255);
                    const std::uint32_t sa = Scale256(t.a);
                    if (sa == 0) continue;
                    if (sa >= 256)
                        std::fill(out + xStart, out + xEnd, src);  // a clear, a solid rectangle
                    else
                        for (int x = xStart; x < xEnd; ++x) out[x] = Blend(src, out[x], sa);
                    continue;
                }
                if (p.white) TexturedSpan<false>(tex, out, xStart, xEnd, u, v, p.fixedDudx, p.fixedDvdx, p.tint);
                else TexturedSpan<true>(tex, out, xStart, xEnd, u, v, p.fixedDudx, p.fixedDvdx, p.tint);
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

int SoftwareBackend::ThreadCount() const {
    const std::size_t work = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (work < 300000) return 1;
    if (threads_ > 0) return threads_;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMaxThreads)));
}

int SoftwareBackend::BandCount(int threads) const {
    const std::size_t work = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (work < 300000) return 1;
    // Bands small enough to stay in a core's cache while their clear and
    // their sprites go over them, at least one a thread.
    constexpr std::size_t kBandBytes = 256 * 1024;
    const auto cached = static_cast<int>((work * 4 + kBandBytes - 1) / kBandBytes);
    return std::clamp(std::max(threads, cached), 1, height_);
}

void SoftwareBackend::FillBand(int band, int bands) {
    const int y0 = height_ * band / bands, y1 = height_ * (band + 1) / bands;
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y0) * width_,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y1) * width_, kOpaque);
    for (int i : bins_[static_cast<std::size_t>(band)]) FillRows(tris_[static_cast<std::size_t>(i)], pixels_.data(), width_, y0, y1);
}

void SoftwareBackend::RunBands(int bands, int threads) {
    if (threads <= 1) {
        for (int b = 0; b < bands; ++b) FillBand(b, bands);
        return;
    }
    if (!pool_) pool_ = std::make_unique<Pool>();
    Pool& pool = *pool_;
    // One thread fewer than asked for: the caller fills too.
    while (static_cast<int>(pool.threads.size()) < threads - 1)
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
    const int threads = ThreadCount();
    const int bands = BandCount(threads);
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
    RunBands(bands, threads);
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
