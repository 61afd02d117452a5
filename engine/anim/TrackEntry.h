#pragma once
// TrackEntry: one clip set or queued on a track of a SkeletonAnimation.
// The skeleton owns its entries; a caller that keeps the shared pointer
// SetAnimation gave it can read it safely after it has ended.
#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace dm {

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationClip& clip, int trackIndex, bool loop);

    int trackIndex() const { return trackIndex_; }
    // The clip's name and length (its end time) in seconds.
    const std::string& animation() const { return clip_->name; }
    float animationEnd() const { return clip_->duration; }
    // Seconds the entry has played, in its own scaled time; it goes on
    // past the end (a clip played once then holds its last pose).
    float trackTime() const { return static_cast<float>(trackTime_); }
    // Where in the clip it is: within the current cycle when looped, at
    // most the end when played once.
    float animationTime() const;
    // Played to its end at least once.
    bool isComplete() const;
    // Current: seconds still to wait before its time runs. Queued: the
    // previous entry's track time at which it takes over.
    float delay() const { return static_cast<float>(started_ ? delay_ : startAt_); }
    // It has become the track's current entry (its start was announced).
    bool started() const { return started_; }
    // The mix from the clip before it: elapsed time and weight (0 to 1).
    float mixTime() const { return static_cast<float>(mixTime_); }
    float mixAlpha() const;

    // Settings that may be changed while it plays.
    bool loop = false;
    float timeScale = 1.0f;  // multiplies the skeleton's; 0 holds the entry
    float mixDuration = 0.0f;

    // Notices about this entry, called before the skeleton's own ones.
    Event<TrackEntry*> onStart;
    Event<TrackEntry*> onEnd;
    Event<TrackEntry*> onComplete;
    Event<TrackEntry*, const AnimationEvent&> onEvent;

private:
    friend class SkeletonAnimation;

    std::shared_ptr<const SkeletonData> data_;  // keeps clip_ alive
    const AnimationClip* clip_;
    int trackIndex_;
    double trackTime_ = 0.0;
    double mixTime_ = 0.0;
    double delay_ = 0.0;    // once started
    double startAt_ = 0.0;  // while queued
    bool started_ = false;
    bool advanced_ = false;  // its time has run once: events at 0 are behind it
};

}  // namespace dm
