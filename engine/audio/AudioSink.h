#pragma once
// Where the mixer's output goes: a sound device, nowhere, or a recording for
// tests. The mixer hands over one engine frame's mix at a time, and tells
// the sink when a sound starts, stops, pauses, resumes or ends, so that the
// playing state never depends on which sink is in use.
#include <cstdint>
#include <string>

namespace dm {

enum class AudioEventKind { Started, Stopped, Paused, Resumed, Ended };

const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Started;
    std::string clip;         // the clip's name (last segment of its path)
    std::uint64_t voice = 0;  // the mixer's voice id
    int frame = 0;            // engine frame of the event
    double time = 0.0;        // unscaled engine time of the event
    float volume = 1.0f;      // effective volume (0 when muted)
    float pitch = 1.0f;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Whether Write wants samples; a sink that drops them lets the mixer skip
    // rendering. Playback state advances the same either way.
    virtual bool wantsSamples() const { return true; }
    // `frames` interleaved stereo frames at the mixer's sample rate, in [-1, 1].
    virtual void Write(const float* stereo, int frames) = 0;
    virtual void OnEvent(const AudioEvent& /*event*/) {}
};

}  // namespace dm
