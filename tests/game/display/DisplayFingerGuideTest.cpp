// The finger hint: hidden for its delay, grows in over 0.5 s, then plays its
// child tweens forward once; HideGuide fades it out and removes it 0.3 s later.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/display/FingerGuide.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// A guide with a sprite of its own, a scale child and one pulse child whose
// editor tweens wait (disabled) to be played.
struct Guide {
    Ref<GameObject> root, scaleChild, pulse, hidden;
    FingerGuide* guide = nullptr;
    TweenScale* childScale = nullptr;
    TweenScale* pulseScale = nullptr;
    TweenAlpha* pulseAlpha = nullptr;

    explicit Guide(float showDelay) {
        root = GameObject::Create("Finger");
        root->AddComponent<SpriteRenderer>();
        scaleChild = MakeChild("Hand");
        childScale = scaleChild->AddComponent<TweenScale>();
        childScale->to = glm::vec3(1.2f);
        childScale->SetEnabled(false);
        pulse = MakeChild("Ring");
        pulseScale = pulse->AddComponent<TweenScale>();
        pulseScale->SetEnabled(false);
        pulseAlpha = pulse->AddComponent<TweenAlpha>();
        pulseAlpha->from = 1.0f;
        pulseAlpha->to = 0.5f;
        pulseAlpha->SetEnabled(false);
        hidden = MakeChild("Spare");
        hidden->SetActive(false);
        guide = root->AddComponent<FingerGuide>();
        guide->showDelay = showDelay;
        guide->scaleChild = scaleChild.Get();
        guide->pulseChild1 = pulse.Get();  // 2 and 3 left unset: skipped
    }
    GameObject* MakeChild(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        go->AddComponent<SpriteRenderer>();
        return go;
    }
    float scale() const { return root->transform()->localScale().x; }
};

TEST(DisplayFingerGuide, StaysHiddenThenGrowsThenPlaysTheChildTweensOnce) {
    test::TestEngine t;
    Guide g(1.0f);
    t.Frame();
    EXPECT_EQ(g.scale(), 0.0f);
    t.Seconds(0.9);
    EXPECT_EQ(g.scale(), 0.0f);
    t.Seconds(0.35);  // about 0.25 s into the growth
    EXPECT_GT(g.scale(), 0.0f);
    EXPECT_LT(g.scale(), 1.0f);
    EXPECT_FALSE(g.childScale->enabled());
    t.Seconds(0.3);  // past 0.5 s of growth: the routine has played the children
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
    EXPECT_TRUE(g.childScale->enabled() || g.childScale->tweenFactor() > 0.0f);
    EXPECT_TRUE(g.pulseAlpha->enabled() || g.pulseAlpha->tweenFactor() > 0.0f);
    t.Seconds(2.0);
    EXPECT_NEAR(g.scaleChild->transform()->localScale().x, 1.2f, 1e-4f);
}

TEST(DisplayFingerGuide, HideWhileHiddenRemovesItWithoutEverShowing) {
    test::TestEngine t;
    Guide g(0.2f);
    t.Frame();
    g.guide->HideGuide();
    t.Seconds(0.25);
    ASSERT_TRUE(g.root);
    EXPECT_EQ(g.scale(), 0.0f);  // the pending show was dropped
    t.Seconds(0.1);
    EXPECT_FALSE(g.root);
}

TEST(DisplayFingerGuide, HideFadesActiveSpritesAndTheFirstCallSetsTheEnd) {
    test::TestEngine t;
    Guide g(0.0f);
    t.Seconds(0.2);  // growing
    g.guide->HideGuide();
    // Its own sprite first, then the active descendants; the inactive one is left out.
    ASSERT_EQ(g.guide->fadeRenderers.size(), 3u);
    EXPECT_EQ(g.guide->fadeRenderers[0]->gameObject(), g.root.Get());
    EXPECT_EQ(g.hidden->GetComponent<TweenAlpha>(), nullptr);
    t.Seconds(0.15);
    g.guide->HideGuide();  // restarts the fades from where they stand
    EXPECT_GT(g.scale(), 0.0f);  // the growth goes on meanwhile
    const float alpha = g.root->GetComponent<TweenAlpha>()->from;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    t.Seconds(0.16);  // 0.31 s after the first call
    EXPECT_FALSE(g.root);
    EXPECT_FALSE(g.hidden);
}

}  // namespace
}  // namespace dm
