// Audio sources: playing state, playback time and clip ends follow the
// engine's clock exactly, whichever sink takes the sound; loop, pitch,
// pause, play on enable and the ways a source stops.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullSink.h"
#include "engine/audio/RecordingSink.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dm {
namespace {

// Plays short fixture clips through AudioSource and checks them against a clock that moves only
// when a test steps a frame. The fixture installs a RecordingSink in the shared AudioMixer. A test
// then makes a source, plays it, steps frames, and compares the playing state, clip time, voice
// count and recorded events with values worked out from frame counts. Position and end depend on
// those steps, not on a device, so ends are checked to the exact frame. kFrame is one step in
// seconds and turns a frame count into an expected time.
constexpr float kFrame = 1.0f / 60.0f;

// gtest builds a new fixture for each test, so absolute frame numbers such as 120 or 130 count
// from the start of that test's own engine.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudio();
        // Names are looked up below this root, so it has to be set before the two loads.
        Resources::SetRoot(test::FixturePath("audio"));
        half = Resources::Load<AudioClip>("half_mono8");  // 0.5 s
        quarter = Resources::Load<AudioClip>("quarter_stereo16");  // 0.25 s
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // clip.
        ASSERT_TRUE(half && quarter);
        // The mixer takes ownership of the sink; the fixture keeps a plain pointer only to read
        // the events back.
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
    }

    // An active object with a source holding `clip`, not yet playing.
    AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip, const std::string& name = "Speaker") {
        GameObject* go = GameObject::Create(name);
        // The object is already active, so the source wakes inside AddComponent, while it has no
        // clip. That is why play on awake starts nothing here, and why the clip is set afterwards.
        auto* src = go->AddComponent<AudioSource>();
        src->SetClip(clip);
        return src;
    }

    // Steps frames until the source stops playing; returns the frame it stopped in.
    int FrameOfEnd(AudioSource* src, int limit = 600) {
        // The limit keeps a source that never ends from hanging the test: the frame returned is
        // then too late and the caller's comparison fails. A source that is already stopped
        // returns the current frame.
        for (int i = 0; i < limit && src->isPlaying(); ++i) t.Frame();
        return t.frame();
    }

    // Declared before the clips, so it is destroyed after them and they are released while the
    // engine still exists.
    test::TestEngine t;
    std::shared_ptr<AudioClip> half, quarter;
    RecordingSink* sink = nullptr;
};

// Frames to the end are length / pitch * 60: 0.5 s at pitch 2 gives 15, at pitch 0.5 gives 60.
// Each case installs its own sink, so the fixture's pointer is not used here.
TEST_F(AudioSourceTest, ClipEndsWhenItsLengthHasPassedOnTheClock) {
    const struct {
        const char* what;
        bool recording;  // else the headless null sink
        int startAfter;  // frames stepped before Play
        float pitch;
        bool quarterClip;
        int frames;  // frames from Play to the end
    } cases[] = {
        {"0.5 s at 1/60", true, 0, 1.0f, false, 30},
        {"same with the null sink", false, 0, 1.0f, false, 30},
        {"started 7 frames later", true, 7, 1.0f, false, 30},
        {"pitch 2 ends in half the time", true, 0, 2.0f, false, 15},
        {"pitch 2 with the null sink", false, 0, 2.0f, false, 15},
        {"pitch 0.5 takes twice as long", true, 0, 0.5f, false, 60},
        {"0.25 s stereo clip", true, 0, 1.0f, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.recording) AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        else AudioMixer::Ensure().UseSink(std::make_unique<NullSink>());
        t.Frames(c.startAfter);
        // The cases share one engine and its frame count runs on, so the end is measured from this
        // frame.
        const int start = t.frame();
        AudioSource* src = MakeSource(c.quarterClip ? quarter : half);
        src->SetPitch(c.pitch);
        src->Play();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_FLOAT_EQ(src->time(), 0.0f);
        // Stops one frame short of the end, so that ending a frame early and ending a frame late
        // both fail.
        t.Frames(c.frames - 1);
        EXPECT_TRUE(src->isPlaying()) << "frame " << t.frame();
        // Time is a position in the clip, not time elapsed: at pitch 2, 14 frames give 14/60 * 2 =
        // 0.467 s.
        EXPECT_NEAR(src->time(), (c.frames - 1) * kFrame * c.pitch, 1e-5);
        t.Frame();
        EXPECT_FALSE(src->isPlaying()) << "frame " << t.frame();
        EXPECT_EQ(t.frame(), start + c.frames);
        EXPECT_FLOAT_EQ(src->time(), 0.0f);
        EXPECT_EQ(AudioMixer::Ensure().voiceCount(), 0);
        Destroy(src->gameObject());
    }
}

TEST_F(AudioSourceTest, LoopWrapsTheTimeAndEndsOnceLoopIsTurnedOff) {
    AudioSource* src = MakeSource(half);
    src->SetLoop(true);
    src->Play();
    t.Frames(45);
    EXPECT_TRUE(src->isPlaying());
    // 45 frames are 0.75 s: one full pass of 0.5 s and 0.25 s into the next.
    EXPECT_NEAR(src->time(), 0.25f, 1e-5);
    t.Frames(60);  // two more passes of the clip
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 1e-4);
    // Going round the loop is not an end, so no event is recorded for it.
    EXPECT_TRUE(sink->Events(AudioEventKind::Ended).empty());
    src->SetLoop(false);  // plays out the current pass
    // At frame 105 the clip is 0.25 s in, which leaves 15 frames of the pass: 105 + 15 = 120.
    EXPECT_EQ(FrameOfEnd(src), 120);
    ASSERT_EQ(sink->Events(AudioEventKind::Ended).size(), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* src = MakeSource(half);
    src->Play();
    t.Frames(10);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    t.Frames(100);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(src->time(), 10 * kFrame, 1e-5);  // paused, not stopped
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    // 10 frames played, 100 paused and the remaining 20 make 130.
    EXPECT_EQ(FrameOfEnd(src), 130);  // the 20 frames that were left
    EXPECT_EQ(sink->Events(AudioEventKind::Paused).size(), 1u);
    EXPECT_EQ(sink->Events(AudioEventKind::Resumed).size(), 1u);
}

TEST_F(AudioSourceTest, StopAndPlayRestartFromTheBeginning) {
    AudioSource* src = MakeSource(half);
    src->Play();
    // The one-shot lasts 15 frames, so it still has 5 left when Stop comes at frame 10. Both
    // voices are therefore cut off, which gives the two Stopped events.
    src->PlayOneShot(quarter, 0.5f);
    t.Frames(10);
    src->Stop();  // the one-shot stops too
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    EXPECT_EQ(AudioMixer::Ensure().voiceCount(), 0);
    EXPECT_EQ(sink->Events(AudioEventKind::Stopped).size(), 2u);

    src->Play();
    t.Frames(20);
    src->Play();  // playing: starts over
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    // 10 frames before Stop, 20 of the second play and a full 30 after the restart. Had Play
    // carried on instead, the end would come at 40.
    EXPECT_EQ(FrameOfEnd(src), 60);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndDoNotCountAsPlaying) {
    AudioSource* src = MakeSource(half);
    src->SetVolume(0.8f);
    src->PlayOneShot(quarter, 0.5f);
    // The same clip again adds a second voice and does not replace the first.
    src->PlayOneShot(quarter, 0.5f);
    // isPlaying speaks for the source's own clip, which was never started.
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioMixer::Ensure().voiceCount(), 2);
    const auto started = sink->Events(AudioEventKind::Started, "quarter_stereo16");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_FLOAT_EQ(started[0].volume, 0.4f);  // source volume times the scale
    t.Frames(15);
    EXPECT_EQ(AudioMixer::Ensure().voiceCount(), 0);
    EXPECT_EQ(sink->Events(AudioEventKind::Ended).size(), 2u);
}

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsOnDisable) {
    GameObject* go = GameObject::Create("Music");
    // Inactive first, so that the clip is in place before the source is enabled for the first
    // time.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(half);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);  // woken: play on enable
    EXPECT_TRUE(src->isPlaying());
    t.Frames(10);
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->SetEnabled(true);  // enabled again: from the start
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());

    src->SetPlayOnAwake(false);
    go->SetActive(true);
    EXPECT_FALSE(src->isPlaying());

    // A source that cannot play says so and plays nothing.
    src->SetEnabled(false);
    // Captures from here on, so the warning can only come from the Play below.
    LogCapture log;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
}

TEST_F(AudioSourceTest, FieldsComeFromTemplateData) {
    auto tmpl = Template::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "Jingle", "components": [
        {"type": "AudioSource", "clip": "half_mono8", "loop": true, "volume": 0.25, "pitch": 2, "mute": false,
         "playOnAwake": true}]}]})"),
                                   "jingle");
    ASSERT_NE(tmpl, nullptr);
    LogCapture log;
    GameObject* go = Instantiate(tmpl);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    auto* src = go->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    // Compares pointers, not contents: the template has to resolve the name to the very clip that
    // the fixture loaded.
    EXPECT_EQ(src->clip(), half);
    EXPECT_TRUE(src->loop());
    EXPECT_FLOAT_EQ(src->volume(), 0.25f);
    EXPECT_FLOAT_EQ(src->pitch(), 2.0f);
    // Nothing here calls Play. playOnAwake started the source during Instantiate, so the clip must
    // have been set before it was enabled.
    EXPECT_TRUE(src->isPlaying());
    t.Frames(20);  // loops at pitch 2: 20/60 * 2 = 0.667 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 20 * kFrame * 2 - 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, DestroyedSourcesStop) {
    AudioSource* a = MakeSource(half, "A");
    AudioSource* b = MakeSource(half, "B");
    a->Play();
    b->Play();
    b->PlayOneShot(quarter);
    t.Frames(5);
    Destroy(a->gameObject());  // removed at the end of the frame
    // Takes both of b's voices, its clip and its one-shot, and leaves a's as the only one.
    Destroy(b);                // a component goes at once
    EXPECT_EQ(AudioMixer::Ensure().voiceCount(), 1);
    t.Frame();
    EXPECT_EQ(AudioMixer::Ensure().voiceCount(), 0);
    const auto stopped = sink->Events(AudioEventKind::Stopped);
    ASSERT_EQ(stopped.size(), 3u);
    // The first two entries are b's, from frame 5. The object of a lasts until the end of the next
    // frame stepped, which is 6.
    EXPECT_EQ(stopped[2].frame, 6);  // the object's source, when the object went
    EXPECT_TRUE(sink->Events(AudioEventKind::Ended).empty());
}

TEST_F(AudioSourceTest, SoundsKeepPlayingWhileGameTimeIsFrozen) {
    AudioSource* src = MakeSource(half);
    Time::SetTimeScale(0.0f);
    src->Play();
    // The same 30 frames as at normal speed, so clip time does not use the scaled game time.
    EXPECT_EQ(FrameOfEnd(src), 30);
}

}  // namespace
}  // namespace dm
