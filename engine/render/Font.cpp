/*
 * Turns UTF-8 text into white textures whose alpha is the glyph coverage, and keeps them in a
 * cache keyed by size, alignment and text. On a cache miss the text is decoded, split into lines,
 * and each line is split into runs that one font can draw; the runs are then rendered by SDL_ttf
 * and copied into one pixel buffer. Measuring takes the same path but stops at the run widths.
 * Fonts, cache and frame counter live in one function-local state that is set up on first use.
 * EndFrame must run after a frame's texts were requested, since it compares their stamps with the
 * current frame number.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dm {
namespace {

// Both fonts opened for one line height. Once stored in the state's size map they belong to it and
// stay open until its destructor closes them.
struct FontPair {
    TTF_Font* latin = nullptr;
    TTF_Font* cjk = nullptr;
    int ascent = 0;  // of the taller of the two: every line keeps the same box
    int height = 0;
};

// The stamp is the frame number of the last request, hit or miss, and decides which entries
// EndFrame may drop.
struct CacheEntry {
    std::shared_ptr<const Texture> texture;
    std::uint64_t lastUsed = 0;
};

struct State {
    bool tried = false;
    bool ok = false;
    std::map<int, FontPair> sizes;
    std::unordered_map<std::string, CacheEntry> cache;
    std::string key;  // the look-up key being built
    std::uint64_t frame = 0;
    ~State() {
        for (auto& [px, f] : sizes) {
            TTF_CloseFont(f.latin);
            TTF_CloseFont(f.cjk);
        }
        if (ok) TTF_Quit();
    }
};

State& S() {
    static State s;
    return s;
}

bool Init() {
    State& s = S();
    // The outcome of the first attempt is final: after a failure later calls return false at once,
    // so the error is logged a single time and the files are not probed again.
    if (s.tried) return s.ok;
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Errorf("Font: cannot start SDL_ttf ({})", TTF_GetError());
        return false;
    }
    // Probe both files once, so a missing font is one clear message.
    for (const char* path : {Font::LatinFontPath(), Font::CjkFontPath()}) {
        TTF_Font* f = TTF_OpenFont(path, 16);
        if (!f) {
            Log::Errorf("Font: cannot open {} ({}); texts will not be drawn", path, TTF_GetError());
            return false;
        }
        TTF_CloseFont(f);
    }
    s.ok = true;
    return true;
}

// Sizes beyond the limits share the limit's fonts and cache entries: 0 becomes 4 and 1000 becomes
// 256.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize); }

// The fonts at a line height of `px` pixels: the point size is chosen so that
// DejaVu's line (ascent + descent) is about `px`.
const FontPair* FontsFor(int px) {
    // For px = 16 the point size below is 16 / 1.164 + 0.5 = 14.2, cut to 14. The real line height
    // comes from the opened fonts, so it can differ a little from px.
    if (!Init()) return nullptr;
    State& s = S();
    auto it = s.sizes.find(px);
    if (it != s.sizes.end()) return &it->second;
    FontPair p;
    // DejaVu Sans' line is about 1.164 em.
    const int pt = std::max(1, static_cast<int>(static_cast<float>(px) / 1.164f + 0.5f));
    p.latin = TTF_OpenFont(Font::LatinFontPath(), pt);
    p.cjk = TTF_OpenFont(Font::CjkFontPath(), pt);
    // A half-opened pair is closed and not stored, so the next request for this size tries again.
    if (!p.latin || !p.cjk) {
        if (p.latin) TTF_CloseFont(p.latin);
        if (p.cjk) TTF_CloseFont(p.cjk);
        return nullptr;
    }
    // With ascents 15 and 13 and descents -4 and -5 (SDL_ttf reports them as negative), the box
    // gets ascent 15 and height 15 + 5 = 20, enough for either font.
    const int ascent = std::max(TTF_FontAscent(p.latin), TTF_FontAscent(p.cjk));
    const int descent = std::max(-TTF_FontDescent(p.latin), -TTF_FontDescent(p.cjk));
    p.ascent = ascent;
    p.height = ascent + descent;
    // Elements of a std::map do not move, so the returned pointer stays valid when further sizes
    // are added.
    return &s.sizes.emplace(px, p).first->second;
}

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) len = 1, cp = c;
        else if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
        // The length test comes before any continuation byte is read, so a sequence cut off at the
        // end of the text never reads past it.
        bool good = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; good && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then
            // 0x20AC.
            if ((cc & 0xC0) != 0x80) good = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Surrogates and values above U+10FFFF are not characters in UTF-8, so they count as
        // malformed too.
        if (good && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
        if (!good) {
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte. A
            // lone E2 82 at the end therefore gives two U+FFFD.
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        }
    }
    return out;
}

// The inverse of Decode for the code points it yields: U+20AC becomes E2 82 AC. Runs uses it
// because SDL_ttf takes the text of a run as UTF-8.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct Run {
    TTF_Font* font;
    std::string text;
    int width = 0;
};

// Splits one line into runs of the font that has their glyphs.
std::vector<Run> Runs(const std::vector<char32_t>& line, const FontPair& f) {
    std::vector<Run> runs;
    for (char32_t cp : line) {
        TTF_Font* font = f.latin;
        // The CJK font is chosen only if it has a glyph that the Latin one lacks. A code point
        // missing from both stays with the Latin font, so it does not break up a Latin run.
        if (!TTF_GlyphIsProvided32(f.latin, static_cast<Uint32>(cp)) && TTF_GlyphIsProvided32(f.cjk, static_cast<Uint32>(cp)))
            font = f.cjk;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}, 0});
        Encode(cp, runs.back().text);
    }
    // Widths are measured on whole runs, once their text is complete. If measuring fails the width
    // stays 0 and Rasterize skips the run.
    for (Run& r : runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) r.width = w;
    }
    return runs;
}

// The result holds at least one line, and an ending "\n" adds an empty one that still takes up
// height: "a\n" gives two lines. Carriage returns are dropped, so "\r\n" counts as one break.
std::vector<std::vector<char32_t>> Lines(std::string_view utf8) {
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t cp : Decode(utf8)) {
        if (cp == U'\n') lines.emplace_back();
        else if (cp != U'\r') lines.back().push_back(cp);
    }
    return lines;
}

}  // namespace

const char* Font::LatinFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* Font::CjkFontPath() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

bool Font::available() { return Init(); }

int Font::LineHeight(int pixelSize) {
    const FontPair* f = FontsFor(ClampSize(pixelSize));
    return f ? f->height : 0;
}

glm::ivec2 Font::Measure(std::string_view utf8, int pixelSize) {
    if (utf8.empty()) return {0, 0};
    const FontPair* f = FontsFor(ClampSize(pixelSize));
    if (!f) return {0, 0};
    const auto lines = Lines(utf8);
    int width = 0;
    // The widest line sets the width; shorter ones are only shifted within it by the alignment,
    // which is why no alignment is needed here.
    for (const auto& line : lines) {
        int w = 0;
        for (const Run& r : Runs(line, *f)) w += r.width;
        width = std::max(width, w);
    }
    const int height = f->height * static_cast<int>(lines.size());
    return {std::min(width, kMaxTextureSize), std::min(height, kMaxTextureSize)};
}

std::shared_ptr<const Texture> Font::Rasterize(std::string_view utf8, int pixelSize, TextAlignment alignment) {
    if (utf8.empty()) return nullptr;
    const int px = ClampSize(pixelSize);
    State& s = S();
    // The key is built in a string kept for the purpose: a text drawn every
    // frame allocates nothing to find its picture.
    std::string& probe = s.key;
    // Size 16, left aligned, "Hi" gives "16|0|Hi". The text comes last, so a '|' inside it cannot
    // be mistaken for a separator.
    probe.clear();
    char number[16];
    const auto size = std::to_chars(number, number + sizeof number, px).ptr;
    probe.append(number, size).push_back('|');
    const auto align = std::to_chars(number, number + sizeof number, static_cast<int>(alignment)).ptr;
    probe.append(number, align).push_back('|');
    probe.append(utf8);
    if (auto it = s.cache.find(probe); it != s.cache.end()) {
        // The stamp must be renewed on each hit, or EndFrame could drop a text that is still being
        // drawn.
        it->second.lastUsed = s.frame;
        return it->second.texture;
    }
    const std::string key = probe;
    const FontPair* f = FontsFor(px);
    if (!f) return nullptr;

    const auto lines = Lines(utf8);
    std::vector<std::vector<Run>> runs;
    std::vector<int> lineWidths;
    int width = 0;
    for (const auto& line : lines) {
        runs.push_back(Runs(line, *f));
        int w = 0;
        for (const Run& r : runs.back()) w += r.width;
        lineWidths.push_back(w);
        width = std::max(width, w);
    }
    // At least one pixel a side, so a text of line breaks alone still gives a valid texture.
    width = std::clamp(width, 1, kMaxTextureSize);
    const int height = std::clamp(f->height * static_cast<int>(lines.size()), 1, kMaxTextureSize);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Pixels without a glyph are white as well, with alpha 0, so blending between neighbouring
    // pixels changes the alpha and not the colour.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;

    for (std::size_t li = 0; li < runs.size(); ++li) {
        // In a picture 100 wide, a line of 40 starts at 30 when centred and at 60 when right
        // aligned. A line wider than the clamped picture gets a negative start, and the bounds
        // tests below cut what falls outside.
        int x = 0;
        if (alignment == TextAlignment::Center) x = (width - lineWidths[li]) / 2;
        else if (alignment == TextAlignment::Right) x = width - lineWidths[li];
        const int lineTop = static_cast<int>(li) * f->height;
        for (const Run& r : runs[li]) {
            if (r.text.empty() || r.width <= 0) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) {
                // A run that fails to render still takes its measured width, so the runs after it
                // keep their places.
                x += r.width;
                continue;
            }
            // In this format the bytes lie in the order R, G, B, A on either endianness, so the
            // alpha is the byte at offset 3 read below.
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!conv) {
                x += r.width;
                continue;
            }
            // Glyphs of both fonts stand on one baseline.
            const int top = lineTop + f->ascent - TTF_FontAscent(r.font);
            SDL_LockSurface(conv);
            const auto* src = static_cast<const std::uint8_t*>(conv->pixels);
            for (int y = 0; y < conv->h; ++y) {
                const int ty = top + y;
                if (ty < 0 || ty >= height) continue;
                for (int xx = 0; xx < conv->w; ++xx) {
                    const int tx = x + xx;
                    if (tx < 0 || tx >= width) continue;
                    // Rows are stepped by pitch because a surface may pad them beyond four bytes a
                    // pixel.
                    const std::uint8_t a = src[static_cast<std::size_t>(y) * static_cast<std::size_t>(conv->pitch) +
                                               static_cast<std::size_t>(xx) * 4 + 3];
                    std::uint8_t& dst = rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                              static_cast<std::size_t>(tx)) * 4 + 3];
                    // The larger coverage wins, so where the boxes of two runs overlap, the empty
                    // part of the later one does not erase the earlier glyphs.
                    dst = std::max(dst, a);
                }
            }
            SDL_UnlockSurface(conv);
            SDL_FreeSurface(conv);
            x += r.width;
        }
    }
    auto tex = std::make_shared<const Texture>(width, height, std::move(rgba));
    // Reached only with a finished picture; when the fonts are missing nothing is cached.
    s.cache[key] = {tex, s.frame};
    return tex;
}

void Font::EndFrame() {
    State& s = S();
    if (s.cache.size() > kCacheSoftLimit) {
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            // Texts requested in the frame now ending carry its number and stay, even if they
            // alone exceed the limit. The counter goes up only after this test; raised earlier, it
            // would make each of them look unused.
            if (it->second.lastUsed < s.frame) it = s.cache.erase(it);
            else ++it;
        }
    }
    ++s.frame;
}

std::size_t Font::cachedCount() { return S().cache.size(); }

}  // namespace dm
