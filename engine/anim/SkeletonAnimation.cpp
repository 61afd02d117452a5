#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Transform.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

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
    AnimationSystem::Ensure().Add(this);
    if (!skeletonData_) return;
    const std::string wanted = skin_;
    skin_ = skeletonData_->defaultSkin();
    if (!wanted.empty()) SetSkin(wanted);
    if (!animationName_.empty()) SetAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::Start() { startRan_ = true; }

void SkeletonAnimation::OnDestroy() {
    if (system_) system_->Remove(this);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    for (Track& t : tracks_) Retire(t);
    tracks_.clear();
    skeletonData_ = std::move(data);
    skin_ = skeletonData_ ? skeletonData_->defaultSkin() : std::string();
    Drain();
}

std::string SkeletonAnimation::SkeletonLabel() const {
    return skeletonData_ ? skeletonData_->skeletonName() : std::string("(no skeleton data)");
}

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

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const AnimationClip& clip, bool loop,
                                                         const TrackEntry* after) const {
    auto e = std::make_shared<TrackEntry>(skeletonData_, clip, track, loop);
    if (after) e->mixDuration = skeletonData_->GetMix(after->animation(), clip.name);
    return e;
}

void SkeletonAnimation::Begin(Track& t, std::shared_ptr<TrackEntry> entry) {
    if (t.current) notices_.push_back({NoticeKind::End, std::move(t.current), nullptr});
    entry->started_ = true;
    entry->mixTime_ = 0.0;
    t.current = std::move(entry);
    notices_.push_back({NoticeKind::Start, t.current, nullptr});
}

void SkeletonAnimation::Retire(Track& t) {
    // Queued entries never started: they go without a notice.
    t.queue.clear();
    if (t.current) notices_.push_back({NoticeKind::End, std::move(t.current), nullptr});
    t.current.reset();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& clip, bool loop) {
    const AnimationClip* c = FindClipOrLog(track, clip);
    if (!c) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    auto e = MakeEntry(track, *c, loop, t.current.get());
    t.queue.clear();
    Begin(t, e);
    Drain();
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& clip, bool loop, float delay) {
    const AnimationClip* c = FindClipOrLog(track, clip);
    if (!c) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    auto e = MakeEntry(track, *c, loop, last);
    if (!last) {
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
    if (d > 0.0) end = last->loop ? d * (std::floor((now + kSlack) / d) + 1.0) : std::max(d, now);
    e->startAt_ = end + delay;
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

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
    skin_ = skinName;
    return true;
}

std::string SkeletonAnimation::DebugLabel() const {
    for (const Track& t : tracks_)
        if (t.current) return SkeletonLabel() + ": " + t.current->animation();
    return SkeletonLabel() + ": (none)";
}

// ---------------------------------------------------------------- advancing

void SkeletonAnimation::Advance(float deltaTime) {
    const double dt = static_cast<double>(deltaTime) * std::max(0.0f, timeScale_);
    for (Track& t : tracks_) AdvanceTrack(t, std::max(0.0, dt));
    Drain();
}

void SkeletonAnimation::AdvanceTrack(Track& t, double dt) {
    double remaining = dt;  // seconds of skeleton time still to spend
    for (int guard = 0; t.current && guard < kMaxSwitches; ++guard) {
        TrackEntry* e = t.current.get();
        const double scale = std::max(0.0f, e->timeScale);
        double step = remaining * scale;
        if (e->delay_ > 0.0) {
            if (step + kSlack < e->delay_) {
                e->delay_ -= step;
                return;
            }
            // The wait ends within this advance; the rest of it plays the clip.
            step = std::max(0.0, step - e->delay_);
            e->delay_ = 0.0;
            remaining = scale > 0.0 ? step / scale : 0.0;
        }
        const double from = e->trackTime_;
        const double to = from + step;
        if (!t.queue.empty() && to + kSlack >= t.queue.front()->startAt_) {
            // The queued entry takes over within this advance, and plays the rest of it.
            const double at = std::clamp(t.queue.front()->startAt_, from, to);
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

void SkeletonAnimation::Cross(const std::shared_ptr<TrackEntry>& e, double from, double to) {
    const AnimationClip& c = *e->clip_;
    const double d = c.duration;
    // A time of the clip is reached in this advance when it lies in (from, to];
    // the entry's first advance also takes the time 0 itself.
    const bool first = !e->advanced_;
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
        for (const AnimationEvent& ev : c.events)
            if (reached(ev.time)) event(ev);
        if (reached(d)) complete();
        return;
    }
    double k0 = first ? 0.0 : std::floor((from + kSlack) / d);
    const double k1 = std::floor((to + kSlack) / d);
    if (k1 - k0 > kMaxCycles) k0 = k1 - kMaxCycles;
    const int cycles = static_cast<int>(k1 - k0);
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
    const Ref<SkeletonAnimation> self(this);
    for (std::size_t i = 0; i < notices_.size(); ++i) {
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
        if (!self) return;  // destroyed by a handler: nothing more is said
    }
    notices_.clear();
    draining_ = false;
}

void SkeletonAnimation::Draw(DrawList& list, const CameraView& view, const DrawKey& base) {
    if (!visible_) return;
    const glm::mat4 m = transform()->localToWorldMatrix();
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 world(m * glm::vec4(local[i], 0.0f, 1.0f));
        if (!view.ToScreen(view.ToCamera(world), screen[i])) return;
    }
    list.AddPlaceholder(screen, DebugLabel(), KeyFor(view, base, glm::vec3(m[3])));
}

}  // namespace dm
