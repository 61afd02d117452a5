// The back key's confirm view from its template, tapped through the input
// layer: the caption of each language group, "title" when nothing set the
// target, a confirm while another load runs (no second load, time runs
// again, the view goes), and a cancel after which what was moving moves on
// from where it stood.
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIRoot.h"
#include "game/app/App.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/flow/FlowTestContent.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

constexpr const char* kScene =
    R"({"objects": [{"name": "UI Root", "components": [{"type": "UIRoot", "manualWidth": 1280}]},
                    {"name": "Back", "components": [{"type": "BackKeyHandler", "_BackType": 3}]}]})";

// Adds up the game time it lives through.
struct Mover : Behaviour {
    float* moved = nullptr;
    void Update() override { *moved += Time::deltaTime(); }
};

class FrontConfirmView : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<test::FlowTestContent>(kScene);
        t = std::make_unique<test::TestEngine>(content->options());
        level = App::GetMgrLevel();
        ASSERT_NE(level, nullptr);
        (*t)->scenes().LoadScene("start");
        t->Frames(20);
        level->LoadRequested.Add([this](const std::string& name) { requested.push_back(name); });
    }
    void TearDown() override {
        Input::Reset();
        Time::SetTimeScale(1.0f);
        SystemLanguage::ClearOverride();
    }
    // The view as the back key opens it.
    ConfirmView* OpenByBackKey() {
        Input::QueueKey(KeyCode::Escape, true);
        t->Frame();
        Input::QueueKey(KeyCode::Escape, false);
        t->Frame();
        t->Seconds(UIPopup::kDismissDelay);  // its buttons take presses from then on
        return FindObjectOfType<ConfirmView>();
    }
    // The view made from its template with nothing setting its target.
    ConfirmView* OpenBare() {
        auto tmpl = Resources::Load<Template>("Confirm/ConfirmView");
        GameObject* view = UIRoot::AddChild(UIRoot::First()->gameObject(), tmpl);
        t->Frame();
        t->Seconds(UIPopup::kDismissDelay);
        return view ? view->GetComponent<ConfirmView>() : nullptr;
    }
    void Tap(GameObject* widget) { test::Tap(*t, test::ScreenOf(widget->transform())); }
    static std::string Shown(const ConfirmView* view) {
        std::string on;
        for (const char* name : {"Content_cn", "Content_tw", "Content_jp", "Content_kr", "Content_en"})
            if (view->transform()->Find(name)->gameObject()->activeSelf()) on += name;
        return on;
    }

    std::unique_ptr<test::FlowTestContent> content;
    std::unique_ptr<test::TestEngine> t;
    MgrLevel* level = nullptr;
    std::vector<std::string> requested;
};

TEST_F(FrontConfirmView, TheCaptionOfEachLanguageGroupShows) {
    struct Case {
        const char* locale;
        const char* shown;
    };
    for (const Case& c : {Case{"zh", "Content_cn"}, Case{"zh_CN.UTF-8", "Content_cn"}, Case{"zh_TW", "Content_tw"},
                          Case{"zh-Hant", "Content_tw"}, Case{"ja_JP", "Content_jp"}, Case{"ko_KR", "Content_kr"},
                          Case{"en_US", "Content_en"}, Case{"es_ES", "Content_en"}}) {
        SCOPED_TRACE(c.locale);
        SystemLanguage::SetOverride(c.locale);
        ConfirmView* view = OpenByBackKey();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Shown(view), c.shown);
        Tap(view->cancelButton_.Get());
        t->Frame();
        EXPECT_EQ(FindObjectOfType<ConfirmView>(), nullptr);
    }
    EXPECT_TRUE(requested.empty());
}

TEST_F(FrontConfirmView, WithNoTargetSetConfirmingLoadsTheTitle) {
    ConfirmView* view = OpenBare();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap(view->confirmButton_.Get());
    EXPECT_EQ(requested, std::vector<std::string>{"title"});
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(FrontConfirmView, ConfirmingWhileAnotherLoadRunsStartsNoSecondLoadAndResumesTime) {
    ASSERT_TRUE(level->LoadScene("next", 5.0f, LoadMode::FadeAsync));
    ConfirmView* view = OpenByBackKey();
    ASSERT_NE(view, nullptr);
    const Ref<GameObject> ref(view->gameObject());
    Tap(view->confirmButton_.Get());
    EXPECT_EQ(requested, std::vector<std::string>{"next"});  // the running one only
    EXPECT_EQ(Time::timeScale(), 1.0f);
    t->Frame();
    EXPECT_FALSE(ref);
    t->Seconds(6.0);
    EXPECT_EQ((*t)->scenes().GetActiveScene().name, "next");
}

TEST_F(FrontConfirmView, AfterCancelWhatWasMovingMovesOnFromWhereItStood) {
    GameObject* mover = GameObject::Create("Mover");
    float moved = 0.0f;
    mover->AddComponent<Mover>()->moved = &moved;
    t->Frames(10);
    ConfirmView* view = OpenByBackKey();
    ASSERT_NE(view, nullptr);
    const float stood = moved;
    t->Frames(30);
    EXPECT_FLOAT_EQ(moved, stood);  // time stands still
    Tap(view->cancelButton_.Get());
    t->Frames(6);
    EXPECT_GT(moved, stood);
    EXPECT_LT(moved, stood + 0.11f);  // on from where it was, not caught up
}

}  // namespace
}  // namespace dm
