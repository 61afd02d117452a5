// The tutorial's hand guide on the engine's clock: hidden for a second, then
// the hands grow and the gesture repeats (press, touch point, glide, pause);
// several hands set off 0.2 s apart; it steps aside while a block is held and
// comes back when the lesson still waits; it goes when told to hide, in any
// state.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "game/tutorial/TutorialHandGuide.h"
#include "tests/support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

constexpr float kEps = 1e-3f;

class TutorialHandGuideTest : public ::testing::Test {
protected:
    // A guide with `hands` hands; each hand carries a sprite, a finger with
    // a sprite, a touch point and a depth object driven by a position tween.
    TutorialHandGuide* MakeGuide(int hands) {
        GameObject* go = GameObject::Create("HandGuide");
        auto* guide = go->AddComponent<TutorialHandGuide>();
        guide->targetPosition = {4.0f, 2.0f};
        for (int i = 0; i < hands; ++i) {
            MyFinger f;
            GameObject* hand = Child("Hand" + std::to_string(i), go);
            GameObject* pivot = Child("Pivot", hand);
            pivot->transform()->SetRotation(glm::quat(glm::vec3(0.0f, 0.0f, 0.7f)));
            GameObject* finger = Child("Finger", pivot);
            finger->AddComponent<SpriteRenderer>();
            GameObject* point = Child("Point", hand);
            point->AddComponent<SpriteRenderer>();
            GameObject* depth = Child("Depth", hand);
            auto* tween = depth->AddComponent<TweenPosition>();
            tween->from = {0.3f, -0.3f, 0.0f};
            tween->SetEnabled(false);
            depth->transform()->SetLocalPosition(tween->from);
            f.hand = hand;
            f.finger = finger;
            f.fingerPoint = point;
            f.depthTween = tween;
            guide->fingers.push_back(f);
        }
        return guide;
    }
    static GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static float HandScale(const TutorialHandGuide* g, int i = 0) {
        return g->fingers[static_cast<std::size_t>(i)].hand->transform()->localScale().x;
    }
    static glm::vec3 HandAt(const TutorialHandGuide* g, int i = 0) {
        return g->fingers[static_cast<std::size_t>(i)].hand->transform()->localPosition();
    }

    test::TestEngine t;
};

TEST_F(TutorialHandGuideTest, OnePassPressesGlidesAndStartsOverEveryTwoPointOneSeconds) {
    TutorialHandGuide* g = MakeGuide(1);
    t.Frame();
    EXPECT_NEAR(HandScale(g), 0.0f, kEps);
    EXPECT_NEAR(glm::eulerAngles(g->fingers[0].finger->transform()->parent()->rotation()).z, 0.0f, kEps);
    t.Seconds(0.95);
    EXPECT_NEAR(HandScale(g), 0.0f, kEps);  // hidden for the first second
    t.Seconds(0.6);                         // 1.55 s: grown, the press begins
    EXPECT_NEAR(HandScale(g), 1.0f, kEps);
    t.Seconds(0.3);  // 1.85 s: pressed, the touch point growing
    EXPECT_NEAR(g->fingers[0].finger->transform()->localScale().x, 0.85f, kEps);
    EXPECT_GT(g->fingers[0].fingerPoint->transform()->localScale().x, 0.1f);
    t.Seconds(1.0);  // 2.85 s: the glide (from 1.9 s) nearly done
    EXPECT_GT(HandAt(g).x, 3.0f);
    EXPECT_TRUE(g->fingers[0].depthTween->enabled());
    t.Seconds(0.3);  // 3.15 s: the pass ended at 3.1 s; back at the start at once
    EXPECT_NEAR(HandAt(g).x, 0.0f, kEps);
    EXPECT_NEAR(g->fingers[0].fingerPoint->transform()->localScale().x, 0.0f, kEps);
    EXPECT_NEAR(HandScale(g), 1.0f, kEps);
    const glm::vec3 depth = g->fingers[0].depthTween->transform()->localPosition();
    EXPECT_NEAR(depth.x, 0.3f, kEps);  // the depth object back at its start
    t.Seconds(2.1);  // the next pass glides the same way
    EXPECT_NEAR(HandAt(g).x, 0.0f, 0.05f);
    t.Seconds(1.5);
    EXPECT_GT(HandAt(g).x, 1.0f);
}

TEST_F(TutorialHandGuideTest, SeveralHandsSetOffApartAndAGuideWithoutHandsStillLoops) {
    TutorialHandGuide* g = MakeGuide(3);
    t.Seconds(1.0 + 0.9 + 0.1);  // 2.0 s: the first hand set off at 1.9 s
    EXPECT_GT(HandAt(g, 0).x, 0.0f);
    EXPECT_NEAR(HandAt(g, 1).x, 0.0f, kEps);
    t.Seconds(0.2);  // 2.2 s: the second at 2.1 s
    EXPECT_GT(HandAt(g, 1).x, 0.0f);
    EXPECT_NEAR(HandAt(g, 2).x, 0.0f, kEps);
    t.Seconds(0.2);
    EXPECT_GT(HandAt(g, 2).x, 0.0f);

    TutorialHandGuide* empty = MakeGuide(0);
    t.Seconds(20.0);
    EXPECT_TRUE(empty->gameObject() != nullptr && !empty->hiding());
}

TEST_F(TutorialHandGuideTest, HideGuideFadesAndRemovesTheGuideInAnyState) {
    for (double at : {0.2, 1.2, 2.5}) {  // hidden, growing, gliding
        TutorialHandGuide* g = MakeGuide(1);
        Ref<GameObject> go(g->gameObject());
        t.Seconds(at);
        g->HideGuide();
        g->HideGuide();  // a second call changes nothing
        EXPECT_EQ(g->sprites.size(), 2u) << at;
        t.Seconds(0.2);
        EXPECT_TRUE(go) << at;
        t.Seconds(0.15);
        EXPECT_FALSE(go) << at;
    }
}

TEST_F(TutorialHandGuideTest, AGuideThatSteppedAsideComesBackOnlyWhenAskedAndNotWhileHeldAgain) {
    TutorialHandGuide* g = MakeGuide(1);
    t.Seconds(2.5);
    g->PauseGuide();
    t.Seconds(0.6);  // faded, and the glide it was in has ended
    SpriteRenderer* art = g->fingers[0].finger->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(art->color().a, 0.0f, kEps);
    const glm::vec3 still = HandAt(g);
    t.Seconds(3.0);
    EXPECT_NEAR(HandAt(g).x, still.x, kEps);  // no gesture while aside
    // Asked back, then held again before it came: it stays aside.
    g->ShowAgain();
    t.Seconds(0.5);
    g->PauseGuide();
    t.Seconds(2.0);
    EXPECT_TRUE(g->paused());
    // Asked back for good: a second later it is shown and guiding again.
    g->ShowAgain();
    t.Seconds(1.05);
    EXPECT_FALSE(g->paused());
    EXPECT_NEAR(art->color().a, 1.0f, kEps);
    t.Seconds(0.6);
    EXPECT_NEAR(HandScale(g), 1.0f, kEps);
    t.Seconds(1.2);
    EXPECT_GT(HandAt(g).x, 0.5f);
    // Hidden while aside: it goes as usual.
    Ref<GameObject> go(g->gameObject());
    g->PauseGuide();
    g->HideGuide();
    t.Seconds(0.35);
    EXPECT_FALSE(go);
}

}  // namespace
}  // namespace dm
