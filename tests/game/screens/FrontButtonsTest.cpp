// The privacy button of the title and the corner piece: the privacy view of
// each language group opened by a tap under the button's parent (staying
// open past the tap's release, gone at its close button), the cool-down
// between two clicks, a scene left during it; the corner piece anchored to
// the view's corner on two screen widths, fading in, and sent away by the
// player's car only.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Network.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/screens/CornerButton.h"
#include "game/screens/PrivacyButton.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

class FrontPrivacy : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Ensure();
        Network::SetReachable(false);
    }
    void TearDown() override {
        SystemLanguage::ClearOverride();
        Input::Reset();
    }
    void Tap(GameObject* widget) { test::Tap(t, test::ScreenOf(widget->transform())); }
    // The views opened so far under the button's parent.
    std::vector<GameObject*> Views(const PrivacyButton* button) const {
        std::vector<GameObject*> out;
        for (Transform* c : button->transform()->parent()->children())
            if (c->gameObject()->name().rfind("privacy_", 0) == 0 && !c->gameObject()->IsDestroying())
                out.push_back(c->gameObject());
        return out;
    }
    test::TestEngine t;
};

TEST_F(FrontPrivacy, ATapOpensThePrivacyViewOfTheLanguageBesideTheButton) {
    struct Case {
        const char* locale;
        bool chineseButton;
        const char* view;
    };
    for (const Case& c : {Case{"zh_CN.UTF-8", true, "privacy_chinese(Clone)"}, Case{"zh", true, "privacy_chinese(Clone)"},
                          Case{"zh_TW.UTF-8", false, "privacy_english(Clone)"},
                          Case{"en_US.UTF-8", false, "privacy_english(Clone)"}}) {
        SCOPED_TRACE(c.locale);
        SystemLanguage::SetOverride(c.locale);
        ASSERT_TRUE(t->scenes().LoadScene("title"));
        t.Frames(2);
        auto* button = FindObjectOfType<PrivacyButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->chineseButton_->activeSelf(), c.chineseButton);
        EXPECT_EQ(button->otherButton_->activeSelf(), !c.chineseButton);
        Tap(c.chineseButton ? button->chineseButton_.Get() : button->otherButton_.Get());
        const auto views = Views(button);
        ASSERT_EQ(views.size(), 1u);
        GameObject* view = views[0];
        EXPECT_EQ(view->name(), c.view);
        EXPECT_EQ(view->transform()->localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(view->transform()->localScale(), glm::vec3(1.0f));
        // Still there frames after the tap was released; gone at its close
        // button, which it takes from 0.3 s after it opened.
        t.Frames(10);
        ASSERT_EQ(Views(button).size(), 1u);
        t.Seconds(0.2);
        Tap(view->transform()->Find("Close")->gameObject());
        t.Frame();
        EXPECT_TRUE(Views(button).empty());
    }
}

TEST_F(FrontPrivacy, ASecondClickWithinTheCoolDownOpensNoSecondViewAndALeftSceneIsNoHarm) {
    ASSERT_TRUE(t->scenes().LoadScene("title"));
    t.Frames(2);
    auto* button = FindObjectOfType<PrivacyButton>();
    ASSERT_NE(button, nullptr);
    button->OnPrivacyClick(nullptr);
    t.Frames(6);  // 0.1 s
    button->OnPrivacyClick(nullptr);
    EXPECT_EQ(Views(button).size(), 1u);
    t.Frames(7);  // past 0.2 s
    button->OnPrivacyClick(nullptr);
    EXPECT_EQ(Views(button).size(), 2u);
    // Clicked, and the scene left before the cool-down ends.
    t.Frames(13);
    button->OnPrivacyClick(nullptr);
    ASSERT_TRUE(t->scenes().LoadScene("Loading"));
    t.Seconds(0.5);
    EXPECT_EQ(FindObjectOfType<PrivacyButton>(), nullptr);
}

// --- the corner piece --------------------------------------------------------

struct CornerStage {
    explicit CornerStage(int width) : t(Options(width)) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(7.2f);
        watched = GameObject::Create("Finish");
        watched->transform()->SetPosition({5.0f, 0.0f, 0.0f});
        watched->AddComponent<BoxCollider2D>()->SetTrigger(true);
        corner = GameObject::Create("Corner");
        corner->AddComponent<SpriteRenderer>()->SetColor(Color(1, 1, 1, 0));
        auto* collider = corner->AddComponent<BoxCollider2D>();
        collider->SetTrigger(true);
        collider->SetEnabled(false);
        button = corner->AddComponent<CornerButton>();
        button->triggerObject_ = watched;
        Car(player, "Player", -5.0f);
        Car(enemy, "Enemy", -8.0f);
    }
    static test::TestEngineOptions Options(int width) {
        test::TestEngineOptions o;
        o.width = width;
        return o;
    }
    void Car(GameObject*& car, const char* tag, float x) {
        car = GameObject::Create(tag);
        car->SetTag(tag);
        car->transform()->SetPosition({x, 0.0f, 0.0f});
        car->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        car->AddComponent<BoxCollider2D>();
    }
    float alpha() const { return corner->GetComponent<SpriteRenderer>()->color().a; }

    test::TestEngine t;
    GameObject* watched = nullptr;
    GameObject* corner = nullptr;
    CornerButton* button = nullptr;
    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
};

TEST(FrontCorner, ThePieceSitsByTheBottomRightCornerOfEveryScreenWidth) {
    for (const int width : {1280, 960, 1560}) {
        SCOPED_TRACE(width);
        CornerStage s(width);
        const float halfWidth = 7.2f * static_cast<float>(width) / 720.0f;
        const glm::vec3 at = s.corner->transform()->position();
        EXPECT_NEAR(at.x, halfWidth - 2.2f, 1e-3f);
        EXPECT_NEAR(at.y, -7.2f + 2.0f, 1e-3f);
    }
}

TEST(FrontCorner, OnlyThePlayersCarSendsThePieceAwayAndItFadesFirst) {
    CornerStage s(1280);
    s.t.Frame();
    EXPECT_TRUE(s.corner->GetComponent<BoxCollider2D>()->enabled());
    s.t.Seconds(0.5);
    EXPECT_NEAR(s.alpha(), 1.0f, 1e-4f);
    // The enemy drives through the trigger: nothing changes.
    s.enemy->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    s.t.Frames(5);
    s.enemy->transform()->SetPosition({12.0f, 0.0f, 0.0f});
    s.t.Frames(5);
    EXPECT_TRUE(s.watched->activeSelf());
    EXPECT_TRUE(s.corner->activeSelf());
    // The player's car: the trigger goes at once, the piece fades and goes 0.5 s later.
    s.player->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    int contact = -1;
    for (int i = 0; i < 10 && contact < 0; ++i) {
        s.t.Frame();
        if (!s.watched->activeSelf()) contact = s.t.frame();
    }
    ASSERT_GE(contact, 0);
    EXPECT_TRUE(s.corner->activeSelf());
    s.t.Frames(15);
    EXPECT_LT(s.alpha(), 1.0f);
    EXPECT_GT(s.alpha(), 0.0f);
    s.t.Frames(14);
    EXPECT_TRUE(s.corner->activeSelf());
    s.t.Frame();
    EXPECT_FALSE(s.corner->activeSelf());
}

TEST(FrontCorner, APlayerContactWhileThePieceFadesInFadesItOutFromThere) {
    CornerStage s(1280);
    s.player->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    s.t.Frames(12);  // 0.2 s: still fading in
    EXPECT_FALSE(s.watched->activeSelf());
    const float peak = s.alpha();
    EXPECT_LT(peak, 1.0f);
    s.t.Frames(3);
    EXPECT_LT(s.alpha(), peak);  // the fade-out took over
    s.t.Seconds(0.5);
    EXPECT_FALSE(s.corner->activeSelf());
}

}  // namespace
}  // namespace dm
