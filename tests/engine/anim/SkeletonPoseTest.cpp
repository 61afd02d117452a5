// Posing: bone transforms from keyed clips (linear and stepped, down a chain
// of bones), later tracks over earlier ones, crossfades between clips, and
// slot attachment and colour keys, all on the engine's fixed clock.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace dm {
namespace {

// A chain root -> a -> b -> c. In "bend", a turns linearly from 0 to 90
// degrees, b steps up by one unit at 0.5 s, and c holds 0 (stepped) until
// 0.5 s, then turns linearly from -90 back to 0.
constexpr const char* kChain = R"({
  "name": "chain",
  "defaultMix": 0.4,
  "bones": [
    {"name": "root"},
    {"name": "a", "parent": "root", "x": 1},
    {"name": "b", "parent": "a", "x": 1, "rotation": 90},
    {"name": "c", "parent": "b", "x": 0.5}
  ],
  "slots": [{"name": "eye", "bone": "c", "attachment": "open", "color": [1, 1, 1, 1]}],
  "skins": [{"name": "default", "attachments": {"eye": {"open": {"width": 1, "height": 1},
                                                        "shut": {"width": 1, "height": 1}}}}],
  "clips": [
    {"name": "bend", "duration": 1.0,
     "bones": {"a": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
               "b": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 0, "y": 1}]},
               "c": {"rotate": [{"time": 0.5, "angle": -90}, {"time": 0, "angle": 0, "curve": "stepped"},
                                {"time": 1, "angle": 0}]}}},
    {"name": "low", "duration": 1.0,
     "bones": {"a": {"rotate": [{"time": 0, "angle": 0}]}, "b": {"translate": [{"time": 0, "x": 0, "y": 1}]}}},
    {"name": "high", "duration": 1.0, "bones": {"a": {"rotate": [{"time": 0, "angle": 90}]}}},
    {"name": "lean", "duration": 1.0, "bones": {"a": {"rotate": [{"time": 0, "angle": 30}]}}},
    {"name": "ease", "duration": 1.0,
     "bones": {"a": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "eased"}, {"time": 1, "x": 3, "y": 2}]}}},
    {"name": "blink", "duration": 1.0,
     "slots": {"eye": {"attachment": [{"time": 0.5, "name": "shut"}, {"time": 0.75, "name": null}],
                       "color": [{"time": 0, "color": [1, 0, 0, 1], "curve": "stepped"}, {"time": 0.5, "color": [0, 0, 1]},
                                 {"time": 1, "color": [0, 0, 1, 0]}]}}}
  ],
  "mixes": [{"from": "bend", "to": "low", "duration": 0}]
})";

struct Rig {
    Rig() : t(Options()) {
        data = SkeletonData::FromJson(nlohmann::json::parse(kChain), "chain");
        skel = GameObject::Create("Chain")->AddComponent<SkeletonAnimation>();
        skel->SetSkeletonData(data);
        t.Frame();  // started: from here on each frame moves it 1/60 s
    }
    static test::TestEngineOptions Options() {
        RegisterAnimationTypes();
        return {};
    }
    BoneTransform Bone(const char* name) { return skel->BoneWorld(data->FindBone(name)); }

    test::TestEngine t;
    std::shared_ptr<SkeletonData> data;
    SkeletonAnimation* skel = nullptr;
};

// Origin and rotation (degrees) of a bone's world transform.
struct Expect {
    float x, y, degrees;
};

void ExpectBone(const BoneTransform& w, Expect e, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(w.tx, e.x, 1e-4f);
    EXPECT_NEAR(w.ty, e.y, 1e-4f);
    const float r = glm::radians(e.degrees);
    EXPECT_NEAR(w.a, std::cos(r), 1e-4f);
    EXPECT_NEAR(w.c, std::sin(r), 1e-4f);
}

TEST(AnimPose, ChainOfBonesFollowsLinearAndSteppedKeys) {
    Rig r;
    // Setup pose: a at (1, 0); b one unit further, turned 90; c half a unit up from b.
    ExpectBone(r.Bone("c"), {2.0f, 0.5f, 90.0f}, "setup");
    r.skel->SetAnimation(0, "bend", true);
    // Hand-computed: at 0.25 s a has turned 22.5 degrees, b has not stepped
    // and c still holds 0; at 0.75 s a is at 67.5, b sits one unit higher in
    // a's space and c is halfway from -90 to 0. A loop later, the same.
    struct Case {
        int frames;
        Expect a, b, c;
    } cases[] = {
        {15, {1.0f, 0.0f, 22.5f}, {1.923880f, 0.382683f, 112.5f}, {1.732538f, 0.844623f, 112.5f}},
        {30, {1.0f, 0.0f, 67.5f}, {0.458804f, 1.306563f, 157.5f}, {-0.003136f, 1.497905f, 112.5f}},
        {30, {1.0f, 0.0f, 22.5f}, {1.923880f, 0.382683f, 112.5f}, {1.732538f, 0.844623f, 112.5f}},
    };
    for (const Case& c : cases) {
        r.t.Frames(c.frames);
        const std::string at = "time " + std::to_string(r.skel->GetCurrent(0)->trackTime());
        ExpectBone(r.Bone("a"), c.a, at + " a");
        ExpectBone(r.Bone("b"), c.b, at + " b");
        ExpectBone(r.Bone("c"), c.c, at + " c");
    }
}

TEST(AnimPose, EasedKeysStartAndEndSlowly) {
    Rig r;
    r.skel->SetAnimation(0, "ease", false);
    r.t.Frames(15);  // a quarter of the way: smoothstep gives 0.15625
    BoneTransform a = r.Bone("a");
    EXPECT_NEAR(a.a, 1.0f + 2.0f * 0.15625f, 1e-4f);
    EXPECT_NEAR(a.d, 1.0f + 1.0f * 0.15625f, 1e-4f);
    r.t.Frames(15);  // halfway
    EXPECT_NEAR(r.Bone("a").a, 2.0f, 1e-4f);
    r.t.Frames(60);  // held at its end
    EXPECT_NEAR(r.Bone("a").a, 3.0f, 1e-4f);
    EXPECT_NEAR(r.Bone("a").d, 2.0f, 1e-4f);
}

TEST(AnimPose, LaterTracksGoOverEarlierOnesForTheBonesTheyKey) {
    Rig r;
    r.skel->SetAnimation(0, "low", true);  // a at 0, b raised
    r.skel->SetAnimation(1, "lean", true);  // a at 30
    r.t.Frame();
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 30.0f}, "a from track 1");
    // b keeps track 0's raise, in a's turned space.
    const float s = std::sin(glm::radians(30.0f)), co = std::cos(glm::radians(30.0f));
    ExpectBone(r.Bone("b"), {1.0f + co - s, s + co, 120.0f}, "b from track 0");
    r.skel->ClearTrack(1);
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 0.0f}, "a after track 1 is cleared");
}

TEST(AnimPose, ANewClipCrossfadesFromTheOldOneOverTheMixTime) {
    Rig r;
    r.skel->SetAnimation(0, "low", true);
    r.t.Frames(10);
    std::vector<std::string> ended;
    r.skel->onEnd.Add([&](TrackEntry* e) { ended.push_back(e->animation()); });
    auto high = r.skel->SetAnimation(0, "high", true);
    EXPECT_EQ(ended, std::vector<std::string>{"low"});  // the old entry ends at once, as ever
    EXPECT_FLOAT_EQ(high->mixDuration, 0.4f);
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 0.0f}, "at the switch");
    r.t.Frames(12);  // halfway through the 0.4 s mix
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 45.0f}, "halfway");
    // b is keyed only by the old clip: it goes back to its setup place, so
    // it sits at (1, 0.5) in a's space.
    const float h = std::sqrt(0.5f);
    ExpectBone(r.Bone("b"), {1.0f + h - 0.5f * h, h + 0.5f * h, 135.0f}, "b halfway home");
    r.t.Frames(12);
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 90.0f}, "mixed");
    ExpectBone(r.Bone("b"), {1.0f, 1.0f, 180.0f}, "b home");

    // A switch in the middle of a mix goes on from where the pose is, without a jump.
    r.skel->SetAnimation(0, "low", true);
    r.t.Frames(6);
    const BoneTransform before = r.Bone("a");
    r.skel->SetAnimation(0, "lean", true);
    const BoneTransform after = r.Bone("a");
    EXPECT_NEAR(after.a, before.a, 1e-5f);
    EXPECT_NEAR(after.c, before.c, 1e-5f);
    r.t.Frames(30);
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 30.0f}, "settled on the last clip");

    // A pair mixed over 0 s switches at once.
    r.skel->SetAnimation(0, "bend", false);
    r.t.Frames(30);
    r.skel->SetAnimation(0, "low", false);
    ExpectBone(r.Bone("a"), {1.0f, 0.0f, 0.0f}, "no mix");
}

TEST(AnimPose, SlotKeysChangeAttachmentAndColour) {
    Rig r;
    r.skel->SetAnimation(0, "blink", false);
    struct Case {
        int frames;
        const char* attachment;
        Color color;
    } cases[] = {
        {15, "open", {1, 0, 0, 1}},  // before the first attachment key: the setup one; the colour stepped
        {21, "shut", {0, 0, 1, 0.8f}},   // 0.6 s
        {15, "", {0, 0, 1, 0.3f}},       // 0.85 s: nothing shown, and fading out
    };
    for (const Case& c : cases) {
        r.t.Frames(c.frames);
        SCOPED_TRACE(c.attachment);
        EXPECT_EQ(r.skel->SlotAttachment(0), c.attachment);
        const Color got = r.skel->SlotColor(0);
        EXPECT_NEAR(got.r, c.color.r, 1e-4f);
        EXPECT_NEAR(got.b, c.color.b, 1e-4f);
        EXPECT_NEAR(got.a, c.color.a, 1e-3f);
    }
    r.skel->ClearTracks();
    EXPECT_EQ(r.skel->SlotAttachment(0), "open");
    EXPECT_EQ(r.skel->SlotColor(0), Color::white());
}

}  // namespace
}  // namespace dm
