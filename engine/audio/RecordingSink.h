#pragma once
// A sink for tests: records every playback event (which clip, when, how loud)
// and every sample of the mix.
#include "engine/audio/AudioSink.h"

#include <string>
#include <vector>

namespace dm {

class RecordingSink : public AudioSink {
public:
    void Write(const float* stereo, int frames) override;
    void OnEvent(const AudioEvent& event) override { events_.push_back(event); }

    const std::vector<AudioEvent>& events() const { return events_; }
    // Events of one kind, optionally of one clip.
    std::vector<AudioEvent> Events(AudioEventKind kind, const std::string& clip = {}) const;
    // Interleaved stereo samples written so far.
    const std::vector<float>& samples() const { return samples_; }
    int framesWritten() const { return static_cast<int>(samples_.size() / 2); }
    // Largest absolute sample in frames [first, first + count) (to the end when count < 0).
    float Peak(int firstFrame = 0, int count = -1) const;
    void Clear();

private:
    std::vector<AudioEvent> events_;
    std::vector<float> samples_;
};

}  // namespace dm
