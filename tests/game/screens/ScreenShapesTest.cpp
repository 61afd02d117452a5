// Every scene of the game at every screen shape a child holds, from a 4:3
// tablet to a 20:9 phone: what a child presses or reads lies inside the
// screen, and a press where a button is drawn reaches it.
//
// What counts, measured after the scene has settled (kSettle of game time,
// so things that drive or fly in have arrived):
//   - a button: an active object that takes presses (a widget collider, or a
//     2D collider seen by a camera that casts touches, on an object with a
//     press or click handler), drawn by its own widget or sprite, or else by
//     those of its children. Its drawn box lies inside the screen with a
//     margin of kMargin pixels, and a press at nine points spread over the
//     middle of that box (a fifth in from each side, where the art is and
//     not its transparent rim) reaches the button (or an object above or
//     below it in the tree, which passes the press on). It is big enough
//     for a finger: at least kFinger pixels across at 1280x720, and at least
//     that much of the screen's shorter side at every other size (unless it
//     is a part of a larger button, a switch's knob);
//   - a text a child reads (words, the numbers on blocks, cards and
//     badges): an active label, or a text in the world, with text and some
//     alpha. A label's box, or a world text's line (its height about where
//     it is anchored), lies inside the screen with the margin.
// A thing in a list or row that a finger scrolls (a drag area's target, a
// scrolling list) may be cut by the screen's edge, as scrolled content is;
// what shows of it must still take the press.
// Left out: what lies wholly outside the screen, or shows less than a pixel
// of itself (a map or list scrolled away, a thing parked off-screen until it
// is wanted, a bubble scaled to nothing); what is drawn with no alpha; widgets wholly cut away by a panel's clip; backdrops and decor,
// which take no presses and are meant to run past the edges; skeletons
// (cars and dinosaurs) that take no press themselves, whose drawn bounds the
// engine does not give (the buttons they stand on are measured); the
// immediate-mode overlay of the developer tools, which is not a scene's
// object.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "game/adverts/ListScrollView.h"
#include "game/display/ElasticDragArea.h"
#include "game/islandmap/IslandCarousel.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dm {
namespace {

constexpr double kSettle = 3.0;
constexpr float kMargin = 6.0f;
// The least a fingertip needs at 1280x720 (some 7 mm on a phone of that
// shape); the game's own buttons are larger, the parts of a block about this.
constexpr float kFinger = 48.0f;

struct Size {
    int width, height;
    std::string name() const { return fmt::format("{}x{}", width, height); }
};
const std::vector<Size>& Sizes() {
    static const std::vector<Size> sizes{{1024, 768},  {1280, 960},  {1280, 720}, {1920, 1080},
                                         {2340, 1080}, {2400, 1080}, {2732, 2048}};
    return sizes;
}

std::vector<std::string> GameScenes() {
    std::ifstream in(std::filesystem::path(DINOMATH_CONTENT_DIR) / "scenes.json");
    const auto list = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (list.is_object() && list.contains("scenes"))
        for (const auto& s : list["scenes"]) out.push_back(s.get<std::string>());
    return out;
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* p = go->transform()->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

bool Related(const GameObject* a, const GameObject* b) {
    for (const Transform* t = a->transform(); t; t = t->parent())
        if (t->gameObject() == b) return true;
    for (const Transform* t = b->transform(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// The object has a component that a press or click reaches.
bool TakesPresses(const GameObject* go) {
    for (const auto& c : go->components()) {
        if (c->IsDestroyed()) continue;
        if (dynamic_cast<const UIEventReceiver*>(c.get())) return true;
        const TypeInfo* info = c->typeInfo();
        if (info && (info->FindMethod("HandleClick") || info->FindMethod("HandlePress"))) return true;
    }
    return false;
}

// A part of a larger button (a switch's knob): the finger presses the whole.
bool InsideAButton(const GameObject* go) {
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) {
        const GameObject* up = t->gameObject();
        const bool collides = up->GetComponent<UIBoxCollider>() || up->GetComponent<Collider2D>();
        if (collides && TakesPresses(up)) return true;
    }
    return false;
}

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    bool any() const { return lo.x <= hi.x; }
    void Add(glm::vec2 p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
    void Add(const Box& b) {
        if (b.any()) Add(b.lo), Add(b.hi);
    }
    // Less than a pixel across either way: nothing a child sees.
    bool tiny() const { return !any() || hi.x - lo.x < 1.0f || hi.y - lo.y < 1.0f; }
    Box Cut(const Box& by) const {
        Box b{glm::max(lo, by.lo), glm::min(hi, by.hi)};
        if (b.lo.x > b.hi.x || b.lo.y > b.hi.y) return {};
        return b;
    }
    std::string str() const { return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", lo.x, lo.y, hi.x, hi.y); }
};

// The camera that draws an object's layer (the deepest, drawn last, first).
const Camera* CameraFor(const GameObject* go) {
    const Camera* best = nullptr;
    for (const Camera* cam : Camera::allCameras()) {
        if (!cam->isActiveAndEnabled() || !(cam->cullingMask() & (1 << go->layer()))) continue;
        if (!best || cam->depth() >= best->depth()) best = cam;
    }
    return best;
}

// What the object itself draws, on the screen; empty when it draws nothing
// visible.
Box DrawnBy(const GameObject* go) {
    Box box;
    for (const UIWidget* w : go->GetComponents<UIWidget>()) {
        if (!w->isActiveAndEnabled() || w->FinalAlpha() <= 0.01f || w->width() <= 0.0f || w->height() <= 0.0f) continue;
        glm::vec2 c[4];
        w->ScreenCorners(c);
        Box wb;
        for (const glm::vec2& p : c) wb.Add(p);
        // Cut by the clips of the panels above it.
        for (const Transform* t = go->transform(); t && wb.any(); t = t->parent())
            if (const UIPanel* panel = t->gameObject()->GetComponent<UIPanel>(); panel && panel->clipping()) {
                const ScreenRect r = panel->ScreenClip();
                wb = wb.Cut(Box{{r.x, r.y}, {r.x + r.w, r.y + r.h}});
            }
        box.Add(wb);
    }
    for (const SpriteRenderer* s : go->GetComponents<SpriteRenderer>()) {
        if (!s->isActiveAndEnabled() || s->color().a <= 0.01f) continue;
        const Camera* cam = CameraFor(go);
        glm::vec3 c[4];
        if (!cam || !s->WorldCorners(c)) continue;
        for (const glm::vec3& p : c) box.Add(test::ScreenOf(p, cam));
    }
    return box;
}

// A button's drawn box: its own art, or else its children's.
Box DrawnButton(const GameObject* go) {
    Box box = DrawnBy(go);
    if (box.any()) return box;
    go->VisitTree(false, [&](const GameObject* child) {
        if (child != go) box.Add(DrawnBy(child));
        return true;
    });
    return box;
}

// The roots of what a finger scrolls in the scene now.
std::vector<const Transform*> ScrolledRoots() {
    std::vector<const Transform*> roots;
    for (const ElasticDragArea* a : FindObjectsOfType<ElasticDragArea>())
        if (a->isActiveAndEnabled() && a->target) roots.push_back(a->target.Get());
    for (const IslandCarousel* c : FindObjectsOfType<IslandCarousel>())
        if (c->isActiveAndEnabled() && c->strip) roots.push_back(c->strip.Get());
    for (const ListScrollView* l : FindObjectsOfType<ListScrollView>())
        if (l->isActiveAndEnabled()) roots.push_back(l->transform());
    return roots;
}

bool Scrolled(const GameObject* go, const std::vector<const Transform*>& roots) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (std::find(roots.begin(), roots.end(), t) != roots.end()) return true;
    return false;
}

struct Finding {
    std::string object, what;
};

struct Measure {
    int width = 0, height = 0;
    std::vector<Finding> findings;
    std::vector<const Transform*> scrolled;
    int buttons = 0, texts = 0;

    Box Screen() const { return Box{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}}; }

    // False when the thing lies wholly off the screen (not on this screen).
    bool Inside(const GameObject* go, const Box& drawn, const char* kind) {
        if (drawn.tiny() || drawn.Cut(Screen()).tiny()) return false;
        if (Scrolled(go, scrolled)) return true;
        const Box inner{glm::vec2(kMargin), glm::vec2(width - kMargin, height - kMargin)};
        if (drawn.lo.x < inner.lo.x || drawn.lo.y < inner.lo.y || drawn.hi.x > inner.hi.x || drawn.hi.y > inner.hi.y)
            findings.push_back({PathOf(go), fmt::format("{} drawn at {} runs past the screen's edge", kind, drawn.str())});
        return true;
    }

    void Button(const GameObject* go, const UIEventSystem& events) {
        const Box drawn = DrawnButton(go);
        if (!Inside(go, drawn, "button")) return;
        ++buttons;
        int missed = 0, pressed = 0;
        std::string where;
        for (float fx : {0.2f, 0.5f, 0.8f})
            for (float fy : {0.2f, 0.5f, 0.8f}) {
                // Of scrolled content cut by the edge, the points that show.
                const glm::vec2 p = glm::mix(drawn.lo, drawn.hi, glm::vec2(fx, fy));
                if (p.x < 0.0f || p.y < 0.0f || p.x >= static_cast<float>(width) || p.y >= static_cast<float>(height))
                    continue;
                ++pressed;
                const UIEventSystem::Hit hit = events.Raycast(p);
                if (hit.object && Related(hit.object, go)) continue;
                ++missed;
                if (where.empty())
                    where = fmt::format(" (at ({:.0f},{:.0f}) {})", p.x, p.y, hit.object ? PathOf(hit.object) : "nothing");
            }
        const float finger = kFinger * static_cast<float>(std::min(width, height)) / 720.0f;
        const glm::vec2 across = drawn.hi - drawn.lo;
        if (std::min(across.x, across.y) < finger && !InsideAButton(go))
            findings.push_back({PathOf(go), fmt::format("button drawn {:.0f}x{:.0f} px, under {:.0f} px for a finger",
                                                        across.x, across.y, finger)});
        if (missed)
            findings.push_back(
                {PathOf(go), fmt::format("a press misses the button at {} of {} points of {}{}", missed, pressed, drawn.str(), where)});
    }

    void Text(const UILabel* label) {
        if (label->text().empty()) return;
        if (Inside(label->gameObject(), DrawnBy(label->gameObject()), "text")) ++texts;
    }

    void Text(const TextMesh* text) {
        if (text->text().empty() || text->color().a <= 0.01f) return;
        const GameObject* go = text->gameObject();
        const Camera* cam = CameraFor(go);
        if (!cam) return;
        const Transform* t = go->transform();
        const glm::vec2 at = test::ScreenOf(t->position(), cam);
        const float line = glm::length(test::ScreenOf(t->TransformPoint({0.0f, text->lineHeight(), 0.0f}), cam) - at);
        float below = line * 0.5f;
        switch (text->anchor()) {
            case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: below = line; break;
            case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: below = 0.0f; break;
            default: break;
        }
        Box box;
        box.Add(at + glm::vec2(-line * 0.25f, -below));
        box.Add(at + glm::vec2(line * 0.25f, line - below));
        if (Inside(go, box, "text")) ++texts;
    }
};

Measure MeasureScene(const std::string& scene, const Size& size, const std::string& contentDir = "") {
    test::TestEngineOptions options;
    options.contentDir = contentDir;
    options.width = size.width;
    options.height = size.height;
    test::TestEngine t{options};
    t->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>()));
    Measure m;
    m.width = size.width;
    m.height = size.height;
    if (!t->scenes().LoadScene(scene)) {
        m.findings.push_back({scene, "does not load"});
        return m;
    }
    t.Seconds(kSettle);
    m.scrolled = ScrolledRoots();
    const UIEventSystem& events = UIEventSystem::Ensure();
    std::set<const GameObject*> seen;
    for (const UIBoxCollider* c : FindObjectsOfType<UIBoxCollider>()) {
        const GameObject* go = c->gameObject();
        if (!c->isActiveAndEnabled() || !TakesPresses(go) || !seen.insert(go).second) continue;
        const UIRoot* root = UIRoot::Of(go->transform());
        if (root && root->camera() && !UIEventCamera::Casts(root->camera())) continue;
        m.Button(go, events);
    }
    for (const Collider2D* c : FindObjectsOfType<Collider2D>()) {
        const GameObject* go = c->gameObject();
        if (!c->isActiveAndEnabled() || !TakesPresses(go) || !seen.insert(go).second) continue;
        bool reached = false;
        for (const Camera* cam : Camera::allCameras()) {
            const auto* ec = cam->GetComponent<UIEventCamera>();
            if (ec && ec->isActiveAndEnabled() && cam->isActiveAndEnabled() &&
                (cam->cullingMask() & ec->eventMask & (1 << go->layer())))
                reached = true;
        }
        if (reached) m.Button(go, events);
    }
    for (const UILabel* label : FindObjectsOfType<UILabel>())
        if (label->isActiveAndEnabled()) m.Text(label);
    for (const TextMesh* text : FindObjectsOfType<TextMesh>())
        if (text->isActiveAndEnabled()) m.Text(text);
    Input::Reset();
    Time::SetTimeScale(1.0f);
    return m;
}

class ScreenShapes : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenShapes, WhatAChildPressesOrReadsIsOnTheScreenAndAPressWhereItIsDrawnReachesIt) {
    const std::string& scene = GetParam();
    for (const Size& size : Sizes()) {
        const Measure m = MeasureScene(scene, size);
        for (const Finding& f : m.findings)
            ADD_FAILURE() << scene << " at " << size.name() << ": " << f.object << ": " << f.what;
        std::printf("%s at %s: %d buttons, %d texts measured\n", scene.c_str(), size.name().c_str(), m.buttons, m.texts);
    }
}

// The measure itself, on a scene made to hold each fault once: a button cut
// by the screen's edge, art larger than its collider, a button too small for
// a finger, and two that are right (one whole, one parked off-screen).
TEST(ScreenShapesMeasure, FindsEachFaultOnceAndNothingElse) {
    const std::filesystem::path dir = test::MakeTempDir("dinomath-shapes");
    std::ofstream(dir / "scenes.json") << R"({"first": "shapes", "scenes": ["shapes"]})";
    std::filesystem::create_directories(dir / "Scenes");
    const auto button = [](const char* name, float x, float y, float art, float hit) {
        return fmt::format(R"({{"name": "{}", "transform": {{"position": [{}, {}, 0]}}, "components": [
            {{"type": "SpriteRenderer", "atlas": "none", "spriteName": "button", "size": [{}, {}]}},
            {{"type": "BoxCollider2D", "size": [{}, {}]}}, {{"type": "UIEventListener"}}]}})",
                           name, x, y, art, art, hit, hit);
    };
    // 50 pixels a unit at 1280x720: the view is 25.6 x 14.4 units.
    std::ofstream(dir / "Scenes/shapes.scene.json") << fmt::format(
        R"({{"objects": [{{"name": "Main Camera", "tag": "MainCamera", "transform": {{"position": [0, 0, -10]}},
            "components": [{{"type": "Camera", "orthographic": true, "orthographicSize": 7.2}},
                           {{"type": "UIEventCamera"}}]}}, {}, {}, {}, {}, {}]}})",
        button("Edge", 12.5f, 0.0f, 1.4f, 1.4f), button("Small", 0.0f, 0.0f, 3.0f, 1.0f),
        button("Tiny", 5.0f, 3.0f, 0.6f, 0.6f), button("Good", -5.0f, 0.0f, 2.0f, 2.0f),
        button("Parked", 30.0f, 0.0f, 2.0f, 2.0f));
    const Measure m = MeasureScene("shapes", {1280, 720}, dir.string());
    std::map<std::string, std::string> found;
    for (const Finding& f : m.findings) {
        EXPECT_EQ(found.count(f.object), 0u) << f.object << ": " << f.what;
        found[f.object] = f.what;
    }
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(found["Edge"].find("runs past the screen's edge"), std::string::npos) << found["Edge"];
    EXPECT_NE(found["Small"].find("a press misses the button at 8 of 9"), std::string::npos) << found["Small"];
    EXPECT_NE(found["Tiny"].find("for a finger"), std::string::npos) << found["Tiny"];
    EXPECT_EQ(m.buttons, 4);  // all but the parked one
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The table reaches the game's own scenes: the hub's doors and its words.
TEST(ScreenShapesMeasure, MeasuresTheHubsButtonsAndWords) {
    const Measure m = MeasureScene("selectgame", {1280, 720});
    EXPECT_GE(m.buttons, 5);  // three doors, the report door, the home button
    EXPECT_GE(m.texts, 4);
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenShapes, ::testing::ValuesIn(GameScenes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace dm
