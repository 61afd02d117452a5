// The title's popups under a child's hands, on every screen shape: a double
// tap on "Privacy" or on the more-apps button leaves the page it opens open
// (the second tap lands on the page before it takes presses), the back key
// closes the page before it acts on the title, and a huge button picture
// from the advert feed stays in its place, so the start button still
// answers. The more-apps button talks to a real HTTP server on the loopback.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UITexture.h"
#include "game/adverts/AdView.h"
#include "game/adverts/MoreAppsButton.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "game/screens/PrivacyButton.h"
#include "game/screens/TitleScreen.h"
#include "tests/game/adverts/AdvertsStage.h"
#include "tests/support/Hands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace dm {
namespace {

using nlohmann::json;

// The title with its more-apps button served by the loopback server.
struct TitleStage : test::AdvertsStage {
    explicit TitleStage(const test::ScreenSize& size) : AdvertsStage(Options(size)), hands(t) {
        RenderSystem::Ensure();
        SystemLanguage::SetOverride("en_US.UTF-8");
        EXPECT_TRUE(t->scenes().LoadScene("title"));
        Frames(2);
        App::GetMgrLevel()->LoadRequested.Add([this](const std::string& name) { requested.push_back(name); });
    }
    ~TitleStage() {
        Input::Reset();
        Application::ResetQuit();
    }
    static test::TestEngineOptions Options(const test::ScreenSize& size) {
        test::TestEngineOptions o;
        o.width = size.width;
        o.height = size.height;
        return o;
    }
    std::string Active() { return t->scenes().GetActiveScene().name; }
    // The more-apps button once its picture is in and it has slid into place.
    MoreAppsButton* ReadyButton() {
        auto* button = FindObjectOfType<MoreAppsButton>();
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        EXPECT_TRUE(Until([&] { return button->ready(); }));
        Seconds(0.6);
        return button;
    }
    std::vector<AdView*> Pages() {
        std::vector<AdView*> out;
        for (AdView* page : FindObjectsOfType<AdView>())
            if (!page->gameObject()->IsDestroying()) out.push_back(page);
        return out;
    }
    std::vector<GameObject*> PrivacyViews() {
        std::vector<GameObject*> out;
        for (const auto& go : Engine::Get().objects())
            if (go->name().rfind("privacy_", 0) == 0 && !go->IsDestroying() && !go->IsDestroyed())
                out.push_back(go.get());
        return out;
    }

    test::Hands hands;
    std::vector<std::string> requested;
};

class FrontPopups : public ::testing::TestWithParam<test::ScreenSize> {};

TEST_P(FrontPopups, ADoubleTapOnPrivacyLeavesThePolicyOpenUntilALaterTap) {
    TitleStage s(GetParam());
    auto* privacy = FindObjectOfType<PrivacyButton>();
    ASSERT_NE(privacy, nullptr);
    s.hands.DoubleTap(test::ScreenOf(privacy->otherButton_->transform()));
    ASSERT_EQ(s.PrivacyViews().size(), 1u);
    s.hands.Tap(test::ScreenOf(privacy->otherButton_->transform()));  // a third, still quick
    s.Seconds(0.5);
    ASSERT_EQ(s.PrivacyViews().size(), 1u);
    GameObject* view = s.PrivacyViews()[0];
    s.hands.Tap(test::ScreenOf(view->transform()->Find("Close")));
    s.Frames(1);
    EXPECT_TRUE(s.PrivacyViews().empty());
    EXPECT_EQ(s.Active(), "title");
    EXPECT_TRUE(s.requested.empty());
}

TEST_P(FrontPopups, ADoubleTapOnMoreAppsLeavesThePageOpenAndTheBackKeyClosesItBeforeTheTitle) {
    TitleStage s(GetParam());
    MoreAppsButton* button = s.ReadyButton();
    ASSERT_NE(button, nullptr);
    s.hands.DoubleTap(s.CentreOf(button->adButton.Get()));
    ASSERT_EQ(s.Pages().size(), 1u);
    s.Seconds(0.5);
    ASSERT_EQ(s.Pages().size(), 1u) << "the second tap closed the page";

    // The back key takes the page away and leaves the title as it was.
    s.hands.BackKey();
    s.Frames(1);
    EXPECT_TRUE(s.Pages().empty());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(s.requested.empty());
    EXPECT_EQ(s.Active(), "title");
    // The next back key is the title's own again: it leaves the game.
    s.hands.BackKey();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_P(FrontPopups, TheBackKeyClosesThePrivacyPolicyBeforeTheTitle) {
    TitleStage s(GetParam());
    auto* privacy = FindObjectOfType<PrivacyButton>();
    ASSERT_NE(privacy, nullptr);
    s.hands.Tap(test::ScreenOf(privacy->otherButton_->transform()));
    s.Seconds(0.5);
    ASSERT_EQ(s.PrivacyViews().size(), 1u);
    // Held for a while, as a child holds it: it closes the view, and only that.
    Input::QueueKey(KeyCode::Escape, true);
    s.Frames(20);
    Input::QueueKey(KeyCode::Escape, false);
    s.Frames(2);
    EXPECT_TRUE(s.PrivacyViews().empty());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(s.Active(), "title");
}

TEST_P(FrontPopups, AHugeButtonPictureStaysInItsPlaceAndTheStartButtonStillAnswers) {
    TitleStage s(GetParam());
    const json item = {{"AppID", 7},
                       {"Name", "App7"},
                       {"GoogleAdd", "https://store.test/g/7"},
                       {"TitleButtonTexNameEn", "huge_en"},
                       {"TitleButtonTexNameCn", "huge_cn"}};
    s.ServeFeed({{"GoogleList", {7}}, {"ADItemMessages", {item}}});
    // (Served before the title's button asks for its feed, 0.1 s in.)
    s.server.Set("/ad/Texture/huge_en.png", test::MakeLargePng(4096, 4096));
    MoreAppsButton* button = s.ReadyButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(s.server.hits("/ad/Texture/huge_en.png"), 1);
    const auto* picture = button->adButton->GetComponent<UITexture>();
    ASSERT_TRUE(picture->texture());
    EXPECT_EQ(picture->texture()->width(), 4096);
    EXPECT_LE(picture->width(), 150.0f);  // the button's place in the scene
    EXPECT_LE(picture->height(), 120.0f);
    EXPECT_EQ(picture->width(), picture->height());  // the picture's shape

    auto* title = FindObjectOfType<TitleScreen>();
    ASSERT_NE(title, nullptr);
    s.hands.Tap(test::ScreenOf(title->startButton_->transform()));
    EXPECT_TRUE(s.Pages().empty());
    EXPECT_EQ(s.requested, std::vector<std::string>{TitleScreen::NextScene(SaveData::EnterGameNum())});
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontPopups, ::testing::ValuesIn(test::ChildScreens()),
                         [](const ::testing::TestParamInfo<test::ScreenSize>& screen) { return screen.param.name(); });

}  // namespace
}  // namespace dm
