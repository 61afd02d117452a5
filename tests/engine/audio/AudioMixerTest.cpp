// The software mixer: what the recording sink hears (which clip, when, how
// loud), output that keeps pace with the clock, stereo, pitch by resampling
// and clamping of loud mixes.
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

#include <cmath>
#include <memory>
#include <vector>

namespace dm {
namespace {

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

TEST_F(AudioMixerTest, LoudMixesAreClamped) {
    for (int i = 0; i < 4; ++i) Play(half);  // four times 0.5
    t.Frames(10);
    float top = 0;
    for (float v : sink->samples()) {
        ASSERT_LE(std::abs(v), 1.0f);
        top = std::max(top, std::abs(v));
    }
    EXPECT_FLOAT_EQ(top, 1.0f);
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

}  // namespace
}  // namespace dm
