// The cheering dinosaur: on levels 1, 6 and 11 of an island it slides in,
// cheers with one of three happy sounds and its "kaixin" clip, slides out
// and hides 3.4 s after it starts; on every other level it stays as placed.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/CheerDinosaur.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dm {
namespace {

// Builds a dinosaur in code, lets the engine's clock run and reads what CheerDinosaur did from
// three places: the slide tween, track 0 of the skeleton and the audio events a RecordingSink has
// caught. Each test puts its sink in place and asks for the audio manager before it makes a
// dinosaur, and any level it needs is stored by then too. Checks are made just before and just
// after each expected moment, so a shift in the timing shows up at the step it belongs to.
const glm::vec3 kOffView{-12.0f, -3.0f, 0.0f};
const glm::vec3 kInView{-7.0f, -3.0f, 0.0f};

struct Dino {
    GameObject* go = nullptr;
    TweenPosition* slide = nullptr;
    SkeletonAnimation* skeleton = nullptr;
};

// The component's references are filled in after AddComponent but before any frame runs, so they
// are in place when it starts.
Dino MakeDino() {
    Dino d;
    d.go = GameObject::Create("Dino");
    d.go->transform()->SetLocalPosition(kOffView);
    d.slide = d.go->AddComponent<TweenPosition>();
    d.slide->from = kOffView;
    d.slide->to = kInView;
    d.slide->duration = 0.5f;
    // Off at first, so that a tween that has started can only have been switched on by the cheer.
    d.slide->SetEnabled(false);
    d.skeleton = d.go->AddComponent<SkeletonAnimation>();
    d.skeleton->SetSkeletonData(SkeletonData::FromJson(
        {{"name", "dino"},
         {"clips", {{{"name", "kaixin"}, {"duration", 1.0}}, {{"name", "idle"}, {"duration", 0.6}}}}},
        "dino.skeleton.json"));
    auto* cheer = d.go->AddComponent<CheerDinosaur>();
    cheer->_slideTween = d.slide;
    cheer->_skeleton = d.skeleton;
    return d;
}

// rfind with position 0 matches the prefix alone, so all numbered variants count and other sounds
// are left out.
std::vector<AudioEvent> HappySounds(const RecordingSink& sink) {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : sink.Events(AudioEventKind::Started))
        if (e.clip.rfind("player_happy", 0) == 0) out.push_back(e);
    return out;
}

TEST(CheerDinosaur, CheersOnlyOnTheFirstLevelOfEachRunOfFive) {
    struct Case {
        std::optional<int> stored;  // none: never stored
        bool cheers;
    };
    // Not simply "one more than a multiple of 5": 16 stays quiet, while a missing level, 0 and -3
    // cheer as level 1 does.
    const std::vector<Case> cases = {{std::nullopt, true}, {0, true},   {1, true},   {6, true},  {11, true},
                                     {2, false},           {5, false},  {7, false},  {10, false}, {12, false},
                                     {15, false},          {16, false}, {-3, true}};
    for (const Case& c : cases) {
        const std::string what = c.stored ? std::to_string(*c.stored) : "none";
        test::TestEngine t;
        auto* sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        ASSERT_NE(App::GetMgrAudio(), nullptr);
        if (c.stored) SaveData::BoxThemeLevel(*c.stored);
        Dino d = MakeDino();
        // Longer than the 3.4 s of the whole show, so a dinosaur that cheers is already hidden.
        t.Seconds(4.0);
        EXPECT_EQ(d.go->activeSelf(), !c.cheers) << what;
        EXPECT_EQ(HappySounds(*sink).size(), c.cheers ? 1u : 0u) << what;
        if (!c.cheers) {
            EXPECT_FALSE(d.slide->started()) << what;
            EXPECT_EQ(d.go->transform()->localPosition(), kOffView) << what;
            EXPECT_EQ(d.skeleton->GetCurrent(0), nullptr) << what;
        }
    }
}

TEST(CheerDinosaur, SlidesInCheersSlidesOutAndHidesOnTime) {
    test::TestEngine t;
    auto* sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
    ASSERT_NE(App::GetMgrAudio(), nullptr);
    SaveData::BoxThemeLevel(6);
    Dino d = MakeDino();
    t.Frame();  // starts
    // Taken after the starting frame; the times noted below count from here.
    const double start = Engine::Get().time().unscaledTime;
    EXPECT_TRUE(d.slide->enabled());
    EXPECT_EQ(d.slide->direction(), 1);

    // The 0.5 s slide is over, but the cheer at 0.8 s is still to come.
    t.Seconds(0.7);
    EXPECT_NEAR(d.go->transform()->localPosition().x, kInView.x, 1e-4f);
    EXPECT_TRUE(HappySounds(*sink).empty());
    EXPECT_EQ(d.skeleton->GetCurrent(0), nullptr);

    t.Seconds(0.15);  // 0.85 s
    const auto happy = HappySounds(*sink);
    ASSERT_EQ(happy.size(), 1u);
    // The tolerance is one and a half frames of 1/60 s, 0.025 s.
    EXPECT_NEAR(happy[0].time - start, 0.8, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(happy[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(happy[0].pitch, 1.0f);
    auto cheer = d.skeleton->GetCurrent(0);
    ASSERT_NE(cheer, nullptr);
    EXPECT_EQ(cheer->animation(), "kaixin");
    EXPECT_FALSE(cheer->loop);

    // The clip lasts 1.0 s, so a cheer begun at 0.8 s ends at about 1.8 s.
    t.Seconds(1.5);  // 2.35 s: the cheer is over, "idle" loops; not yet sliding out
    auto idle = d.skeleton->GetCurrent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->animation(), "idle");
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(d.slide->direction(), 1);

    t.Seconds(0.1);  // 2.45 s: sliding out, still idling
    EXPECT_EQ(d.slide->direction(), -1);
    EXPECT_EQ(d.skeleton->GetCurrent(0)->animation(), "idle");
    // Sliding back takes 0.5 s and had begun by 2.45 s, so it is over by 2.95 s; the object stays
    // active a little longer.
    t.Seconds(0.85);  // 3.3 s
    EXPECT_NEAR(d.go->transform()->localPosition().x, kOffView.x, 1e-4f);
    EXPECT_TRUE(d.go->activeSelf());
    t.Seconds(0.15);  // 3.45 s
    EXPECT_FALSE(d.go->activeSelf());
    EXPECT_EQ(HappySounds(*sink).size(), 1u);
}

// No level is stored here, so every dinosaur cheers. With 300 draws at one in three the standard
// deviation is about 8, which puts the bounds more than three and a half deviations from 100.
TEST(CheerDinosaur, TheHappySoundIsOneOfThreeEquallyLikely) {
    test::TestEngine t;
    auto* sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
    ASSERT_NE(App::GetMgrAudio(), nullptr);
    constexpr int kDinos = 300;
    for (int i = 0; i < kDinos; ++i) MakeDino();
    t.Seconds(1.0);
    std::map<std::string, int> counts;
    for (const AudioEvent& e : HappySounds(*sink)) ++counts[e.clip];
    // Checked before the loop, because counts[clip] would add a missing clip with a count of 0.
    ASSERT_EQ(counts.size(), 3u);
    int total = 0;
    for (const char* clip : {"player_happy1", "player_happy2", "player_happy3"}) {
        EXPECT_GT(counts[clip], 70) << clip;  // 100 expected
        EXPECT_LT(counts[clip], 130) << clip;
        total += counts[clip];
    }
    // One sound per dinosaur, none missing or doubled.
    EXPECT_EQ(total, kDinos);
}

}  // namespace
}  // namespace dm
