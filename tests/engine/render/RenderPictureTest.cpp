// Frames drawn in software, read back pixel by pixel: sprites cover what
// they should, placeholders and CJK text show, sorting decides what is on
// top, and a captured PNG holds the frame.
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestScene.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace dm {
namespace {

const Rgba8 kBlue{0, 0, 255, 255};  // the test camera's background
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kGreen{0, 255, 0, 255};

class RenderPicture : public ::testing::Test {
protected:
    RenderPicture() : s(MakeBackend()) {}
    std::unique_ptr<RenderBackend> MakeBackend() {
        std::string error;
        auto b = SoftwareBackend::Create(320, 180, error);
        EXPECT_NE(b, nullptr) << error;
        sw = b.get();
        return b;
    }
    SpriteRenderer* Add(const std::string& sprite, const glm::vec3& pos) {
        GameObject* go = GameObject::Create(sprite);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(atlas, sprite);
        return r;
    }
    // Pixels of the rectangle (screen coordinates) that differ from `c`.
    int CountNot(Rgba8 c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !(sw->PixelAt(x, y) == c);
        return n;
    }
    SoftwareBackend* sw = nullptr;
    test::RenderTestScene s;
    std::shared_ptr<Atlas> atlas = test::RenderTestScene::RedGreen();
};

TEST_F(RenderPicture, ARedSpriteCoversExactlyItsSquare) {
    Add("red", {1, 1, 0});  // one unit (20 px) centred at screen (180, 110)
    s.t.Frame();
    ASSERT_EQ(sw->width(), 320);
    // Pixels whose centres lie inside, exactly: edges on whole pixels are not
    // moved by rounding in the projection.
    EXPECT_EQ(CountNot(kRed, 170, 100, 190, 120), 0);
    EXPECT_EQ(CountNot(kBlue, 0, 0, 320, 180), 400);
}

TEST_F(RenderPicture, HigherSortingOrderDrawsOnTop) {
    auto* red = Add("red", {0, 0, 0});
    auto* green = Add("green", {0.5f, 0, 0});  // overlaps the red's right half
    for (int redOrder : {1, -1}) {
        SCOPED_TRACE(redOrder);
        red->SetSortingOrder(redOrder);
        green->SetSortingOrder(0);
        s.t.Frame();
        EXPECT_EQ(sw->PixelAt(165, 90), redOrder > 0 ? kRed : kGreen);  // in both
        EXPECT_EQ(sw->PixelAt(152, 90), kRed);                          // red only
        EXPECT_EQ(sw->PixelAt(175, 90), kGreen);                        // green only
    }
}

TEST_F(RenderPicture, APlaceholderShowsABoxWithItsName) {
    auto* missing = Add("dino_missing", {0, 0, 0});
    missing->SetSize({6, 3});  // 120 x 60 px centred on the screen
    s.t.Frame();
    // The box is filled: no background inside it.
    EXPECT_EQ(CountNot(kBlue, 100, 60, 220, 120), 120 * 60);
    const Rgba8 fill = sw->PixelAt(110, 110);
    const Rgba8 edge = sw->PixelAt(100, 90);
    EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b);  // a darker outline
    // Dark letters across the middle.
    int dark = 0;
    for (int x = 105; x < 215; ++x)
        for (int y = 80; y < 100; ++y) {
            const Rgba8 p = sw->PixelAt(x, y);
            dark += p.r + p.g + p.b < 150;
        }
    EXPECT_GT(dark, 60);
    EXPECT_EQ(sw->PixelAt(99, 90), kBlue);
}

TEST_F(RenderPicture, ChineseJapaneseAndKoreanTextDraws) {
    ASSERT_TRUE(Font::available());
    // The fallback font has these glyphs: two different characters differ
    // (a missing glyph would be the same empty box for both).
    auto a = Font::Rasterize("中", 32);
    auto b = Font::Rasterize("国", 32);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->pixels(), b->pixels());

    struct Case {
        const char* text;
        glm::vec3 pos;
    };
    const Case cases[] = {{"你好世界", {-6, 3, 0}}, {"ひらがなカタカナ", {-6, 0, 0}}, {"한국어 글자", {-6, -3, 0}}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.text);
        go->transform()->SetPosition(c.pos);
        auto* t = go->AddComponent<TextMesh>();
        t->SetText(c.text);
        t->SetFontSize(10);  // one unit: 20 px
        t->SetAnchor(TextAnchor::MiddleLeft);
        t->SetColor(Color::white());
    }
    s.t.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int y = 90 + static_cast<int>(c.pos.y * 20);
        const int x = 160 + static_cast<int>(c.pos.x * 20);
        const int ink = CountNot(kBlue, x, y - 10, x + 180, y + 10);
        EXPECT_GT(ink, 150);
        EXPECT_EQ(CountNot(kBlue, x - 20, y - 10, x, y + 10), 0);  // nothing left of the anchor
    }
}

TEST_F(RenderPicture, ClipsAndWidgetPassDrawAboveTheWorld) {
    Add("red", {0, 0, 0});
    s.t.Frame();
    DrawList& list = s.render->drawList();  // as the widget toolkit adds to it during a frame
    list.PushClip({150, 80, 5, 5});
    list.AddRect({0, 0, 320, 180}, {0, 1, 0, 1}, {DrawPass::Widgets, 0, 0, 0, 0});
    list.PopClip();
    sw->Submit(list);
    EXPECT_EQ(sw->PixelAt(152, 82), kGreen);
    EXPECT_EQ(sw->PixelAt(160, 90), kRed);
    EXPECT_EQ(sw->PixelAt(10, 10), kBlue);
}

TEST(RenderPictureLarge, EveryBandOfALargeFrameIsFilled) {
    // 1280 x 720 is drawn in bands of rows side by side.
    std::string error;
    auto backend = SoftwareBackend::Create(16, 16, error);
    ASSERT_NE(backend, nullptr) << error;
    SoftwareBackend* sw = backend.get();
    test::TestEngineOptions o;
    test::RenderTestScene s(std::move(backend), o);  // 80 px a unit
    GameObject* go = GameObject::Create("Pole");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(test::RenderTestScene::RedGreen(), "red");
    r->SetSize({1, 9});  // the screen's whole height, x 600..680
    s.t.Frame();
    ASSERT_EQ(sw->width(), 1280);
    ASSERT_EQ(sw->height(), 720);
    int red = 0, blue = 0;
    for (int y = 0; y < 720; ++y) {
        red += sw->PixelAt(640, y) == kRed && sw->PixelAt(600, y) == kRed && sw->PixelAt(679, y) == kRed;
        blue += sw->PixelAt(599, y) == kBlue && sw->PixelAt(680, y) == kBlue;
    }
    EXPECT_EQ(red, 720);
    EXPECT_EQ(blue, 720);
}

TEST_F(RenderPicture, CapturedPngHoldsTheFrame) {
    Add("red", {0, 0, 0});
    s.t.Frame();
    const auto dir = test::MakeTempDir("render-png");
    const std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(sw->CapturePng(path, error)) << error;
    auto png = Texture::FromFile(path, error);
    ASSERT_NE(png, nullptr) << error;
    const int w = png->width(), h = png->height();
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    auto at = [&](int x, int y) {  // screen coordinates: rows of the file run from the top
        const std::uint8_t* p = png->pixels().data() + ((h - 1 - y) * w + x) * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(160, 90), kRed);
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_FALSE(sw->CapturePng((dir / "no_such_dir" / "x.png").string(), error));
    EXPECT_NE(error.find("no_such_dir"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// The window's backend, drawing through SDL_RenderGeometry into an SDL
// software renderer instead of a window.
TEST(RenderSdlBackend, DrawsTheFrameWithFlippedRowsClipsAndCachedTextures) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto pixel = [&](int x, int y) {  // screen coordinates
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + (179 - y) * surface->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    {
        SdlBackend backend(renderer, false);
        test::RenderTestScene s(nullptr);
        auto atlas = test::RenderTestScene::RedGreen();
        GameObject* go = GameObject::Create("Red");
        go->transform()->SetPosition({1, 2, 0});  // centre at (180, 130)
        go->AddComponent<SpriteRenderer>()->SetSprite(atlas, "red");
        s.t.Frame();
        DrawList& list = s.render->drawList();
        list.PushClip({0, 0, 20, 20});
        list.AddRect({0, 0, 320, 180}, {0, 1, 0, 1}, {DrawPass::Overlay, 0, 0, 0, 0});
        list.PopClip();
        backend.Submit(list);
        EXPECT_EQ(pixel(180, 130), kRed);
        EXPECT_EQ(pixel(180, 50), kBlue);  // not mirrored
        EXPECT_EQ(pixel(10, 10), kGreen);
        EXPECT_EQ(pixel(30, 10), kBlue);
        EXPECT_EQ(backend.cachedTextureCount(), 1);
        backend.Submit(list);
        EXPECT_EQ(backend.cachedTextureCount(), 1);  // uploaded once

        // Once nothing holds the atlas any more, its texture is let go.
        Destroy(go);
        atlas.reset();
        for (int i = 0; i < 31; ++i) {
            s.t.Frame();
            backend.Submit(s.render->drawList());
        }
        EXPECT_EQ(backend.cachedTextureCount(), 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace dm
