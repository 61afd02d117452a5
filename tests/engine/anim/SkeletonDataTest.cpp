// Skeleton data files: what they hold, what bad data costs, and how a
// template's skeleton field reaches a playing skeleton.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dm {
namespace {

// Loads skeleton assets through Resources, or parses them with SkeletonData::FromJson, then
// compares the result and the captured log with what the files should give. The early tests read
// small fixture files, some deliberately damaged, from the content directory set here; two others
// use a default TestEngine and check the game's own rigs. The last one follows a template through
// Instantiate to a SkeletonAnimation and then to a copy of it. Each test registers the animation
// types and starts its engine and log capture before it loads anything, so whatever the loader
// reports is counted.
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
    // Clip names are case-sensitive: "attack" is found, "Attack" gives null.
    EXPECT_FALSE(data->FindClip("Attack"));

    EXPECT_EQ(data->skins(), (std::vector<std::string>{"default", "red"}));
    EXPECT_EQ(data->defaultSkin(), "default");
    EXPECT_FLOAT_EQ(data->defaultMix(), 0.2f);
    EXPECT_FLOAT_EQ(data->GetMix("attack", "idle"), 0.1f);
    // The file's 0.1 holds only from attack to idle. The reverse pair has no entry of its own, so
    // it gets the default mix of 0.2.
    EXPECT_FLOAT_EQ(data->GetMix("idle", "attack"), 0.2f);  // pairs are one-way

    // Cached like every asset; an untyped load finds it too.
    EXPECT_EQ(Resources::Load<SkeletonData>("Animations/dino"), data);
    // These compare pointers, so they hold only if both loads return the very same object, not an
    // equal copy.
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
    // The file's "defaultMix" is rejected, as the messages below show, and the value stays at 0.
    EXPECT_FLOAT_EQ(data->defaultMix(), 0.0f);
    EXPECT_EQ(data->skins(), (std::vector<std::string>{"default"}));
    ASSERT_EQ(data->clips().size(), 1u);
    const AnimationClip* ok = data->FindClip("ok");
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->duration, 0.5f);  // the first of two with one name
    ASSERT_EQ(ok->events.size(), 1u);
    EXPECT_EQ(ok->events[0].name, "fine");
    // The only mix entry reported names a "from" but no "to", so it is dropped and the pair gets
    // the default mix of 0.
    EXPECT_FLOAT_EQ(data->GetMix("ok", "ok"), 0.0f);

    // Fragments that quote JSON must have their keys in alphabetical order, because nlohmann::json
    // sorts object keys: "duration" comes before "from" whatever the file's order.
    for (const char* text : {"\"defaultMix\"", "skin 7", "skin 'default' listed twice", "clip 1 skipped",
                             "clip 'negative' skipped", "clip 'ok' listed twice", "\"past\"", "{\"time\":0.1}",
                             "mix {\"duration\":0.1,\"from\":\"ok\"} skipped"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
    }
    // Covers every captured message, including those not listed above, so a message that doesn't
    // name its file fails the test.
    for (const LogEntry& e : log.Entries()) EXPECT_NE(e.message.find("broken.skeleton.json"), std::string::npos) << e.message;
}

TEST(AnimSkeletonData, BadRigItemsAreLoggedAndSkipped) {
    RegisterAnimationTypes();
    test::TestEngine t(FixtureContent());
    LogCapture log;
    auto data = Resources::Load<SkeletonData>("Animations/badrig");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->atlasPath().empty());
    // Bones whose parent is unknown or listed later are dropped, and so is
    // what hangs on them; the rest keep their order, parents first.
    ASSERT_EQ(data->bones().size(), 3u);
    EXPECT_EQ(data->bones()[2].name, "tip");
    // A bone's parent is an index into bones(), the same number FindBone returns. A name that
    // isn't there gives -1.
    EXPECT_EQ(data->bones()[2].parent, data->FindBone("arm"));
    EXPECT_EQ(data->FindBone("orphan"), -1);
    ASSERT_EQ(data->slots().size(), 2u);
    // A bad colour costs only the colour: the slot stays and is drawn white.
    EXPECT_EQ(data->slots()[1].color, Color::white());
    EXPECT_EQ(data->skins(), (std::vector<std::string>{"default", "plain"}));
    ASSERT_EQ(data->attachments().size(), 1u);
    EXPECT_EQ(data->attachments()[0].name, "fine");
    // Only good keys are kept, in time order.
    const AnimationClip* wave = data->FindClip("wave");
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->boneTimelines.size(), 1u);
    EXPECT_EQ(wave->boneTimelines[0].times, (std::vector<float>{0.25f}));
    ASSERT_EQ(wave->attachmentTimelines.size(), 1u);
    EXPECT_EQ(wave->attachmentTimelines[0].times, (std::vector<float>{0.75f}));
    // A timeline whose keys were all rejected is left out, rather than kept empty.
    EXPECT_TRUE(wave->colorTimelines.empty());
    // A slot without a usable attachment in any skin shows nothing; the plain
    // skin falls back on the default one.
    const int body = data->FindSlot("body");
    EXPECT_EQ(data->AttachmentFor(data->SkinIndex("plain"), body, data->slots()[0].attachment), -1);
    // A key holds the same kind of attachment id as a slot's own attachment field, not an index
    // into attachments(). AttachmentFor turns skin, slot and id into that index: here 0, which is
    // "fine", and -1 where nothing usable exists.
    const int fine = wave->attachmentTimelines[0].keys[0];
    EXPECT_EQ(data->AttachmentFor(data->SkinIndex("plain"), body, fine), 0);

    for (const char* text : {"\"atlas\" must be a resource path", "bone 'arm' listed twice", "bone 'orphan' skipped",
                             "bone 'hand' skipped", "bone 'later' skipped", "slot 'ghost' skipped",
                             "slot 'body' listed twice", "slot 'tint': \"color\"", "attachment 'torso'",
                             "attachments of 'ghost' skipped", "key {\"angle\":10,\"time\":2}",
                             "\"curve\":\"bouncy\"", "unknown timeline \"wiggle\"", "timelines of 'orphan'",
                             "key {\"name\":3,\"time\":0.5}", "slot 'body' color: key"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
    }
}

TEST(AnimSkeletonData, UnreadableFilesGiveNothing) {
    RegisterAnimationTypes();
    test::TestEngine t(FixtureContent());
    LogCapture log;
    EXPECT_FALSE(Resources::Load<SkeletonData>("Animations/garbled"));
    // The number after the file name is the line where parsing failed.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbled.skeleton.json:4"));
    // Emptied so that the check below can only match messages logged from here on.
    log.Clear();
    EXPECT_FALSE(Resources::Load<SkeletonData>("Animations/missing"));
    // An array is valid JSON but not an object, so it is refused. The second argument is the label
    // that opens the message.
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

// The game's rigs carry the clips, events and skins its code asks for by
// name, and every attachment finds its sprite in the rig's atlas.
TEST(AnimSkeletonData, TheGamesRigsLoadCleanlyWithTheNamesTheGameUses) {
    RegisterAnimationTypes();
    test::TestEngine t;
    LogCapture log;
    using Names = std::vector<std::string>;
    const Names colours = {"default", "blue", "orange", "purple", "pink"};
    const Names car = {"1_idle", "3_attack_1", "4_attack_2", "5_beiji", "6_qianjin", "7_tanchu", "8_die",
                       "9_stand", "10_zhendong"};
    // The clips are a minimum, so a rig may carry more. The skins must match exactly, in the same
    // order.
    struct Rig {
        std::string path;
        Names clips;
        Names skins;
    };
    std::vector<Rig> rigs = {
        {"driver_dinosaur", {"1_chuchang", "2_kaiche", "3_idle", "3_idle2", "3_idle3", "4_houqing", "5_kaixin",
                             "6_beiji", "7_shengli", "8_jiangluosan", "9_xuanyun"}, colours},
        {"result_dinosaur", {"huanhu", "kaixin", "shangxin2", "weiqu"}, colours},
        {"title_dinosaur", {"10_shouyedonghua", "11_idle", "12_kaixin2", "13_houjiao2"}, colours},
        {"map_dinosaur", {"idle", "idle2", "kaixin"}, colours},
        {"rate_dinosaur", {"chuxian", "xipaizi", "xipaizizayan", "yaotouhuangnao", "yaotouhuangnaozayan"}, colours},
        {"cheer_dinosaur", {"kaixin", "idle"}, colours},
        {"laser", {"1_chixu", "2_xiaoshi"}, {"default"}},
        {"fist", {"idle"}, {"default"}},
        {"parachute", {"chengkai", "chixu"}, {"default"}},
        {"claw", {"1_idle", "2_idle"}, {"default"}},
        {"gift_box", {"chuxian", "idle", "dianji", "dakai"}, {"default"}},
    };
    for (int n = 1; n <= 20; ++n) rigs.push_back({"machinecar_" + std::to_string(n), car, {"default"}});
    for (const char* body : {"buggy", "jeep", "truck", "tank", "racer"})
        rigs.push_back({std::string("machinecar_gear_") + body, {"run"}, {"default"}});

    for (const Rig& r : rigs) {
        SCOPED_TRACE(r.path);
        auto data = Resources::Load<SkeletonData>("Animations/" + r.path);
        // ASSERT leaves the whole test and not just this round of the loop, so the rigs after a
        // failed load go unchecked.
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->bones().empty());
        for (const std::string& clip : r.clips) EXPECT_TRUE(data->FindClip(clip)) << clip;
        EXPECT_EQ(data->skins(), r.skins);
        for (const ResolvedAttachment& a : data->Resolved()) EXPECT_FALSE(a.sprite->isPlaceholder()) << a.sprite->spriteName();
        // rfind with position 0 can only match at the start, so it tests for a prefix.
        // "machinecar_7" gets through; "machinecar_gear_jeep" must stay out, as gear rigs are only
        // expected to have "run" and count() dereferences the clip it looks up.
        if (r.path.rfind("machinecar_", 0) == 0 && r.path.find("gear") == std::string::npos) {
            // As many shells as the car templates' normalShots (3) and strongShots (2).
            auto count = [&](const char* clip, const char* event) {
                const auto& events = data->FindClip(clip)->events;
                return std::count_if(events.begin(), events.end(), [&](const AnimationEvent& e) { return e.name == event; });
            };
            EXPECT_EQ(count("3_attack_1", "attack_1"), 3);
            EXPECT_EQ(count("4_attack_2", "attack_2"), 2);
        }
    }
    // Checked after the loop, so messages logged while resolving attachments count as well as
    // those from loading.
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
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
    // The clip is already playing on track 0 straight after Instantiate, before any frame has run.
    auto idle = skel->GetCurrent(0);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->animation(), "idle");
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(skel->DebugLabel(), "dino: idle");

    // Half speed: 60 frames are half a second of the clip.
    t.Frames(60);
    // The time is a sum of sixty float steps, so a small tolerance allows for rounding.
    EXPECT_NEAR(idle->trackTime(), 0.5f, 1e-5f);

    // A copy of the live object shares the data and starts its own clip.
    GameObject* copy = Instantiate(go);
    auto* skel2 = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skel2);
    EXPECT_EQ(skel2->skeletonData(), skel->skeletonData());
    ASSERT_TRUE(skel2->GetCurrent(0));
    // The two skeletons have separate track entries: the original stands at 0.5 while the copy
    // begins at 0, so playing one doesn't move the other.
    EXPECT_NE(skel2->GetCurrent(0), idle);
    EXPECT_FLOAT_EQ(skel2->GetCurrent(0)->trackTime(), 0.0f);
}

}  // namespace
}  // namespace dm
