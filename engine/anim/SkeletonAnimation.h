#pragma once
// SkeletonAnimation: plays the clips of a SkeletonData on numbered tracks.
//
// - SetAnimation(track, clip, loop) replaces what the track plays (and drops
//   what was queued there); AddAnimation queues a clip behind the last entry
//   of the track: it takes over when that entry ends (a looped one: at the
//   end of the cycle it is in when queued) plus `delay` seconds (negative:
//   before the end). On an empty track it starts at once, after `delay`.
// - The animation system advances every started, active and enabled
//   skeleton once a frame by the game's scaled frame time, times the
//   skeleton's timeScale, times each entry's.
// - Notices: start (an entry becomes current), end (it is replaced or
//   cleared), complete (it reaches its end, every cycle when looped) and
//   the clip's named events, each once in the advance that reaches its time.
//   The entry's own handlers run first, then the skeleton's. Notices are
//   collected and delivered afterwards, so a handler may set clips, create
//   objects or destroy anything, this skeleton's object included.
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace dm {

template <typename T>
class Reflect;
class AnimationSystem;

// Drawn as a placeholder box that names the skeleton and its clip until
// there is art for it.
class SkeletonAnimation : public Renderer {
public:
    static constexpr int kMaxTracks = 16;

    SkeletonAnimation() = default;
    ~SkeletonAnimation() override;
    static void Describe(Reflect<SkeletonAnimation>& r);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The data; setting it clears every track (with end notices) and takes its default skin.
    const std::shared_ptr<SkeletonData>& skeletonData() const { return skeletonData_; }
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);

    // Null, with an error naming the skeleton and the clip, when the clip is
    // unknown or the track out of range; nothing changes then.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& clip, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& clip, bool loop, float delay);
    // The track's current entry, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Multiplies the frame time for every track; 0 stops the skeleton.
    // A negative scale counts as 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Skins by name; an unknown one is an error and keeps the current skin.
    const std::string& skin() const { return skin_; }
    bool SetSkin(const std::string& name);

    // The whole skeleton's tint, and whether it is drawn.
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    // The placeholder's size in world units.
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& s) { size_ = s; }
    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

    // What the placeholder drawing shows until there is art:
    // "<skeleton>: <clip of the lowest busy track>".
    std::string DebugLabel() const;

    // Moves every track on by `deltaTime` seconds of game time (scaled here
    // by timeScale) and delivers the notices. The animation system calls it.
    void Advance(float deltaTime);

    Event<TrackEntry*> onStart;
    Event<TrackEntry*> onEnd;
    Event<TrackEntry*> onComplete;
    Event<TrackEntry*, const AnimationEvent&> onEvent;

private:
    friend class AnimationSystem;

    enum class NoticeKind { Start, End, Complete, Event };
    struct Notice {
        NoticeKind kind;
        std::shared_ptr<TrackEntry> entry;
        const AnimationEvent* event = nullptr;  // into the entry's data
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;  // in order of play
    };

    std::string SkeletonLabel() const;
    const AnimationClip* FindClipOrLog(int track, const std::string& clip) const;
    std::shared_ptr<TrackEntry> MakeEntry(int track, const AnimationClip& clip, bool loop, const TrackEntry* after) const;
    void Begin(Track& t, std::shared_ptr<TrackEntry> entry);
    void Retire(Track& t);
    void AdvanceTrack(Track& t, double dt);
    void Cross(const std::shared_ptr<TrackEntry>& e, double from, double to);
    void Drain();

    // Data fields.
    std::shared_ptr<SkeletonData> skeletonData_;
    std::string animationName_;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    std::string skin_;
    Color color_ = Color::white();
    glm::vec2 size_{2.0f, 2.0f};

    bool visible_ = true;
    std::vector<Track> tracks_;
    std::vector<Notice> notices_;
    bool draining_ = false;
    bool startRan_ = false;  // advanced only once Start has run
    AnimationSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace dm
