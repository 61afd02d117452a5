/*
 * Appends events and samples to two growing vectors and answers queries by scanning them; nothing
 * is dropped until Clear.
 */
#include "engine/audio/RecordingSink.h"

#include <algorithm>
#include <cmath>

namespace dm {

void RecordingSink::Write(const float* stereo, int frames) {
    if (frames > 0) samples_.insert(samples_.end(), stereo, stereo + 2 * frames);
}

// Returns copies in the order recorded. An empty clip name matches every clip.
std::vector<AudioEvent> RecordingSink::Events(AudioEventKind kind, const std::string& clip) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

float RecordingSink::Peak(int firstFrame, int count) const {
    const int total = framesWritten();
    const int begin = std::clamp(firstFrame, 0, total);
    // With 100 frames written, asking for 20 from frame 90 scans 90 to 99. A start past the end
    // gives an empty range and a peak of 0.
    const int end = count < 0 ? total : std::clamp(begin + count, begin, total);
    float peak = 0.0f;
    for (std::size_t i = 2 * static_cast<std::size_t>(begin); i < 2 * static_cast<std::size_t>(end); ++i)
        peak = std::max(peak, std::abs(samples_[i]));
    return peak;
}

void RecordingSink::Clear() {
    events_.clear();
    samples_.clear();
}

}  // namespace dm
