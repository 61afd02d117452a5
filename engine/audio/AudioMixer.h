#pragma once
// The software mixer: owns every playing sound (a voice) and advances it by
// the engine's clock, so that the playing state, the playback time and the
// end of a clip are the same headless and with a sound device. Each frame
// (in the Advance step) it mixes the frame's share of output samples and
// hands them to its sink.
//
// Sounds follow unscaled time: a time scale of 0 does not pause them; pause
// a source explicitly for that.
//
// The mix goes through a limiter before it leaves: many loud sounds at once
// (the battle music under a burst of effects) are turned down together to
// stay under full scale instead of having their tops cut off, and the gain
// comes back smoothly once they are over. A mix under the ceiling passes
// untouched.
#include "engine/audio/AudioSink.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dm {

class AudioClip;
class AudioSource;

// A source's own clip is its main voice; PlayOneShot adds one-shot voices,
// which never loop.
enum class VoiceRole { Main, OneShot };

// One playing sound.
struct AudioVoice {
    std::uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    Ref<AudioSource> owner;  // volume, pitch, mute and loop are read from it
    bool main = false;
    float volumeScale = 1.0f;
    double position = 0.0;  // seconds into the clip
    int startFrame = 0;     // not advanced in the frame it started in
    bool paused = false;
    bool done = false;
};

class AudioMixer : public EngineSystem {
public:
    static constexpr int kDefaultSampleRate = 44100;
    // The limiter turns the mix down to keep its loudest channel at the
    // threshold (-0.9 dBFS): it cuts within a millisecond, holds the
    // cut briefly and releases it with a time constant. What passes the
    // threshold before the cut has settled is rounded off smoothly below the
    // ceiling (-0.2 dBFS), which no sample reaches.
    static constexpr float kLimiterThreshold = 0.9f;
    static constexpr float kLimiterCeiling = 0.977f;
    static constexpr double kLimiterAttackSeconds = 0.0005;
    static constexpr double kLimiterHoldSeconds = 0.02;
    static constexpr double kLimiterReleaseSeconds = 0.15;

    explicit AudioMixer(std::unique_ptr<AudioSink> sink, int sampleRate = kDefaultSampleRate);
    ~AudioMixer() override;

    // The running engine's mixer, added on first use with the SDL sink when
    // the engine has a window and a sound device opens, else the null sink.
    static AudioMixer& Ensure();
    // The running engine's mixer if it has one; never adds it.
    static AudioMixer* Find();

    int sampleRate() const { return sampleRate_; }
    AudioSink& sink() { return *sink_; }
    // Replaces the sink; returns it for the caller to inspect (tests).
    template <typename T>
    T* UseSink(std::unique_ptr<T> sink) {
        T* raw = sink.get();
        sink_ = std::move(sink);
        return raw;
    }

    // Voices, as AudioSource asks for them. Start returns the voice id.
    std::uint64_t Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, VoiceRole role, float volumeScale);
    void Stop(std::uint64_t voice);
    void StopAll(const AudioSource* owner);
    void SetPaused(const AudioSource* owner, bool paused);
    // The voice, while it plays or is paused; null once it stopped or ended.
    const AudioVoice* FindVoice(std::uint64_t voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Mixes `frames` stereo frames of every playing voice into `out`
    // (overwritten, limited to the ceiling) and advances the voices by that
    // much time. The frame loop does the same each frame by its clock.
    void Mix(float* out, int frames);

    void OnAdvance() override;

private:
    // Voices started in this frame join the frame loop's mix from the next
    // frame on; a mix asked for directly takes them at once.
    enum class NewVoices { Mixed, FromNextFrame };
    // Renders `frames` output frames covering `seconds` of playback (into
    // `out` when it is not null) and advances the voices.
    void MixSpan(float* out, int frames, double seconds, NewVoices newVoices);
    void Emit(AudioEventKind kind, const AudioVoice& v);
    void RemoveDone();
    // Brings `frames` stereo frames of the mix under the ceiling.
    void Limit(float* out, int frames);

    std::unique_ptr<AudioSink> sink_;
    int sampleRate_;
    std::vector<AudioVoice> voices_;
    std::uint64_t nextId_ = 1;
    double frameCarry_ = 0.0;  // output frames owed to the next engine frame
    std::vector<float> buffer_;
    float limiterGain_ = 1.0f;  // the limiter's gain now (1: no cut)
    int limiterHold_ = 0;       // output frames before the cut may release
};

}  // namespace dm
