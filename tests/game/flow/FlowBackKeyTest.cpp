// BackKeyHandler and ConfirmView: Escape for every back target, a held key,
// the confirm view pausing and resuming time however it goes, the back key of
// every scene of the game (the view drawn and tapped), and MgrScene's
// registration.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "game/app/App.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "tests/game/flow/FlowTestContent.h"
#include "tests/support/Hands.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

// A start scene with a widget root and a back key of the given type ("" for unset).
std::string StartScene(const std::string& backType) {
    const std::string field = backType.empty() ? "" : fmt::format(R"(, "_BackType": {})", backType);
    return fmt::format(R"({{"objects": [{{"name": "UI Root", "components": [{{"type": "UIRoot"}}]}},
                           {{"name": "Back", "components": [{{"type": "BackKeyHandler"{}}}]}}]}})",
                       field);
}

class FlowBackKey : public ::testing::Test {
protected:
    void Open(const std::string& backType) {
        content = std::make_unique<test::FlowTestContent>(StartScene(backType));
        t = std::make_unique<test::TestEngine>(content->options());
        level = App::GetMgrLevel();
        (*t)->scenes().LoadScene("start");
        t->Frames(20);
        level->LoadRequested.Add([this](const std::string& name) { requested.push_back(name); });
    }
    void TearDown() override {
        Input::Reset();
        Time::SetTimeScale(1.0f);
        Application::ResetQuit();
        SystemLanguage::ClearOverride();
    }
    void HoldEscape(int frames) {
        Input::QueueKey(KeyCode::Escape, true);
        t->Frames(frames);
    }
    std::vector<ConfirmView*> Views() { return FindObjectsOfType<ConfirmView>(); }

    std::unique_ptr<test::FlowTestContent> content;
    std::unique_ptr<test::TestEngine> t;
    MgrLevel* level = nullptr;
    std::vector<std::string> requested;
};

struct BackCase {
    const char* backType;  // "" leaves it unset
    const char* loads;     // the scene loaded at once, or null
    const char* asks;      // the confirm view's target, or null
    bool quits;
};

class FlowBackTargets : public FlowBackKey, public ::testing::WithParamInterface<BackCase> {};

TEST_P(FlowBackTargets, EscapeHeldLeadsWhereTheSettingSays) {
    const BackCase& c = GetParam();
    Open(c.backType);
    t->Frames(3);
    EXPECT_TRUE(requested.empty());  // nothing without the key
    HoldEscape(4);
    EXPECT_EQ(Application::IsQuitRequested(), c.quits);
    if (c.loads) {
        // One call: accepting it took the handler's object away.
        EXPECT_EQ(requested, std::vector<std::string>{c.loads});
        EXPECT_EQ(FindObjectOfType<BackKeyHandler>(), nullptr);
    } else {
        EXPECT_TRUE(requested.empty());
        EXPECT_NE(FindObjectOfType<BackKeyHandler>(), nullptr);
    }
    const auto views = Views();
    ASSERT_EQ(views.size(), c.asks ? 1u : 0u);  // held for frames, opened once
    if (c.asks) {
        EXPECT_EQ(views[0]->targetScene(), c.asks);
        EXPECT_EQ(views[0]->transform()->parent()->gameObject()->name(), "UI Root");
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowBackTargets,
                         ::testing::Values(BackCase{"0", "title", nullptr, false},  // Defult
                                           BackCase{"1", nullptr, nullptr, true},   // Quit
                                           BackCase{"2", "title", nullptr, false},  // Title
                                           BackCase{"3", nullptr, "selectlevel", false},
                                           BackCase{"4", nullptr, "selectmachine", false},
                                           BackCase{"5", "selectgame", nullptr, false},
                                           BackCase{"6", nullptr, "title", false},  // EXP
                                           BackCase{"", "title", nullptr, false},   // unset: Title
                                           BackCase{"9", nullptr, nullptr, false}));

TEST_F(FlowBackKey, ConfirmResumesTimeAndLoadsTheTarget) {
    Open("3");
    SystemLanguage::SetOverride("ja_JP");
    HoldEscape(2);
    ASSERT_EQ(Views().size(), 1u);
    GameObject* view = Views()[0]->gameObject();
    Ref<GameObject> viewRef(view);
    // The variant of the system language shows, the others do not.
    for (const char* name : {"Content_cn", "Content_tw", "Content_jp", "Content_kr", "Content_en"})
        EXPECT_EQ(view->transform()->Find(name)->gameObject()->activeSelf(), std::string(name) == "Content_jp") << name;
    EXPECT_EQ(Time::timeScale(), 0.0f);
    t->Frames(30);  // time stands still; the back key still runs
    EXPECT_EQ(Views().size(), 1u);

    GameObject* confirm = view->transform()->Find("Confirm")->gameObject();
    confirm->GetComponent<UIEventListener>()->onClick.Invoke(confirm);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(requested, std::vector<std::string>{"selectlevel"});
    EXPECT_TRUE(level->isLoading());
    EXPECT_NE(GameObject::Find("Audio Root/Audio:button_press"), nullptr);
    t->Frame();
    EXPECT_FALSE(viewRef);
}

TEST_F(FlowBackKey, CancelResumesTimeAndLoadsNothing) {
    Open("6");
    HoldEscape(1);
    Input::QueueKey(KeyCode::Escape, false);
    t->Frame();
    ASSERT_EQ(Views().size(), 1u);
    Ref<GameObject> viewRef(Views()[0]->gameObject());
    EXPECT_EQ(Views()[0]->targetScene(), "title");
    GameObject* cancel = viewRef->transform()->Find("Cancel")->gameObject();
    cancel->GetComponent<UIEventListener>()->onClick.Invoke(cancel);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    t->Frame();
    EXPECT_FALSE(viewRef);
    EXPECT_TRUE(requested.empty());
    EXPECT_FALSE(level->isLoading());
}

// However the view goes, time runs again; switched back on, it pauses again.
TEST_F(FlowBackKey, TheViewResumesTimeHoweverItGoes) {
    Open("3");
    const std::function<void(GameObject*)> ways[] = {
        [](GameObject* view) { Destroy(view); },
        [this](GameObject*) { (*t)->scenes().LoadScene("next"); },
        [](GameObject* view) { view->transform()->parent()->gameObject()->SetActive(false); },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        if (way > 0) {
            (*t)->scenes().LoadScene("start");
            t->Frames(2);
        }
        HoldEscape(2);
        Input::QueueKey(KeyCode::Escape, false);
        ASSERT_EQ(Views().size(), 1u);
        ASSERT_EQ(Time::timeScale(), 0.0f);
        ways[way](Views()[0]->gameObject());
        t->Frame();
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    // Off and on again while open.
    (*t)->scenes().LoadScene("start");
    t->Frames(2);
    HoldEscape(2);
    Input::QueueKey(KeyCode::Escape, false);
    ASSERT_EQ(Views().size(), 1u);
    GameObject* view = Views()[0]->gameObject();
    view->SetActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    view->SetActive(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The back key of every scene of the game, read from its files: a target
// that asks shows the view drawn over the scene, time stands still, and a tap
// on its cancel button resumes the game; the other targets act at once.
namespace {

struct GameBackKey {
    std::string scene;
    int backType = static_cast<int>(SceneBackType::Title);  // a handler's default
};

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

bool FindBackType(const nlohmann::json& objects, int& backType) {
    if (!objects.is_array()) return false;
    for (const auto& o : objects) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "BackKeyHandler") {
                backType = c.value("_BackType", backType);
                return true;
            }
        if (o.contains("children") && FindBackType(o["children"], backType)) return true;
    }
    return false;
}

std::vector<GameBackKey> GameBackKeys() {
    const std::filesystem::path content(DINOMATH_CONTENT_DIR);
    std::vector<GameBackKey> out;
    const nlohmann::json list = ReadJson(content / "scenes.json");
    for (const auto& name : list.value("scenes", nlohmann::json::array())) {
        GameBackKey key{name.get<std::string>()};
        const auto scene = ReadJson(content / "Scenes" / (key.scene + ".scene.json"));
        if (FindBackType(scene["objects"], key.backType)) out.push_back(key);
    }
    return out;
}

// Where a point of a widget's object lands on the screen, in pixels.
glm::vec2 ScreenPoint(GameObject* widget, glm::vec3 local = glm::vec3(0.0f)) {
    const UIRoot* root = UIRoot::Of(widget->transform());
    return root ? root->WorldToScreen(widget->transform()->TransformPoint(local)) : glm::vec2(-1.0f);
}

Rgba8 Texel(const Texture& tex, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * tex.width() + x) * 4;
    const auto& p = tex.pixels();
    return Rgba8{p[i], p[i + 1], p[i + 2], p[i + 3]};
}

}  // namespace

TEST(FlowBackKeyGameScenes, EveryBackKeyShowsItsViewOrActsAtOnce) {
    const std::vector<GameBackKey> keys = GameBackKeys();
    int asked = 0;
    for (const GameBackKey& key : keys) {
        SCOPED_TRACE(fmt::format("{} (_BackType {})", key.scene, key.backType));
        std::string error;
        auto backend = SoftwareBackend::Create(320, 180, error);
        ASSERT_NE(backend, nullptr) << error;
        SoftwareBackend* sw = backend.get();
        test::TestEngineOptions small;
        small.width = 320;
        small.height = 180;
        test::TestEngine t{small};
        t->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        MgrLevel* level = App::GetMgrLevel();
        ASSERT_NE(level, nullptr);
        std::vector<std::string> requested;
        level->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
        ASSERT_TRUE(t->scenes().LoadScene(key.scene));
        t.Frames(30);
        Input::QueueKey(KeyCode::Escape, true);
        t.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        t.Frame();

        const char* asks = nullptr;
        switch (static_cast<SceneBackType>(key.backType)) {
            case SceneBackType::SelectLevel: asks = "selectlevel"; break;
            case SceneBackType::SelectMachine: asks = "selectmachine"; break;
            case SceneBackType::EXP: asks = "title"; break;
            case SceneBackType::Quit: EXPECT_TRUE(Application::IsQuitRequested()); break;
            case SceneBackType::SelectGame: EXPECT_EQ(requested, std::vector<std::string>{"selectgame"}); break;
            default: EXPECT_EQ(requested, std::vector<std::string>{"title"}); break;
        }
        const auto views = FindObjectsOfType<ConfirmView>();
        if (asks) {
            ++asked;
            ASSERT_EQ(views.size(), 1u);
            EXPECT_EQ(views[0]->targetScene(), asks);
            EXPECT_TRUE(requested.empty());
            GameObject* view = views[0]->gameObject();
            // Drawn on top: a plain spot of the panel, between the buttons,
            // shows the panel's own art.
            GameObject* panel = view->transform()->Find("Panel")->gameObject();
            const auto& art = *panel->GetComponent<UITexture>()->texture();
            const glm::vec2 spot = ScreenPoint(panel, {0.0f, -125.0f, 0.0f});
            const Rgba8 shown = sw->PixelAt(static_cast<int>(spot.x), static_cast<int>(spot.y));
            const Rgba8 want = Texel(art, art.width() / 2, art.height() / 2 + 125);
            EXPECT_NEAR(shown.r, want.r, 8);
            EXPECT_NEAR(shown.g, want.g, 8);
            EXPECT_NEAR(shown.b, want.b, 8);
            // Time stands still while it shows.
            EXPECT_EQ(Time::timeScale(), 0.0f);
            const float paused = Time::time();
            t.Frames(20);  // past the 0.3 s after which the view takes presses
            EXPECT_EQ(Time::time(), paused);
            // A tap on its cancel button takes it away and the game goes on.
            const glm::vec2 cancel = ScreenPoint(view->transform()->Find("Cancel")->gameObject());
            Ref<GameObject> viewRef(view);
            Input::QueueMouseButton(0, true, cancel);
            t.Frame();
            Input::QueueMouseButton(0, false, cancel);
            t.Frames(2);
            EXPECT_FALSE(viewRef);
            EXPECT_EQ(Time::timeScale(), 1.0f);
            t.Frames(5);
            EXPECT_GT(Time::time(), paused);
            EXPECT_TRUE(requested.empty());
        } else {
            EXPECT_TRUE(views.empty());
        }
        Input::Reset();
        Application::ResetQuit();
    }
    EXPECT_GT(asked, 0);  // the game's scenes do ask somewhere
}

// A tablet has no back key: every scene of the game whose back key leads
// somewhere but the title's quit carries the home button, drawn inside the
// screen at every shape, and one tap where it is drawn does what the key does.
TEST(FlowBackKeyGameScenes, TheHomeButtonDoesWhatTheBackKeyDoes) {
    int tapped = 0;
    for (const GameBackKey& key : GameBackKeys()) {
        const auto type = static_cast<SceneBackType>(key.backType);
        const char* asks = type == SceneBackType::SelectLevel     ? "selectlevel"
                           : type == SceneBackType::SelectMachine ? "selectmachine"
                                                                  : nullptr;
        // The map's key goes to the hub at once; the other scenes that ask first.
        const bool hasButton = asks || key.scene == "selectlevel";
        for (const test::ScreenSize& size : test::ChildScreens()) {
            SCOPED_TRACE(fmt::format("{} at {}", key.scene, size.name()));
            test::TestEngineOptions options;
            options.width = size.width;
            options.height = size.height;
            test::TestEngine t{options};
            MgrLevel* level = App::GetMgrLevel();
            ASSERT_NE(level, nullptr);
            std::vector<std::string> requested;
            level->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
            ASSERT_TRUE(t->scenes().LoadScene(key.scene));
            t.Frames(30);
            GameObject* button = GameObject::Find("BackButton");
            if (!hasButton) {
                EXPECT_EQ(button, nullptr);
                break;
            }
            ASSERT_NE(button, nullptr);
            // Its picture lies inside the screen with a margin, big enough for a finger.
            GameObject* face = button->transform()->Find("Home")->gameObject();
            const glm::vec2 low = test::ScreenOf(face->transform()) - glm::vec2(50.0f) * UIRoot::Of(face->transform())->pixelsPerUnit();
            const glm::vec2 high = test::ScreenOf(face->transform()) + glm::vec2(50.0f) * UIRoot::Of(face->transform())->pixelsPerUnit();
            EXPECT_GE(low.x, 8.0f);
            EXPECT_GE(low.y, 8.0f);
            EXPECT_LE(high.x, size.width - 8.0f);
            EXPECT_LE(high.y, size.height - 8.0f);
            EXPECT_GE(high.x - low.x, 64.0f);

            test::Hands hands(t);
            hands.Tap(test::ScreenOf(face->transform()));
            t.Frames(3);
            const auto views = FindObjectsOfType<ConfirmView>();
            if (asks) {
                ASSERT_EQ(views.size(), 1u);
                EXPECT_EQ(views[0]->targetScene(), asks);
                EXPECT_TRUE(requested.empty());
            } else {
                EXPECT_TRUE(views.empty());
                EXPECT_EQ(requested, std::vector<std::string>{"selectgame"});
            }
            ++tapped;
            Input::Reset();
            Time::SetTimeScale(1.0f);
        }
    }
    // The map, six box levels, six assemblies, six island battles, five arenas.
    EXPECT_EQ(tapped, 24 * static_cast<int>(test::ChildScreens().size()));
}

// Every scene whose back key asks first, played with a child's hands: the
// back key, a tap on the cross at once (the view does not take it yet), and
// a tap on the cross later. The child stays in the scene they were playing,
// with the game going on and the back key asking again next time.
TEST(FlowBackKeyGameScenes, TheCrossOfEveryConfirmViewKeepsTheChildInTheirScene) {
    int asked = 0;
    for (const GameBackKey& key : GameBackKeys()) {
        const auto type = static_cast<SceneBackType>(key.backType);
        if (type != SceneBackType::SelectLevel && type != SceneBackType::SelectMachine && type != SceneBackType::EXP)
            continue;
        ++asked;
        SCOPED_TRACE(key.scene);
        test::TestEngine t;
        test::Hands hands(t);
        std::vector<std::string> requested;
        App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
        ASSERT_TRUE(t->scenes().LoadScene(key.scene));
        t.Frames(30);
        hands.BackKey();
        ASSERT_EQ(FindObjectsOfType<ConfirmView>().size(), 1u);
        const Ref<GameObject> view(FindObjectOfType<ConfirmView>()->gameObject());
        const glm::vec2 cross = test::ScreenOf(view->transform()->Find("Cancel"));
        hands.Tap(cross);  // as quick as a second press: not taken
        ASSERT_TRUE(view);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        t.Seconds(0.3);
        hands.Tap(cross);
        t.Frame();
        EXPECT_FALSE(view);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        const float before = Time::time();
        t.Seconds(2.0);
        EXPECT_GT(Time::time(), before + 1.9f);
        EXPECT_EQ(t->scenes().GetActiveScene().name, key.scene);
        EXPECT_TRUE(requested.empty());
        EXPECT_NE(FindObjectOfType<BackKeyHandler>(), nullptr);
        hands.BackKey();
        EXPECT_EQ(FindObjectsOfType<ConfirmView>().size(), 1u);
        Input::Reset();
        Time::SetTimeScale(1.0f);
    }
    EXPECT_GT(asked, 0);
}

TEST(FlowScene, TheControllerThatWakesLastIsTheCurrentScene) {
    test::FlowTestContent content;
    test::TestEngine t{content.options()};
    GameObject::Create("First")->AddComponent<MgrScene>();
    auto* second = GameObject::Create("Second")->AddComponent<MgrScene>();
    EXPECT_EQ(App::GetMgrScene(), second);
}

}  // namespace
}  // namespace dm
