// The flip-book: frames from the atlas by prefix in text order, per-frame
// durations, start delay, and the three ways a run can end.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/ui/UISprite.h"
#include "game/display/SpriteFrameAnimation.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dm {
namespace {

struct Book {
    UISprite* widget = nullptr;
    SpriteFrameAnimation* anim = nullptr;
    explicit Book(std::initializer_list<const char*> names) {
        auto atlas = Atlas::Create(nullptr);
        float x = 0;
        for (const char* n : names) atlas->Add(n, {x++, 0, 1, 1});
        GameObject* go = GameObject::Create("Book");
        widget = go->AddComponent<UISprite>();
        widget->SetAtlas(atlas);
        go->SetActive(false);  // settings first, then the start step
        anim = go->AddComponent<SpriteFrameAnimation>();
    }
    void Go() { widget->gameObject()->SetActive(true); }
    // The sprite shown after each of `frames` frames.
    std::vector<std::string> Run(test::TestEngine& t, int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            t.Frame();
            seen.push_back(widget->spriteName());
        }
        return seen;
    }
};

// At 60 frames a second a frame of 0.1 s changes in the 7th frame (more than 0.1 s).
TEST(DisplaySpriteFrameAnimation, LoopsThroughThePrefixedFramesInTextOrder) {
    test::TestEngine t;
    Book b({"x", "f2", "f1", "f10"});
    b.anim->spritePrefix = "f";
    b.Go();
    const auto seen = b.Run(t, 28);
    EXPECT_EQ(b.anim->frameNames, (std::vector<std::string>{"f1", "f10", "f2"}));
    EXPECT_EQ(seen[0], "f1");
    EXPECT_EQ(seen[5], "f1");
    EXPECT_EQ(seen[6], "f10");
    EXPECT_EQ(seen[13], "f2");
    EXPECT_EQ(seen[20], "f1");  // looped
    EXPECT_TRUE(b.anim->isPlaying);
}

TEST(DisplaySpriteFrameAnimation, EndingsLeaveWhatTheyShould) {
    test::TestEngine t;
    {
        Book b({"a", "b", "c"});
        b.anim->loop = false;
        b.Go();
        b.Run(t, 40);
        EXPECT_FALSE(b.anim->isPlaying);
        EXPECT_EQ(b.widget->spriteName(), "c");
        EXPECT_EQ(b.anim->frameIndex, 0);
    }
    {
        Book b({"a", "b", "c", "d", "e"});
        b.anim->finishFrame = StartFrame::FirstFrame;
        b.anim->startIndex = 3;
        b.Go();
        t.Frame();
        EXPECT_EQ(b.widget->spriteName(), "d");
        b.Run(t, 30);
        EXPECT_FALSE(b.anim->loop);
        EXPECT_FALSE(b.anim->isPlaying);
        EXPECT_EQ(b.widget->spriteName(), "a");
    }
    {
        Book b({"a", "b"});
        b.anim->finishFrame = StartFrame::Empty;
        b.Go();
        b.Run(t, 20);
        EXPECT_FALSE(b.anim->isPlaying);
        EXPECT_EQ(b.widget->alpha(), 0.0f);
        EXPECT_EQ(b.widget->spriteName(), "b");
    }
}

TEST(DisplaySpriteFrameAnimation, StartDelayHoldsTheFirstFrameAndHidesItOnlyWhenAsked) {
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden at start" : "shown at start");
        test::TestEngine t;
        Book b({"a", "b"});
        b.anim->startDelay = 0.5f;
        b.anim->hideAtStart = hide;
        b.Go();
        std::vector<float> alpha;
        std::vector<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            t.Frame();
            seen.push_back(b.widget->spriteName());
            alpha.push_back(b.widget->alpha());
        }
        const float during = hide ? 0.0f : 1.0f;
        EXPECT_EQ(alpha[0], during);
        EXPECT_EQ(alpha[27], during);  // 28 frames: still within the 0.5 s delay
        EXPECT_EQ(alpha[31], 1.0f);    // shown once the delay is over
        EXPECT_EQ(seen[28], "a");      // 0.5 s + 0.1 s not yet passed
        EXPECT_EQ(seen[37], "b");
        EXPECT_EQ(b.widget->alpha(), 1.0f);
    }
}

TEST(DisplaySpriteFrameAnimation, DegenerateListsNeverAdvanceOrReadOutside) {
    test::TestEngine t;
    {
        Book b({"only"});
        b.Go();
        b.Run(t, 20);
        EXPECT_EQ(b.widget->spriteName(), "only");
    }
    {
        Book b({"a", "b", "c"});
        b.anim->frameDurations = {0.1f};  // one entry: never advances
        b.Go();
        b.Run(t, 20);
        EXPECT_EQ(b.widget->spriteName(), "a");
    }
    {
        Book b({"a", "b", "c"});
        b.anim->frameDurations = {0.05f, 0.05f};  // shorter than the list: the rest use frameDuration
        b.anim->startIndex = 7;                   // outside the list: starts at 0
        b.Go();
        b.Run(t, 60);
        EXPECT_TRUE(b.anim->isPlaying);
    }
    {
        Book b({});
        b.anim->spritePrefix = "none";
        b.Go();
        b.Run(t, 5);
        EXPECT_TRUE(b.anim->frameNames.empty());
    }
}

TEST(DisplaySpriteFrameAnimation, TimeScaleZeroFreezesIt) {
    test::TestEngine t;
    Book b({"a", "b"});
    b.Go();
    Time::SetTimeScale(0.0f);
    b.Run(t, 30);
    EXPECT_EQ(b.widget->spriteName(), "a");
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace dm
