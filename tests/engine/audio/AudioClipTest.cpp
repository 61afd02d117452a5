// Sound clips: decoding WAV and Ogg files into samples with the right length,
// loading them as resources, and refusing damaged or unsupported files.
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dm {
namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudio();
        Resources::SetRoot(test::FixturePath("audio"));
    }
    test::TestEngine t;
};

struct ClipCase {
    const char* path;
    int channels;
    int frequency;
    int samples;
    float length;
};

TEST_F(AudioClipTest, LoadsWavAndOggWithTheirLength) {
    const ClipCase cases[] = {
        {"half_mono8", 1, 8000, 4000, 0.5f},          // 8-bit, with a LIST chunk before its data
        {"quarter_stereo16", 2, 16000, 4000, 0.25f},  // 16-bit stereo
        {"half_mono", 1, 22050, 11025, 0.5f},         // Ogg Vorbis
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(c.samples * c.channels));
        EXPECT_EQ(clip->name(), c.path);
    }
}

TEST_F(AudioClipTest, SamplesAreScaledToUnitRange) {
    // Both WAV fixtures hold a 440 Hz sine: 0.5 on the left (or only)
    // channel, 0.25 on the right.
    auto mono = Resources::Load<AudioClip>("half_mono8");
    auto stereo = Resources::Load<AudioClip>("quarter_stereo16");
    ASSERT_TRUE(mono && stereo);
    float monoPeak = 0, leftPeak = 0, rightPeak = 0;
    for (float s : mono->data()) monoPeak = std::max(monoPeak, std::abs(s));
    for (std::size_t i = 0; i < stereo->data().size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(stereo->data()[i]));
        rightPeak = std::max(rightPeak, std::abs(stereo->data()[i + 1]));
    }
    EXPECT_NEAR(monoPeak, 0.5f, 0.01f);  // 8-bit: 128 is silence
    EXPECT_NEAR(leftPeak, 0.5f, 0.001f);
    EXPECT_NEAR(rightPeak, 0.25f, 0.001f);
    EXPECT_NEAR(mono->data()[0], 0.0f, 0.01f);
}

TEST_F(AudioClipTest, DamagedFilesGiveAnErrorAndNoClip) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"truncated", "cut short"},        // the data chunk claims more than the file holds
        {"unsupported24", "not supported"},
        {"corrupt", "Ogg Vorbis"},          // corrupt.ogg: an Ogg header over garbage
        // A comment length far past its header once made the decoder ask
        // for exabytes, or 700 MB (found by the fuzzer).
        {"comment_too_long", "a comment is longer than its header"},
        {"comment_cut_short", "a comment is longer than its header"},  // the file ends inside the header
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Resources::Load<AudioClip>(c.path), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.path));
    }
    EXPECT_EQ(Resources::CachedCount(), 0);
}

TEST_F(AudioClipTest, BytesThatAreNoSoundAreRefused) {
    const std::string cases[] = {
        "",
        "RIFF",
        std::string("RIFF\x04\0\0\0WAVE", 12),                                                // no chunks at all
        std::string("RIFF\x14\0\0\0WAVEdata\x04\0\0\0\x01\x02\x03\x04", 24),                  // data before its format
        std::string("RIFF\x20\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\0\0\0\0\0\0\0\0\x01\0\x08\0", 36),  // zero rate
        "OggS",
        "GIF89a",
    };
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(bytes.data(), bytes.size(), error), nullptr) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace dm
