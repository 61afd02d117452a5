#pragma once
// Font: the engine's text, rasterised with SDL_ttf. DejaVu Sans draws Latin
// (and Greek, Cyrillic, symbols); each code point it lacks is drawn with
// WenQuanYi Micro Hei, so Chinese, Japanese kana and Korean Hangul show.
//
// A text is rasterised once into a white texture (the alpha is the glyphs'
// coverage; colour comes from the vertices) and kept while it is drawn: a
// text that no frame drew for a while is dropped once the cache is large.
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace dm {

class Texture;

class Font {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;
    // A rasterised text never grows past this many pixels a side; the rest is cut.
    static constexpr int kMaxTextureSize = 4096;

    // The text's texture at a line height of `pixelSize` pixels (clamped to
    // kMinPixelSize..kMaxPixelSize); null for an empty text or when no font
    // could be opened. Lines are split at "\n".
    static std::shared_ptr<const Texture> Rasterize(std::string_view utf8, int pixelSize,
                                                    TextAlignment alignment = TextAlignment::Left);
    // The size in pixels that Rasterize gives, without rasterising.
    static glm::ivec2 Measure(std::string_view utf8, int pixelSize);
    // The height of one line at this size.
    static int LineHeight(int pixelSize);
    // Both fonts could be opened (logs an error once when not).
    static bool available();

    // Called once a frame by the render system: drops texts unused since the
    // previous frame once more than kCacheSoftLimit are held.
    static constexpr std::size_t kCacheSoftLimit = 256;
    static void EndFrame();
    static std::size_t cachedCount();

    static const char* LatinFontPath();
    static const char* CjkFontPath();
};

}  // namespace dm
