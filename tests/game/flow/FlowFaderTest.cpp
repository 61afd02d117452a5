// SceneFader: the veil's object, its rate of 3 a second in each of the
// overlay's two passes a frame, held at both ends, restarts, a stopped clock,
// scene loads, and the veil drawn over the whole picture half-way through a
// fade.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/SceneFader.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/game/flow/FlowTestContent.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dm {
namespace {

int FadeSceneCount() {
    int n = 0;
    for (auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && go->name() == "Fade Scene") ++n;
    return n;
}

class FlowFader : public ::testing::Test {
protected:
    float Alpha() { return SceneFader::Instance()->fadeColor().a; }
    test::FlowTestContent content;
    test::TestEngine t{content.options()};
};

TEST_F(FlowFader, FromWhiteMakesTheVeilOnceAndClearsItInASixthOfASecond) {
    EXPECT_EQ(FadeSceneCount(), 0);
    SceneFader::FadeFromWhite();
    EXPECT_EQ(FadeSceneCount(), 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    t.Frame();  // both overlay passes of the first frame move it
    EXPECT_NEAR(Alpha(), 1.0f - 2.0f * 3.0f / 60.0f, 1e-5f);
    t.Frames(8);
    EXPECT_NEAR(Alpha(), 0.1f, 1e-4f);
    t.Frame();
    EXPECT_EQ(Alpha(), 0.0f);
    t.Frames(10);  // held clear, still drawn
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(SceneFader::Instance()->fadeDirection(), -1.0f);
}

TEST_F(FlowFader, ToWhiteRestartsFromClearAndHoldsWhite) {
    SceneFader::FadeFromWhite();
    t.Frames(5);  // half way clear
    ASSERT_NEAR(Alpha(), 0.5f, 1e-4f);
    SceneFader::FadeToWhite();
    EXPECT_EQ(Alpha(), 0.0f);
    t.Frames(10);
    EXPECT_EQ(Alpha(), 1.0f);
    t.Frames(30);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(FlowFader, StandsStillWhileTimeIsStopped) {
    SceneFader::FadeToWhite();
    t.Frames(3);
    const float before = Alpha();
    Time::SetTimeScale(0.0f);
    t.Frames(30);
    EXPECT_EQ(Alpha(), before);
    Time::SetTimeScale(1.0f);
    t.Frame();
    EXPECT_NEAR(Alpha(), before + 0.1f, 1e-5f);
}

TEST_F(FlowFader, OutlivesSceneLoadsAndIsRemadeOnlyWhenDestroyed) {
    SceneFader* fader = SceneFader::Instance();
    SceneFader::FadeToWhite();
    t->scenes().LoadScene("next");
    t.Frames(3);
    EXPECT_EQ(SceneFader::Instance(), fader);
    EXPECT_EQ(FadeSceneCount(), 1);
    Destroy(fader->gameObject());
    t.Frame();
    SceneFader::FadeFromWhite();
    EXPECT_EQ(FadeSceneCount(), 1);
    EXPECT_EQ(SceneFader::Instance()->fadeColor().a, 1.0f);
}

TEST(FlowFaderPicture, HalfWayTheVeilCoversSceneAndSpritesAlike) {
    std::string error;
    auto backend = SoftwareBackend::Create(320, 180, error);
    ASSERT_NE(backend, nullptr) << error;
    SoftwareBackend* sw = backend.get();
    test::RenderTestScene s(std::move(backend));
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 0});
    box->AddComponent<SpriteRenderer>()->SetSprite(test::RenderTestScene::RedGreen(), "red");
    SceneFader::Instance();
    s.t.Frame();
    ASSERT_EQ(sw->PixelAt(10, 10), (Rgba8{0, 0, 255, 255}));
    ASSERT_EQ(sw->PixelAt(160, 90), (Rgba8{255, 0, 0, 255}));

    SceneFader::FadeToWhite();
    s.t.Frames(5);  // half of the 10 frames of a fade
    const auto near = [](Rgba8 p, int r, int g, int b) {
        return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
    };
    EXPECT_TRUE(near(sw->PixelAt(10, 10), 128, 128, 255));   // the background, half white
    EXPECT_TRUE(near(sw->PixelAt(160, 90), 255, 128, 128));  // the sprite, half white
    EXPECT_TRUE(near(sw->PixelAt(319, 179), 128, 128, 255));  // to the last pixel
    s.t.Frames(5);
    EXPECT_EQ(sw->PixelAt(160, 90), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace dm
