/*
 * Plays clips on tracks, turns the tracks into a bone pose and draws the slots as textured quads.
 * SetAnimation and AddAnimation make entries, Begin makes one current, and Advance moves the
 * entries on through AdvanceTrack and Cross. These steps only append to notices_; Drain calls the
 * handlers once the tracks are consistent again, because a handler may change the tracks or
 * destroy the object. Changes that affect the pose set poseDirty_, and UpdatePose rebuilds it when
 * a draw or a query next needs it.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Transform.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dm {
namespace {
// Times compare with the engine's slack, so that 24 frames of 1/60 s reach 0.4 s.
constexpr double kSlack = 1e-6;
// Bounds on the work of one advance: entries taking over on one track, and
// loop cycles whose notices are sent (older cycles of a huge step are skipped).
constexpr int kMaxSwitches = 64;
constexpr double kMaxCycles = 64.0;
// Entries fading out under a track's current one; a further switch during
// the mix drops the oldest.
constexpr std::size_t kMaxMixLayers = 3;

// The index of the last key at or before `time`, or -1 before the first.
int KeyAt(const std::vector<float>& times, float time) {
    // Needs ascending times. With keys at 0, 0.5 and 1, time 0.5 gives index 1; of equal times the
    // last one wins.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

// Where a timeline's values are at `time`.
template <typename T, typename Lerp>
T Sample(const std::vector<float>& times, const std::vector<T>& values, const std::vector<CurveType>& curves,
         float time, Lerp lerp) {
    const int i = KeyAt(times, time);
    // Before the first key its value holds, so a timeline needs at least one key.
    if (i < 0) return values.front();
    const auto k = static_cast<std::size_t>(i);
    // The last key holds for good, and a stepped key holds until the next one.
    if (k + 1 >= times.size() || curves[k] == CurveType::Stepped) return values[k];
    const float span = times[k + 1] - times[k];
    float f = span > 0.0f ? std::clamp((time - times[k]) / span, 0.0f, 1.0f) : 1.0f;
    // Smoothstep: slow at both ends. Between keys at 0.2 and 0.6, time 0.3 gives f = 0.25, which
    // eases to about 0.156.
    if (curves[k] == CurveType::Eased) f = f * f * (3.0f - 2.0f * f);
    return lerp(values[k], values[k + 1], f);
}

// The clip time of something played `time` seconds, looped or once.
float ClipTime(double time, double duration, bool loop) {
    // Also keeps fmod below from dividing by zero.
    if (duration <= 0.0) return 0.0f;
    // A clip played once stays on its final pose.
    if (!loop) return static_cast<float>(std::min(time, duration));
    // The slack goes in before fmod and out after it, so a time a hair short of a cycle's end
    // counts as the start of the next cycle, not as the last pose again. For a clip of 0.4 s, time
    // 1.0 gives 0.2; 0.39999999 gives 0.
    return static_cast<float>(std::max(0.0, std::fmod(time + kSlack, duration) - kSlack));
}

// The weight of a fade-in: 0.1 s into a mix of 0.4 s gives 0.25. No mix duration means full weight
// at once.
float MixAlpha(double mixTime, double mixDuration) {
    return mixDuration <= 0.0 ? 1.0f : static_cast<float>(std::clamp(mixTime / mixDuration, 0.0, 1.0));
}

Color Times(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

// The shorter way round from one angle to another, in degrees.
float AngleDelta(float from, float to) {
    // From 350 to 10 the raw difference is -340, which becomes 20, so a blend does not swing
    // nearly all the way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    else if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void SkeletonAnimation::Describe(Reflect<SkeletonAnimation>& r) {
    r.Field("skeletonData", &SkeletonAnimation::skeletonData_);
    r.Field("animationName", &SkeletonAnimation::animationName_);
    r.Field("loop", &SkeletonAnimation::loop_);
    r.Field("timeScale", &SkeletonAnimation::timeScale_);
    r.Field("skin", &SkeletonAnimation::skin_);
    r.Field("color", &SkeletonAnimation::color_);
    r.Field("size", &SkeletonAnimation::size_);
    r.Base<Renderer>();
}

SkeletonAnimation::~SkeletonAnimation() {
    if (system_) system_->Remove(this);
}

void SkeletonAnimation::Awake() {
    // Joined even without data, so a skeleton that gets its data later is advanced too.
    AnimationSystem::Ensure().Add(this);
    if (!skeletonData_) return;
    // skin_ is a described field and may already hold a requested name. The default goes in first
    // because SetSkin keeps the current skin when the name is unknown, so a wrong name ends on the
    // default.
    const std::string wanted = skin_;
    skin_ = skeletonData_->defaultSkin();
    skinIndex_ = skeletonData_->SkinIndex(skin_);
    if (!wanted.empty()) SetSkin(wanted);
    if (!animationName_.empty()) SetAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::Start() { startRan_ = true; }

// Remove clears system_, so the destructor that follows finds nothing left to do.
void SkeletonAnimation::OnDestroy() {
    if (system_) system_->Remove(this);
}

// The end notices wait in notices_ until the new data, skin and index are all in place, so
// handlers never see the two skeletons mixed. Called from within a handler, Drain returns at once
// and the loop already running delivers them.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    for (Track& t : tracks_) Retire(t);
    tracks_.clear();
    skeletonData_ = std::move(data);
    skin_ = skeletonData_ ? skeletonData_->defaultSkin() : std::string();
    skinIndex_ = skeletonData_ ? skeletonData_->SkinIndex(skin_) : -1;
    poseDirty_ = true;
    // Draw fills the label again from the new data when it finds it empty.
    label_.clear();
    Drain();
}

std::string SkeletonAnimation::SkeletonLabel() const {
    return skeletonData_ ? skeletonData_->skeletonName() : std::string("(no skeleton data)");
}

// Callers look here before they touch the track, so a null result leaves tracks, queue and notices
// as they were.
const AnimationClip* SkeletonAnimation::FindClipOrLog(int track, const std::string& clip) const {
    if (!skeletonData_) {
        Log::Errorf("SkeletonAnimation on '{}': no skeleton data to play the clip '{}'", name(), clip);
        return nullptr;
    }
    if (track < 0 || track >= kMaxTracks) {
        Log::Errorf("SkeletonAnimation on '{}': skeleton '{}': track {} is out of range (0 to {})", name(),
                    SkeletonLabel(), track, kMaxTracks - 1);
        return nullptr;
    }
    const AnimationClip* c = skeletonData_->FindClip(clip);
    if (!c) Log::Errorf("SkeletonAnimation on '{}': skeleton '{}' has no clip '{}'", name(), SkeletonLabel(), clip);
    return c;
}

// The mix duration depends on the pair of clips, the one played before and the new one. With
// nothing before it the entry keeps the duration it was constructed with.
std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const AnimationClip& clip, bool loop,
                                                         const TrackEntry* after) const {
    auto e = std::make_shared<TrackEntry>(skeletonData_, clip, track, loop);
    if (after) e->mixDuration = skeletonData_->GetMix(after->animation(), clip.name);
    return e;
}

// Makes the entry current and notes the end of the old one before the start of the new one. It
// calls no handlers, so AdvanceTrack can go through several entries in one advance; whoever calls
// it must see that Drain follows.
void SkeletonAnimation::Begin(Track& t, std::shared_ptr<TrackEntry> entry) {
    poseDirty_ = true;
    if (t.current) {
        // The entry it replaces fades out under it, when the data asks for a mix.
        if (entry->mixDuration > 0.0f) {
            const TrackEntry& old = *t.current;
            // The layer copies the old entry's times, because from here on they run in the layer
            // while the entry itself stands still. It must copy the pointer before the notice
            // below moves it away.
            t.mixing.push_back({t.current, old.loop, old.trackTime_, old.mixTime_, old.mixDuration});
            if (t.mixing.size() > kMaxMixLayers) t.mixing.erase(t.mixing.begin());
        } else {
            // Without a mix the new entry shows at full weight, so older fades would not be
            // visible.
            t.mixing.clear();
        }
        // The notice now holds the replaced entry, which keeps it alive until its handlers have
        // run.
        notices_.push_back({NoticeKind::End, std::move(t.current), nullptr});
    }
    entry->started_ = true;
    entry->mixTime_ = 0.0;
    t.current = std::move(entry);
    notices_.push_back({NoticeKind::Start, t.current, nullptr});
}

// Empties the track but delivers nothing, so that ClearTracks and SetSkeletonData can finish their
// walk over tracks_ before a handler gets to change it.
void SkeletonAnimation::Retire(Track& t) {
    // Queued entries never started: they go without a notice.
    t.queue.clear();
    t.mixing.clear();
    poseDirty_ = true;
    if (t.current) notices_.push_back({NoticeKind::End, std::move(t.current), nullptr});
    t.current.reset();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& clip, bool loop) {
    const AnimationClip* c = FindClipOrLog(track, clip);
    if (!c) return nullptr;
    // Tracks are made on demand: the first use of track 3 also creates 0 to 2, which stay empty.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    // Made while the old entry is still current, since its clip decides the mix duration.
    auto e = MakeEntry(track, *c, loop, t.current.get());
    t.queue.clear();
    Begin(t, e);
    // Drain comes last: a handler may resize tracks_, which leaves t dangling, or destroy this
    // object. Only the local e is used afterwards, and it is valid even if a handler has already
    // replaced it on the track.
    Drain();
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& clip, bool loop, float delay) {
    const AnimationClip* c = FindClipOrLog(track, clip);
    if (!c) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    // The new clip follows the last queued entry, or the current one when nothing is queued; this
    // also picks the clip it mixes from.
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    auto e = MakeEntry(track, *c, loop, last);
    if (!last) {
        // The entry is current and gives its start notice right away; AdvanceTrack then uses up
        // the delay before the clip moves. A negative delay has no entry to overlap with here and
        // counts as 0.
        e->delay_ = std::max(0.0f, delay);
        Begin(t, e);
        Drain();
        return e;
    }
    // The end of the entry before it, on that entry's own time: a looped
    // one ends the cycle it is in now; a queued one has not started (time 0).
    const double d = last->clip_->duration;
    const double now = last->trackTime_;
    double end = now;
    // For a looped clip of 0.4 s at time 0.5, the cycle in progress ends at 0.8. A clip played
    // once and already past its end counts from now, so the delay is not swallowed by time gone
    // by.
    if (d > 0.0) end = last->loop ? d * (std::floor((now + kSlack) / d) + 1.0) : std::max(d, now);
    // Measured on the track time of the entry before it, not on a clock. A negative delay may put
    // it in the past; AdvanceTrack then switches at its next step.
    e->startAt_ = end + delay;
    // No Drain here: a queued entry has no notice until it becomes current.
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

// A track that was never used is ignored without an error.
void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Retire(tracks_[static_cast<std::size_t>(track)]);
    Drain();
}

void SkeletonAnimation::ClearTracks() {
    for (Track& t : tracks_) Retire(t);
    Drain();
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) {
    if (!skeletonData_ || !skeletonData_->HasSkin(skinName)) {
        Log::Errorf("SkeletonAnimation on '{}': skeleton '{}' has no skin '{}'; the skin stays '{}'", name(),
                    SkeletonLabel(), skinName, skin_);
        return false;
    }
    // The pose stays valid, because it holds attachment keys and Draw looks them up with
    // skinIndex_.
    skin_ = skinName;
    skinIndex_ = skeletonData_->SkinIndex(skin_);
    return true;
}

std::string SkeletonAnimation::DebugLabel() const {
    for (const Track& t : tracks_)
        if (t.current) return SkeletonLabel() + ": " + t.current->animation();
    return SkeletonLabel() + ": (none)";
}

// ---------------------------------------------------------------- advancing

void SkeletonAnimation::Advance(float deltaTime) {
    // Time never runs backwards: a negative frame time or scale gives 0. Cross relies on this, as
    // it expects `to` not to lie before `from`.
    const double dt = std::max(0.0, static_cast<double>(deltaTime) * std::max(0.0f, timeScale_));
    if (dt > 0.0) poseDirty_ = true;
    for (Track& t : tracks_) {
        // The layers move before the track does. An entry replaced in AdvanceTrack below becomes a
        // layer at its switch time and must not also receive the whole dt here.
        for (MixLayer& l : t.mixing) {
            const double step = dt * std::max(0.0f, l.entry->timeScale);
            l.time += step;
            l.mixTime += step;
        }
        AdvanceTrack(t, dt);
        // Layers under one that has fully faded in are no longer seen.
        if (!t.current || t.current->mixAlpha() >= 1.0f) {
            t.mixing.clear();
            continue;
        }
        // Looks from the newest layer down for one that has fully faded in and drops what lies
        // under it. It then becomes the oldest, which UpdatePose draws at full weight, so the
        // picture does not jump. Layer 0 has nothing under it and is not tested.
        for (std::size_t i = t.mixing.size(); i-- > 1;) {
            if (MixAlpha(t.mixing[i].mixTime, t.mixing[i].mixDuration) >= 1.0f) {
                t.mixing.erase(t.mixing.begin(), t.mixing.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    // Handlers run only after the loop over tracks_, which they may resize.
    Drain();
}

// Spends dt on the current entry and, when a queued one takes over, hands it the rest, so a long
// frame loses no time. `remaining` is in skeleton time, while step, delay and track times are in
// the entry's own time, hence the factor on the way in and the division on the way out.
void SkeletonAnimation::AdvanceTrack(Track& t, double dt) {
    double remaining = dt;  // seconds of skeleton time still to spend
    for (int guard = 0; t.current && guard < kMaxSwitches; ++guard) {
        TrackEntry* e = t.current.get();
        const double scale = std::max(0.0f, e->timeScale);
        double step = remaining * scale;
        if (e->delay_ > 0.0) {
            // Still waiting: advanced_ stays false, so events at time 0 are kept for when the clip
            // really starts.
            if (step + kSlack < e->delay_) {
                e->delay_ -= step;
                return;
            }
            // The wait ends within this advance; the rest of it plays the clip.
            step = std::max(0.0, step - e->delay_);
            e->delay_ = 0.0;
            // With dt 0.1, scale 2 and a delay of 0.04, step is 0.2; 0.16 of it plays the clip,
            // which is 0.08 of skeleton time. A scale of 0 has nothing to hand on, and the test
            // avoids dividing by it.
            remaining = scale > 0.0 ? step / scale : 0.0;
        }
        const double from = e->trackTime_;
        const double to = from + step;
        if (!t.queue.empty() && to + kSlack >= t.queue.front()->startAt_) {
            // The queued entry takes over within this advance, and plays the rest of it.
            const double at = std::clamp(t.queue.front()->startAt_, from, to);
            // Called before Begin, so the old entry's last events and completion are noted ahead
            // of its end. Going from 0.9 to 1.1 with a takeover at 1.0, the old entry reports up
            // to 1.0 and the new one gets the remaining 0.1 at scale 1.
            Cross(t.current, from, at);
            e->trackTime_ = at;
            e->mixTime_ += at - from;
            e->advanced_ = true;
            remaining = scale > 0.0 ? (to - at) / scale : 0.0;
            std::shared_ptr<TrackEntry> next = std::move(t.queue.front());
            t.queue.erase(t.queue.begin());
            Begin(t, std::move(next));
            continue;
        }
        Cross(t.current, from, to);
        e->trackTime_ = to;
        e->mixTime_ += step;
        e->advanced_ = true;
        return;
    }
}

// Notes the events and completions between two track times. Consecutive advances share a border
// that belongs to the earlier one, so nothing is reported twice or missed.
void SkeletonAnimation::Cross(const std::shared_ptr<TrackEntry>& e, double from, double to) {
    const AnimationClip& c = *e->clip_;
    const double d = c.duration;
    // A time of the clip is reached in this advance when it lies in (from, to];
    // the entry's first advance also takes the time 0 itself.
    const bool first = !e->advanced_;
    // The slack is added on both sides, so a time that rounding puts just beyond `to` is taken now
    // and excluded by the next advance.
    auto reached = [&](double at) { return at <= to + kSlack && (first || at > from + kSlack); };
    auto event = [&](const AnimationEvent& ev) { notices_.push_back({NoticeKind::Event, e, &ev}); };
    auto complete = [&] { notices_.push_back({NoticeKind::Complete, e, nullptr}); };

    if (d <= 0.0) {
        // A clip of no length is over as soon as it plays.
        if (!first) return;
        for (const AnimationEvent& ev : c.events) event(ev);
        complete();
        return;
    }
    if (!e->loop) {
        // Events go first, so one placed exactly at the end still precedes the completion.
        for (const AnimationEvent& ev : c.events)
            if (reached(ev.time)) event(ev);
        if (reached(d)) complete();
        return;
    }
    // k0 and k1 are the cycles that hold `from` and `to`. For a clip of 0.4 s going from 0.3 to
    // 0.5 they are 0 and 1: an event at 0.35 fires, the cycle completes at 0.4, then an event at
    // 0.05 fires at 0.45.
    double k0 = first ? 0.0 : std::floor((from + kSlack) / d);
    const double k1 = std::floor((to + kSlack) / d);
    // Only the latest cycles are kept, which also keeps the count small enough for the int below.
    if (k1 - k0 > kMaxCycles) k0 = k1 - kMaxCycles;
    const int cycles = static_cast<int>(k1 - k0);
    // Both end cycles are usually covered only in part, so they are included and reached() sorts
    // out their times.
    for (int i = 0; i <= cycles; ++i) {
        const double base = (k0 + i) * d;
        for (const AnimationEvent& ev : c.events)
            if (reached(base + ev.time)) event(ev);
        if (reached(base + d)) complete();
    }
}

void SkeletonAnimation::Drain() {
    // Handlers may set clips here (their notices join the list and are
    // delivered by this loop) or destroy this very skeleton.
    if (draining_ || notices_.empty()) return;
    draining_ = true;
    // Tells after each handler whether this object still exists.
    const Ref<SkeletonAnimation> self(this);
    // By index and with the size read anew each time, since handlers may append to the list and
    // make it reallocate.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        // Moved out for the same reason; the local notice also keeps the entry alive through both
        // handlers, even if the skeleton goes.
        const Notice n = std::move(notices_[i]);
        TrackEntry* e = n.entry.get();
        switch (n.kind) {
            case NoticeKind::Start:
                e->onStart(e);
                if (self) onStart(e);
                break;
            case NoticeKind::End:
                e->onEnd(e);
                if (self) onEnd(e);
                break;
            case NoticeKind::Complete:
                e->onComplete(e);
                if (self) onComplete(e);
                break;
            case NoticeKind::Event:
                e->onEvent(e, *n.event);
                if (self) onEvent(e, *n.event);
                break;
        }
        // No member may be touched from here on, not even draining_.
        if (!self) return;  // destroyed by a handler: nothing more is said
    }
    notices_.clear();
    draining_ = false;
}

// ---------------------------------------------------------------- posing

void SkeletonAnimation::SetupPose(Pose& p) const {
    const SkeletonData& data = *skeletonData_;
    const auto& bones = data.bones();
    const auto& slots = data.slots();
    p.bones.resize(bones.size());
    p.colors.resize(slots.size());
    p.keys.resize(slots.size());
    for (std::size_t i = 0; i < bones.size(); ++i) p.bones[i] = {bones[i].rotation, bones[i].position, bones[i].scale};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        p.colors[i] = slots[i].color;
        p.keys[i] = slots[i].attachment;
    }
}

// Writes only what the clip has timelines for. Bone keys are offsets from the setup pose, not from
// what p holds, so a higher track replaces a lower one's value: setup rotation 30 with a key of 15
// gives 45, whatever was there before. Bone and slot numbers are used unchecked and must fit the
// data.
void SkeletonAnimation::ApplyClip(const AnimationClip& clip, float time, Pose& p, const SkeletonData& data) {
    const auto& bones = data.bones();
    auto lerp2 = [](const glm::vec2& a, const glm::vec2& b, float f) { return a + (b - a) * f; };
    for (const BoneTimeline& line : clip.boneTimelines) {
        const glm::vec2 v = Sample(line.times, line.values, line.curves, time, lerp2);
        const BoneData& setup = bones[static_cast<std::size_t>(line.bone)];
        BonePose& b = p.bones[static_cast<std::size_t>(line.bone)];
        switch (line.property) {
            case BoneTimeline::Property::Rotate: b.rotation = setup.rotation + v.x; break;
            case BoneTimeline::Property::Translate: b.position = setup.position + v; break;
            case BoneTimeline::Property::Scale: b.scale = setup.scale * v; break;
        }
    }
    for (const AttachmentTimeline& line : clip.attachmentTimelines) {
        // Before its first key a slot keeps what it had.
        const int k = KeyAt(line.times, time);
        if (k >= 0) p.keys[static_cast<std::size_t>(line.slot)] = line.keys[static_cast<std::size_t>(k)];
    }
    // Colours are absolute and replace the slot's setup colour.
    for (const ColorTimeline& line : clip.colorTimelines)
        p.colors[static_cast<std::size_t>(line.slot)] = Sample(line.times, line.colors, line.curves, time, Color::Lerp);
}

// Both poses must come from the same skeleton, as they are matched by index. A rotation goes the
// shorter way: from 350 towards 10 at alpha 0.5 it reaches 360, not 180.
void SkeletonAnimation::Blend(Pose& p, const Pose& target, float alpha) {
    for (std::size_t i = 0; i < p.bones.size(); ++i) {
        BonePose& b = p.bones[i];
        const BonePose& t = target.bones[i];
        b.rotation += AngleDelta(b.rotation, t.rotation) * alpha;
        b.position += (t.position - b.position) * alpha;
        b.scale += (t.scale - b.scale) * alpha;
    }
    for (std::size_t i = 0; i < p.colors.size(); ++i) p.colors[i] = Color::Lerp(p.colors[i], target.colors[i], alpha);
    // An attachment cannot be half shown: the newer one shows from halfway.
    if (alpha >= 0.5f) p.keys = target.keys;
}

void SkeletonAnimation::UpdatePose() {
    if (!poseDirty_ || !skeletonData_) return;
    // Until something marks the pose dirty again, further draws and queries reuse it.
    poseDirty_ = false;
    const SkeletonData& data = *skeletonData_;
    SetupPose(pose_);
    for (const Track& t : tracks_) {
        if (!t.current) continue;
        const TrackEntry& e = *t.current;
        if (t.mixing.empty()) {
            // With nothing to mix from, the clip shows at full weight, even if the entry has a mix
            // duration.
            ApplyClip(*e.clip_, e.animationTime(), pose_, data);
            continue;
        }
        // Mixing: the oldest entry over what the tracks below gave, then each
        // newer one faded in over it by its own mix weight.
        base_ = pose_;
        // The oldest has nothing under it to fade from, so its own mix weight is not used.
        const MixLayer& oldest = t.mixing.front();
        ApplyClip(*oldest.entry->clip_, ClipTime(oldest.time, oldest.entry->clip_->duration, oldest.loop), pose_, data);
        for (std::size_t i = 1; i < t.mixing.size(); ++i) {
            const MixLayer& l = t.mixing[i];
            target_ = base_;
            ApplyClip(*l.entry->clip_, ClipTime(l.time, l.entry->clip_->duration, l.loop), target_, data);
            Blend(pose_, target_, MixAlpha(l.mixTime, l.mixDuration));
        }
        target_ = base_;
        ApplyClip(*e.clip_, e.animationTime(), target_, data);
        // The current entry fades in last, over the sum of the older ones: a bone at 10 degrees
        // with a target of 50 stands at 20 when the weight is 0.25.
        Blend(pose_, target_, e.mixAlpha());
    }
    const auto& bones = data.bones();
    world_.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BonePose& b = pose_.bones[i];
        const BoneTransform local = BoneTransform::Of(b.position, b.rotation, b.scale);
        const int parent = bones[i].parent;
        // Relies on parents being listed before their children, so that the parent's transform is
        // already this pose's. A bone with a negative parent is a root.
        world_[i] = parent >= 0 ? world_[static_cast<std::size_t>(parent)] * local : local;
    }
}

BoneTransform SkeletonAnimation::BoneWorld(int bone) {
    // The update comes before the bounds check, because it sizes world_.
    UpdatePose();
    if (bone < 0 || bone >= static_cast<int>(world_.size())) return {};
    return world_[static_cast<std::size_t>(bone)];
}

Color SkeletonAnimation::SlotColor(int slot) {
    UpdatePose();
    if (slot < 0 || slot >= static_cast<int>(pose_.colors.size())) return Color::white();
    return pose_.colors[static_cast<std::size_t>(slot)];
}

std::string SkeletonAnimation::SlotAttachment(int slot) {
    UpdatePose();
    if (slot < 0 || slot >= static_cast<int>(pose_.keys.size())) return {};
    const int key = pose_.keys[static_cast<std::size_t>(slot)];
    const auto& names = skeletonData_->slots()[static_cast<std::size_t>(slot)].attachmentNames;
    return key < 0 ? std::string() : names[static_cast<std::size_t>(key)];
}

// ---------------------------------------------------------------- drawing

void SkeletonAnimation::DrawPlaceholder(DrawList& list, const CameraView& view, const DrawKey& base) {
    const glm::mat4 m = transform()->localToWorldMatrix();
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 world(m * glm::vec4(local[i], 0.0f, 1.0f));
        // If one corner cannot be projected, the whole box is left out.
        if (!view.ToScreen(view.ToCamera(world), screen[i])) return;
    }
    list.AddPlaceholder(screen, DebugLabel(), KeyFor(view, base, glm::vec3(m[3])));
}

void SkeletonAnimation::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    if (!visible_) return;
    if (!skeletonData_ || skeletonData_->bones().empty()) {
        DrawPlaceholder(list, view, base);
        return;
    }
    UpdatePose();
    const SkeletonData& data = *skeletonData_;
    const auto& resolved = data.Resolved();
    const auto& attachments = data.attachments();
    const auto& slots = data.slots();
    const glm::mat4 m = transform()->localToWorldMatrix();
    // The points lie in the plane z = 0, so the matrix's x and y axes and its origin are enough to
    // place them.
    const glm::vec3 mx(m[0]), my(m[1]), mo(m[3]);
    const DrawKey key = KeyFor(view, base, mo);
    if (label_.empty()) label_ = data.skeletonName();

    // Runs of quads of one texture go to the list together.
    thread_local std::vector<glm::vec3> points;
    thread_local std::vector<glm::vec2> uvs;
    thread_local std::vector<Rgba8> colors;
    thread_local std::vector<std::uint32_t> indices;
    // The buffers are shared by all skeletons drawn on this thread and keep their capacity, so
    // each draw has to empty them first.
    points.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    // Points at the sprite's own shared pointer, which saves a copy for every slot. It is null
    // until the first textured quad.
    const std::shared_ptr<const Texture>* texture = nullptr;
    auto flush = [&] {
        // The test also protects the null texture: points are added only after texture has been
        // set.
        if (!points.empty())
            AddWorldTriangles(list, view, *texture, points.data(), uvs.data(), colors.data(), points.size(),
                              indices.data(), indices.size(), key, label_);
        points.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The same key may lead to different attachments in different skins; a negative result
        // means that the slot shows nothing.
        const int at = data.AttachmentFor(skinIndex_, static_cast<int>(i), pose_.keys[i]);
        if (at < 0) continue;
        const AttachmentData& a = attachments[static_cast<std::size_t>(at)];
        const ResolvedAttachment& r = resolved[static_cast<std::size_t>(at)];
        // The three tints multiply, alpha included: 0.5 on the skeleton and 0.5 on the slot leave
        // 0.25.
        const Color c = Times(Times(color_, pose_.colors[i]), a.color);
        if (c.a <= 0.0f) continue;
        const BoneTransform& w = world_[static_cast<std::size_t>(slots[i].bone)];
        glm::vec3 corners[4];
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 p = w.Apply(r.corners[k]);
            corners[k] = mx * p.x + my * p.y + mo;
        }
        if (r.sprite->isPlaceholder()) {
            // The quads gathered so far go out first, so that the box keeps its place in the slot
            // order.
            flush();
            glm::vec2 screen[4];
            bool seen = true;
            for (int k = 0; k < 4 && seen; ++k) seen = view.ToScreen(view.ToCamera(corners[k]), screen[k]);
            if (seen) list.AddPlaceholder(screen, r.sprite->spriteName(), key);
            continue;
        }
        if (!texture || texture->get() != r.sprite->texture().get()) {
            // Flushed before texture changes, because the gathered quads belong to the old one.
            // Slots are not regrouped by texture, as that would break their draw order.
            flush();
            texture = &r.sprite->texture();
        }
        // Indices count from the start of the run: the second quad has first = 4 and adds 4, 5, 6
        // and 6, 7, 4.
        const auto first = static_cast<std::uint32_t>(points.size());
        const Rgba8 rgba = Rgba8::From(c);
        for (int k = 0; k < 4; ++k) {
            points.push_back(corners[k]);
            uvs.push_back(r.uvs[k]);
            colors.push_back(rgba);
        }
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    // The last run has no texture change after it to send it off.
    flush();
}

}  // namespace dm
