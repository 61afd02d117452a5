#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiRichText.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

constexpr float W = 1280, H = 720;

// Runs the test's overlay code in every pass.
class GuiProbe : public Behaviour {
public:
    void OnGUI() override {
        ++passes;
        if (draw) draw();
    }
    std::function<void()> draw;
    int passes = 0;
};

std::vector<DrawItem> OverlayItems() {
    std::vector<DrawItem> out;
    for (const DrawItem& item : RenderSystem::Ensure().drawList().items())
        if (item.key.pass == DrawPass::Overlay) out.push_back(item);
    return out;
}

std::string LabelOf(const DrawItem& item) { return std::string(RenderSystem::Ensure().drawList().label(item)); }
Rgba8 ColorOf(const DrawItem& item) { return RenderSystem::Ensure().drawList().vertices()[item.firstVertex].color; }

// The bounding box of an item's vertices, bottom-left origin.
ScreenRect BoundsOf(const DrawItem& item) {
    const auto& v = RenderSystem::Ensure().drawList().vertices();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
        lo = glm::min(lo, v[item.firstVertex + i].position);
        hi = glm::max(hi, v[item.firstVertex + i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A click of the mouse at overlay coordinates (top-left origin).
void Press(glm::vec2 at) { Input::QueueMouseButton(0, true, {at.x, H - at.y}); }
void Release(glm::vec2 at) { Input::QueueMouseButton(0, false, {at.x, H - at.y}); }

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { probe = GameObject::Create("Overlay")->AddComponent<GuiProbe>(); }
    bool fonts() const { return Font::available(); }

    test::TestEngine t;
    GuiProbe* probe = nullptr;
};

TEST_F(GuiTest, AStretchedTextureWithTheDrawingColourCoversTheScreenOncePerFrame) {
    auto white = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    float alpha = 1.0f;
    probe->draw = [&] {
        // A veil that clears by 0.25 in every pass, as a fade does.
        alpha -= 0.25f;
        Gui::SetColor({1, 1, 1, alpha});
        Gui::DrawTexture({0, 0, W, H}, white);
        Gui::DrawTexture({0, 0, 10, 10}, nullptr);  // nothing to draw
    };
    t.Frame();
    EXPECT_EQ(probe->passes, 2);
    const auto items = OverlayItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(BoundsOf(items[0]), (ScreenRect{0, 0, W, H}));
    EXPECT_EQ(ColorOf(items[0]), (Rgba8{255, 255, 255, 128}));  // the repaint pass's alpha, 0.5
    EXPECT_NE(items[0].texture, -1);
    // Drawn over the world and the widgets.
    EXPECT_EQ(RenderSystem::Ensure().drawList().items().back().key.pass, DrawPass::Overlay);

    // The colour starts white in every pass.
    probe->draw = [&] {
        if (probe->passes == 3) Gui::SetColor({1, 0, 0, 1});  // the layout pass only
        Gui::DrawTexture({0, 0, W, H}, white);
    };
    t.Frame();
    ASSERT_EQ(OverlayItems().size(), 1u);
    EXPECT_EQ(ColorOf(OverlayItems()[0]), (Rgba8{255, 255, 255, 255}));
}

TEST_F(GuiTest, OverlayRectanglesMeasureFromTheTopLeft) {
    auto white = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    probe->draw = [&] { Gui::DrawTexture({10, 20, 100, 50}, white); };
    t.Frame();
    ASSERT_EQ(OverlayItems().size(), 1u);
    EXPECT_EQ(BoundsOf(OverlayItems()[0]), (ScreenRect{10, H - 70, 100, 50}));
}

TEST_F(GuiTest, ButtonIsTrueOncePerClickThatPressesAndReleasesOnIt) {
    const GuiRect rect{100, 100, 200, 50};
    const glm::vec2 inside(150, 120), outside(600, 600);
    int clicks = 0, overlapped = 0;
    probe->draw = [&] {
        if (Gui::Button(rect, "OK")) ++clicks;
        if (Gui::Button(rect, "Under")) ++overlapped;  // the first button called takes the click
    };
    t.Frame();
    struct Case {
        const char* name;
        glm::vec2 press, release;
        int clicks;
    } cases[] = {
        {"on it", inside, inside, 1},
        {"released elsewhere", inside, outside, 0},
        {"pressed elsewhere", outside, inside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = overlapped = 0;
        Press(c.press);
        t.Frame();
        Release(c.release);
        t.Frames(3);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(overlapped, 0);
    }
    // Drawn in the repaint pass only: one box and its text.
    const auto items = OverlayItems();
    int boxes = 0;
    for (const DrawItem& item : items) boxes += LabelOf(item) == "Button";
    EXPECT_EQ(boxes, 2);
    // Outside the overlay nothing is pressed.
    EXPECT_FALSE(Gui::Button(rect, "OK"));
}

TEST_F(GuiTest, TextHeightGrowsAsTheWidthNarrows) {
    if (!fonts()) GTEST_SKIP() << "no fonts";
    GuiStyle style;
    style.wordWrap = true;
    style.fontSize = 20;
    const float line = static_cast<float>(Font::LineHeight(20));
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    EXPECT_EQ(style.CalcHeight(text, 5000), line);
    const float mid = style.CalcHeight(text, 300), narrow = style.CalcHeight(text, 120);
    EXPECT_GT(mid, line);
    EXPECT_GT(narrow, mid);
    EXPECT_EQ(style.CalcHeight("", 100), line);
    EXPECT_EQ(style.CalcHeight("one\ntwo", 5000), 2 * line);
    // Chinese has no spaces and still wraps; a word longer than the width breaks.
    EXPECT_GT(style.CalcHeight("调试测试程序已启动调试测试程序已启动", 100), line);
    EXPECT_GT(style.CalcHeight("abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", 100), line);
    // No wrapping: only line breaks count. A fixed width overrides the one given.
    style.wordWrap = false;
    EXPECT_EQ(style.CalcHeight(text, 120), line);
    style.wordWrap = true;
    style.fixedWidth = 5000;
    EXPECT_EQ(style.CalcHeight(text, 120), line);
}

TEST_F(GuiTest, WrappedLinesNeverPassTheWidthAndDropTheSpacesAtTheBreak) {
    if (!fonts()) GTEST_SKIP() << "no fonts";
    const auto runs = GuiRichText::Parse("alpha beta gamma delta epsilon zeta", Color::white(), 16, true);
    const float width = static_cast<float>(Font::Measure("alpha beta gamma", 16).x);
    const auto lines = GuiRichText::Layout(runs, 16, width, true);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const GuiTextLine& l : lines) {
        EXPECT_LE(l.width, width);
        ASSERT_FALSE(l.runs.empty());
        EXPECT_NE(l.runs.front().text.front(), ' ');
        EXPECT_NE(l.runs.back().text.back(), ' ');
        joined += l.runs.front().text + "|";
    }
    EXPECT_EQ(joined.substr(0, joined.find('|')), "alpha beta gamma");
}

TEST_F(GuiTest, RichTextSplitsIntoRunsOfColourAndSizeAndShowsWhatItDoesNotKnow) {
    const Color base{1, 1, 1, 1};
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    } cases[] = {
        {"<color=#A90404FF>error</color> plain", {"error", " plain"}},
        {"a<size=30>big</size>b", {"a", "big", "b"}},
        {"<b>bold <i>both</i></b>", {"bold ", "both"}},
        {"<u>x</u>", {"<u>x</u>"}},                       // unknown tag
        {"x</color>", {"x</color>"}},                     // closing without opening
        {"<color=#zz0000>x</color>", {"<color=#zz0000>x</color>"}},  // bad value
        {"<size=abc>x", {"<size=abc>x"}},
        {"1 < 2 <color=red>r</color>", {"1 < 2 ", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> texts;
        for (const GuiTextRun& r : GuiRichText::Parse(c.text, base, 14, true)) texts.push_back(r.text);
        EXPECT_EQ(texts, c.runs);
    }
    const auto runs = GuiRichText::Parse("<color=#A90404FF>e</color><size=30><color=blue>s</color></size>", base, 14, true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Rgba8::From(runs[0].color), (Rgba8{0xA9, 0x04, 0x04, 0xFF}));
    EXPECT_EQ(runs[0].size, 14);
    EXPECT_EQ(runs[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(runs[1].size, 30);
    // Rich text off: tags are text.
    EXPECT_EQ(GuiRichText::Parse("<b>x</b>", base, 14, false).front().text, "<b>x</b>");
}

TEST_F(GuiTest, LabelDrawsEachColourRunInItsColourTintedByTheDrawingColour) {
    if (!fonts()) GTEST_SKIP() << "no fonts";
    probe->draw = [] {
        GuiStyle style;
        style.textColor = Color::black();
        Gui::Label({0, 0, 600, 100}, "<color=#ff0000ff>red</color> black", style);
        Gui::SetColor({1, 1, 1, 0.5f});
        Gui::Label({0, 200, 600, 100}, "<color=#00ff00>half</color>");
    };
    t.Frame();
    const auto items = OverlayItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(LabelOf(items[0]), "red");
    EXPECT_EQ(ColorOf(items[0]), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(LabelOf(items[1]), " black");
    EXPECT_EQ(ColorOf(items[1]), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(ColorOf(items[2]), (Rgba8{0, 255, 0, 128}));
    // The first label's top at the top of the screen; the run after it to its right.
    EXPECT_FLOAT_EQ(BoundsOf(items[0]).y + BoundsOf(items[0]).h, H);
    EXPECT_GE(BoundsOf(items[1]).x, BoundsOf(items[0]).x + BoundsOf(items[0]).w - 1);
}

TEST_F(GuiTest, ScrollViewClipsItsContentMovesItAndClampsThePosition) {
    if (!fonts()) GTEST_SKIP() << "no fonts";
    const GuiRect view{0, 0, 400, 300}, content{0, 0, 400, 1000};
    glm::vec2 scroll(0, 5000);
    int clicks = 0;
    probe->draw = [&] {
        scroll = Gui::BeginScrollView(view, scroll, content);
        Gui::Label({0, 400, 400, 30}, "inside");
        if (Gui::Button({0, 450, 200, 40}, "Go")) ++clicks;
        Gui::EndScrollView();
        Gui::Label({500, 0, 200, 30}, "outside");
    };
    t.Frame();
    EXPECT_EQ(scroll, glm::vec2(0, 700));  // 1000 of content in a view of 300

    scroll = glm::vec2(0, 300);
    t.Frame();
    const DrawList& list = RenderSystem::Ensure().drawList();
    const ScreenRect screenView{0, H - 300, 400, 300};
    for (const DrawItem& item : OverlayItems()) {
        const std::string label = LabelOf(item);
        if (label == "outside") {
            EXPECT_EQ(item.clip, -1);
        } else {
            SCOPED_TRACE(label);
            ASSERT_NE(item.clip, -1);
            EXPECT_EQ(list.clip(item.clip), screenView);
        }
        if (label == "inside") {
            EXPECT_FLOAT_EQ(BoundsOf(item).y + BoundsOf(item).h, H - 100);  // 400 - 300 down
        }
    }

    // A drag inside the view moves the content with it, once a frame; the
    // release after it clicks nothing.
    Press({100, 200});  // on the button, which shows at 150..190
    t.Frame();
    Input::QueueMouseMove({100, H - 150});  // 50 up the screen
    t.Frame();
    EXPECT_EQ(scroll, glm::vec2(0, 350));
    Release({100, 150});
    t.Frame();
    EXPECT_EQ(clicks, 0);

    // A button scrolled out of sight cannot be clicked; in sight it can.
    scroll = glm::vec2(0, 0);  // the button at 450..490, below the view
    Press({100, 460});
    t.Frame();
    Release({100, 460});
    t.Frame();
    EXPECT_EQ(clicks, 0);
    scroll = glm::vec2(0, 300);  // now at 150..190
    Press({100, 160});
    t.Frame();
    Release({100, 160});
    t.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, InSoftwareAScrollViewShowsOnlyWhatLiesInsideIt) {
    std::string error;
    auto backend = SoftwareBackend::Create(static_cast<int>(W), static_cast<int>(H), error);
    ASSERT_NE(backend, nullptr) << error;
    SoftwareBackend* sw = backend.get();
    RenderSystem::Ensure().SetBackend(std::move(backend));
    auto white = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    probe->draw = [&] {
        Gui::BeginScrollView({100, 100, 400, 300}, {0, 0}, {0, 0, 400, 1000});
        Gui::DrawTexture({0, 250, 400, 200}, white);  // half of it below the view
        Gui::Label({10, 10, 380, 200}, "<color=#ffff00>Hello</color> <size=28>世界</size> wrapped words go on and on and on");
        Gui::EndScrollView();
    };
    t.Frame();
    // Overlay (x, y) is screen (x, H - y); sample the middle of a pixel row.
    auto at = [&](float x, float y) { return sw->PixelAt(static_cast<int>(x), static_cast<int>(H - y - 0.5f)); };
    EXPECT_EQ(at(300, 375), (Rgba8{255, 255, 255, 255}));  // inside the view
    EXPECT_NE(at(300, 405), (Rgba8{255, 255, 255, 255}));  // cut off below it
}

}  // namespace
}  // namespace dm
