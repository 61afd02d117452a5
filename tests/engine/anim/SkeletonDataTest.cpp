// Skeleton data files: what they hold, what bad data costs, and how a
// template's skeleton field reaches a playing skeleton.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

test::TestEngineOptions FixtureContent() {
    test::TestEngineOptions o;
    o.contentDir = test::FixturePath("anim/content");
    return o;
}

TEST(AnimSkeletonData, LoadsClipsEventsSkinsAndMixesByPath) {
    RegisterAnimationTypes();
    test::TestEngine t(FixtureContent());
    LogCapture log;
    auto data = Resources::Load<SkeletonData>("Animations/dino");
    ASSERT_TRUE(data);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(data->skeletonName(), "dino");
    ASSERT_EQ(data->clips().size(), 4u);

    const AnimationClip* attack = data->FindClip("attack");
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->duration, 1.0f);
    // Events come in time order whatever the file's order.
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].name, "attack_1");
    EXPECT_FLOAT_EQ(attack->events[0].time, 0.4f);
    EXPECT_EQ(attack->events[1].name, "late");
    EXPECT_FALSE(data->FindClip("Attack"));

    EXPECT_EQ(data->skins(), (std::vector<std::string>{"default", "red"}));
    EXPECT_EQ(data->defaultSkin(), "default");
    EXPECT_FLOAT_EQ(data->defaultMix(), 0.2f);
    EXPECT_FLOAT_EQ(data->GetMix("attack", "idle"), 0.1f);
    EXPECT_FLOAT_EQ(data->GetMix("idle", "attack"), 0.2f);  // pairs are one-way

    // Cached like every asset; an untyped load finds it too.
    EXPECT_EQ(Resources::Load<SkeletonData>("Animations/dino"), data);
    EXPECT_EQ(Resources::Load("Animations/dino"), data);
}

TEST(AnimSkeletonData, BadItemsAreLoggedAndSkipped) {
    RegisterAnimationTypes();
    test::TestEngine t(FixtureContent());
    LogCapture log;
    auto data = Resources::Load<SkeletonData>("Animations/broken");
    ASSERT_TRUE(data);
    // Without a "name" the skeleton takes its file's.
    EXPECT_EQ(data->skeletonName(), "broken");
    EXPECT_FLOAT_EQ(data->defaultMix(), 0.0f);
    EXPECT_EQ(data->skins(), (std::vector<std::string>{"default"}));
    ASSERT_EQ(data->clips().size(), 1u);
    const AnimationClip* ok = data->FindClip("ok");
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->duration, 0.5f);  // the first of two with one name
    ASSERT_EQ(ok->events.size(), 1u);
    EXPECT_EQ(ok->events[0].name, "fine");
    EXPECT_FLOAT_EQ(data->GetMix("ok", "ok"), 0.0f);

    for (const char* text : {"\"defaultMix\"", "skin 7", "skin 'default' listed twice", "clip 1 skipped",
                             "clip 'negative' skipped", "clip 'ok' listed twice", "\"past\"", "{\"time\":0.1}",
                             "mix {\"duration\":0.1,\"from\":\"ok\"} skipped"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
    }
    for (const LogEntry& e : log.Entries()) EXPECT_NE(e.message.find("broken.skeleton.json"), std::string::npos) << e.message;
}

TEST(AnimSkeletonData, UnreadableFilesGiveNothing) {
    RegisterAnimationTypes();
    test::TestEngine t(FixtureContent());
    LogCapture log;
    EXPECT_FALSE(Resources::Load<SkeletonData>("Animations/garbled"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbled.skeleton.json:4"));
    log.Clear();
    EXPECT_FALSE(Resources::Load<SkeletonData>("Animations/missing"));
    EXPECT_FALSE(SkeletonData::FromJson(nlohmann::json::array(), "inline"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inline: skeleton data must be a JSON object"));
}

TEST(AnimSkeletonData, TheGamesSampleLoadsCleanly) {
    RegisterAnimationTypes();
    test::TestEngine t;
    LogCapture log;
    auto data = Resources::Load<SkeletonData>("Animations/sample");
    ASSERT_TRUE(data);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(data->clips().empty());
}

TEST(AnimSkeletonData, TemplateFieldsReachThePlayingSkeleton) {
    RegisterAnimationTypes();
    test::TestEngine t(FixtureContent());
    LogCapture log;
    auto tmpl = Resources::Load<Template>("Prefabs/Dino");
    ASSERT_TRUE(tmpl);
    GameObject* go = Instantiate(tmpl);
    ASSERT_TRUE(go);
    auto* skel = go->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skel);
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_TRUE(skel->skeletonData());
    EXPECT_EQ(skel->skeletonData(), Resources::Load<SkeletonData>("Animations/dino"));
    EXPECT_EQ(skel->skin(), "red");
    EXPECT_EQ(skel->color(), Color(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_EQ(skel->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(skel->timeScale(), 0.5f);
    auto idle = skel->GetCurrent(0);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->animation(), "idle");
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(skel->DebugLabel(), "dino: idle");

    // Half speed: 60 frames are half a second of the clip.
    t.Frames(60);
    EXPECT_NEAR(idle->trackTime(), 0.5f, 1e-5f);

    // A copy of the live object shares the data and starts its own clip.
    GameObject* copy = Instantiate(go);
    auto* skel2 = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skel2);
    EXPECT_EQ(skel2->skeletonData(), skel->skeletonData());
    ASSERT_TRUE(skel2->GetCurrent(0));
    EXPECT_NE(skel2->GetCurrent(0), idle);
    EXPECT_FLOAT_EQ(skel2->GetCurrent(0)->trackTime(), 0.0f);
}

}  // namespace
}  // namespace dm
