// The software mixer: what the recording sink hears (which clip, when, how
// loud), output that keeps pace with the clock, stereo, pitch by resampling,
// the limiter on loud mixes, and the game's battle music under ten effects.
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullSink.h"
#include "engine/audio/RecordingSink.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

int CountFlatRuns(const std::vector<float>& s, int channel, int first, int count) {
    int runs = 0, same = 1;
    for (int i = first + 1; i < first + count; ++i) {
        const float a = s[2 * static_cast<std::size_t>(i - 1) + channel];
        const float b = s[2 * static_cast<std::size_t>(i) + channel];
        same = (a == b && std::abs(b) > 0.5f) ? same + 1 : 1;
        if (same == 4) ++runs;
    }
    return runs;
}

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudio();
        Resources::SetRoot(test::FixturePath("audio"));
        half = Resources::Load<AudioClip>("half_mono8");           // 0.5 s, 440 Hz, peak 0.5
        quarter = Resources::Load<AudioClip>("quarter_stereo16");  // 0.25 s, 440 Hz, peaks 0.5 / 0.25
        ASSERT_TRUE(half && quarter);
        mixer = &AudioMixer::Ensure();
        sink = mixer->UseSink(std::make_unique<RecordingSink>());
    }

    AudioSource* Play(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f, float pitch = 1.0f) {
        auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        src->SetClip(clip);
        src->SetVolume(volume);
        src->SetPitch(pitch);
        src->Play();
        return src;
    }

    // Sign changes of one channel over frames [first, first + count).
    int ZeroCrossings(int channel, int first, int count) const {
        const auto& s = sink->samples();
        int n = 0;
        for (int i = first + 1; i < first + count; ++i) {
            const float a = s[2 * static_cast<std::size_t>(i - 1) + channel];
            const float b = s[2 * static_cast<std::size_t>(i) + channel];
            if ((a < 0) != (b < 0)) ++n;
        }
        return n;
    }

    // Runs of four or more equal samples above half scale in one channel
    // over frames [first, first + count): tops cut flat.
    int FlatRuns(int channel, int first, int count) const { return CountFlatRuns(sink->samples(), channel, first, count); }

    test::TestEngine t;
    std::shared_ptr<AudioClip> half, quarter;
    AudioMixer* mixer = nullptr;
    RecordingSink* sink = nullptr;
};

TEST(AudioMixer, HeadlessEnginesGetTheNullSink) {
    test::TestEngine t;
    EXPECT_NE(dynamic_cast<NullSink*>(&AudioMixer::Ensure().sink()), nullptr);
    EXPECT_EQ(&AudioMixer::Ensure(), AudioMixer::Find());
}

TEST_F(AudioMixerTest, RecordingSinkHearsWhichClipWhenAndHowLoud) {
    t.Frames(3);
    AudioSource* src = Play(half, 0.5f);
    t.Frames(40);
    ASSERT_EQ(sink->events().size(), 2u);
    const AudioEvent& start = sink->events()[0];
    const AudioEvent& end = sink->events()[1];
    EXPECT_EQ(start.kind, AudioEventKind::Started);
    EXPECT_EQ(start.clip, "half_mono8");
    EXPECT_EQ(start.frame, 3);
    EXPECT_FLOAT_EQ(start.volume, 0.5f);
    EXPECT_EQ(end.kind, AudioEventKind::Ended);
    EXPECT_EQ(end.frame, 33);
    EXPECT_NEAR(end.time, 33.0 / 60.0, 1e-6);
    EXPECT_EQ(end.voice, start.voice);

    // Silence before the start, the clip at half volume, silence after.
    const int rate = mixer->sampleRate();
    const int startFrame = 3 * rate / 60;
    EXPECT_EQ(sink->Peak(0, startFrame), 0.0f);
    EXPECT_NEAR(sink->Peak(startFrame, rate / 2), 0.25f, 0.01f);
    EXPECT_EQ(sink->Peak(startFrame + rate / 2 + 2), 0.0f);

    // Muted: just as long, not heard.
    sink->Clear();
    src->SetMute(true);
    src->Play();
    t.Frames(30);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(sink->Peak(), 0.0f);
    ASSERT_EQ(sink->Events(AudioEventKind::Started).size(), 1u);
    EXPECT_EQ(sink->Events(AudioEventKind::Started)[0].volume, 0.0f);
}

TEST_F(AudioMixerTest, OutputKeepsPaceWithTheClock) {
    t.Frames(60);  // one second in frames of 1/60 s
    EXPECT_EQ(sink->framesWritten(), mixer->sampleRate());
    t->Step(0.0125);
    EXPECT_EQ(sink->framesWritten(), mixer->sampleRate() + 551);  // 551.25: the quarter frame is carried
    t->Step(0.0375);
    EXPECT_EQ(sink->framesWritten(), mixer->sampleRate() * 21 / 20);
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirChannelsAndMonoGoesToBoth) {
    Play(quarter);
    t.Frames(6);  // 0.1 s
    const auto& s = sink->samples();
    float left = 0, right = 0;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        left = std::max(left, std::abs(s[i]));
        right = std::max(right, std::abs(s[i + 1]));
    }
    EXPECT_NEAR(left, 0.5f, 0.01f);
    EXPECT_NEAR(right, 0.25f, 0.01f);

    sink->Clear();
    t.Frames(20);  // the stereo clip is over
    Play(half);
    t.Frames(6);
    const int from = sink->framesWritten() - mixer->sampleRate() / 20;
    EXPECT_EQ(ZeroCrossings(0, from, 2000), ZeroCrossings(1, from, 2000));
    EXPECT_NEAR(sink->Peak(from), 0.5f, 0.01f);
}

TEST_F(AudioMixerTest, PitchResamplesTheClip) {
    // The 440 Hz tone of an 8 kHz clip, resampled to the output rate, at
    // pitch 1 and 2: 0.1 s holds 88 and 176 sign changes.
    const int rate = mixer->sampleRate();
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        sink->Clear();
        Play(half, 1.0f, pitch);
        t.Frames(12);
        const int crossings = ZeroCrossings(0, rate / 60, rate / 10);  // from the frame after Play
        EXPECT_NEAR(crossings, 88 * pitch, 2);
        t.Frames(30);
    }
}

TEST_F(AudioMixerTest, LoudMixesAreTurnedDownWholeNotClippedAndTheGainComesBack) {
    // Four times 0.5 of the same tone: twice full scale.
    for (int i = 0; i < 4; ++i) Play(half);
    t.Frames(20);
    const int rate = mixer->sampleRate();
    const int from = rate / 60 + rate / 100;  // 10 ms into the sound: the cut has settled
    const int count = rate / 5;
    const auto& s = sink->samples();
    for (float v : s) ASSERT_LT(std::abs(v), AudioMixer::kLimiterCeiling);
    float top = 0;
    for (int i = from; i < from + count; ++i) top = std::max(top, std::abs(s[2 * static_cast<std::size_t>(i)]));
    EXPECT_NEAR(top, AudioMixer::kLimiterThreshold, 0.02f);
    EXPECT_EQ(FlatRuns(0, from, count), 0);
    EXPECT_EQ(ZeroCrossings(0, from, count), 176);  // the tone's shape is kept

    // Once they are over, a quiet sound is heard at its own level again.
    t.Frames(60);
    sink->Clear();
    Play(half, 0.5f);
    t.Frames(20);
    EXPECT_NEAR(sink->Peak(rate / 60), 0.25f, 0.01f);
}

TEST_F(AudioMixerTest, MixRendersAndAdvancesByTheFramesAsked) {
    AudioSource* src = Play(half);
    std::vector<float> out(2 * 441, 5.0f);  // overwritten, not added to
    mixer->Mix(out.data(), 441);
    EXPECT_NEAR(src->time(), 0.01f, 1e-6);
    float top = 0;
    for (float v : out) top = std::max(top, std::abs(v));
    EXPECT_NEAR(top, 0.5f, 0.01f);
    for (int i = 0; i < 49; ++i) mixer->Mix(out.data(), 441);
    EXPECT_FALSE(src->isPlaying());  // 50 x 10 ms: the clip is over
}

// The game's loudest moment: ten battle effects at once over the battle
// music. Nothing passes full scale and the tops are not flattened.
TEST(AudioMixer, BattleMusicUnderTenEffectsAtOnceNeverClips) {
    test::TestEngine t;  // the game's own content
    RegisterAudio();
    AudioMixer& mixer = AudioMixer::Ensure();
    auto* sink = mixer.UseSink(std::make_unique<RecordingSink>());
    const auto play = [](const std::string& name, bool loop) {
        auto clip = Resources::Load<AudioClip>("Audios/" + name);
        EXPECT_NE(clip, nullptr) << name;
        auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
        src->SetClip(clip);
        src->SetLoop(loop);
        src->Play();
        return clip;
    };
    play("battle_music", true);
    t.Seconds(1.0);
    float longest = 0, peaks = 0;  // the effects' peaks added up: far over full scale
    for (const char* effect : {"shell_hit1", "shell_hit2", "fist_hit", "laser_shot", "shell_launch", "car_com_crach",
                               "dinosaur_attack1", "player_be_hit1", "number_correct", "vehicle_select"})
        if (auto clip = play(effect, false)) {
            longest = std::max(longest, clip->length());
            float peak = 0;
            for (float v : clip->data()) peak = std::max(peak, std::abs(v));
            peaks += peak;
        }
    ASSERT_GT(peaks, 3.0f);
    const int burst = sink->framesWritten() + mixer.sampleRate() / 60;
    t.Seconds(longest + 1.5);

    const auto& s = sink->samples();
    const int burstFrames = static_cast<int>(longest * static_cast<float>(mixer.sampleRate()));
    for (std::size_t i = 0; i < s.size(); ++i) ASSERT_LT(std::abs(s[i]), AudioMixer::kLimiterCeiling) << "sample " << i;
    EXPECT_GT(sink->Peak(burst, burstFrames), 0.8f);
    EXPECT_EQ(CountFlatRuns(s, 0, 0, sink->framesWritten()), 0);
}

}  // namespace
}  // namespace dm
