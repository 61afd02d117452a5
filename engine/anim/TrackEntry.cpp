/*
 * Works out where in its clip an entry stands and how far its mix has come, from times kept
 * elsewhere.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dm {
namespace {
// Times compare with the engine's slack, so that 24 frames of 1/60 s reach 0.4 s.
constexpr double kSlack = 1e-6;
}  // namespace

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationClip& clip, int trackIndex, bool loop_)
    : loop(loop_), data_(std::move(data)), clip_(&clip), trackIndex_(trackIndex) {}

float TrackEntry::animationTime() const {
    const double d = clip_->duration;
    if (d <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(trackTime_, d));
    // With a 0.4 s clip, a time of 0.3999999 is pushed over the end and wraps to about 0; taking
    // the slack off again can dip below 0, hence the max.
    double t = std::fmod(trackTime_ + kSlack, d) - kSlack;
    return static_cast<float>(std::max(0.0, t));
}

bool TrackEntry::isComplete() const { return advanced_ && trackTime_ + kSlack >= clip_->duration; }

float TrackEntry::mixAlpha() const {
    if (mixDuration <= 0.0f) return 1.0f;
    return static_cast<float>(std::clamp(mixTime_ / mixDuration, 0.0, 1.0));
}

}  // namespace dm
