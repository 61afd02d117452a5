// BackKeyHandler and ConfirmView: Escape for every back target, a held key,
// the confirm view pausing and resuming time, and MgrScene's registration.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "game/app/App.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "tests/game/flow/FlowTestContent.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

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

TEST(FlowScene, TheControllerThatWakesLastIsTheCurrentScene) {
    test::FlowTestContent content;
    test::TestEngine t{content.options()};
    GameObject::Create("First")->AddComponent<MgrScene>();
    auto* second = GameObject::Create("Second")->AddComponent<MgrScene>();
    EXPECT_EQ(App::GetMgrScene(), second);
}

}  // namespace
}  // namespace dm
