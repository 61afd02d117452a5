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
// - Posing: the skeleton is posed from its tracks when it is drawn after a
//   change (lower tracks first, later ones over them, each key relative to
//   the setup pose). A clip that takes over a track from another crossfades
//   from the old one, which plays on unseen, over the entry's mixDuration.
// - Drawing: the slots in draw order, each attachment a textured quad of
//   the skeleton's atlas, tinted by the skeleton's colour, the slot's and
//   the attachment's; the object's transform places, scales and flips it
//   (a negative scale mirrors it). Data without bones draws a placeholder
//   box that names the skeleton and its clip.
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
    // The placeholder's size in world units (data without bones).
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& s) { size_ = s; }
    void Draw(DrawList& list, const CameraView& view, const DrawKey& key) override;

    // What the placeholder drawing shows for data without bones:
    // "<skeleton>: <clip of the lowest busy track>".
    std::string DebugLabel() const;

    // The pose of the tracks as they are now, in the skeleton's own space
    // (before the object's transform): a bone's transform (identity for an
    // unknown index), a slot's colour and the name of the attachment it
    // shows ("" for none).
    BoneTransform BoneWorld(int bone);
    Color SlotColor(int slot);
    std::string SlotAttachment(int slot);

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
    // An entry that was replaced while the one after it fades in: it plays
    // on, unseen by notices, until that mix is over.
    struct MixLayer {
        std::shared_ptr<TrackEntry> entry;  // keeps its clip
        bool loop = false;
        double time = 0.0;     // its own track time, going on
        double mixTime = 0.0;  // of its own fade-in, going on
        double mixDuration = 0.0;
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;  // in order of play
        std::vector<MixLayer> mixing;                     // oldest first, below current
    };
    // A bone's local pose, a slot's colour and attachment.
    struct BonePose {
        float rotation;
        glm::vec2 position;
        glm::vec2 scale;
    };
    struct Pose {
        std::vector<BonePose> bones;
        std::vector<Color> colors;
        std::vector<int> keys;
    };

    std::string SkeletonLabel() const;
    const AnimationClip* FindClipOrLog(int track, const std::string& clip) const;
    std::shared_ptr<TrackEntry> MakeEntry(int track, const AnimationClip& clip, bool loop, const TrackEntry* after) const;
    void Begin(Track& t, std::shared_ptr<TrackEntry> entry);
    void Retire(Track& t);
    void AdvanceTrack(Track& t, double dt);
    void Cross(const std::shared_ptr<TrackEntry>& e, double from, double to);
    void Drain();
    void UpdatePose();
    void SetupPose(Pose& p) const;
    static void ApplyClip(const AnimationClip& clip, float time, Pose& p, const SkeletonData& data);
    static void Blend(Pose& p, const Pose& target, float alpha);
    void DrawPlaceholder(DrawList& list, const CameraView& view, const DrawKey& base);

    // Data fields.
    std::shared_ptr<SkeletonData> skeletonData_;
    std::string animationName_;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    std::string skin_;
    Color color_ = Color::white();
    glm::vec2 size_{2.0f, 2.0f};

    bool visible_ = true;
    int skinIndex_ = -1;
    std::vector<Track> tracks_;
    bool poseDirty_ = true;
    Pose pose_, base_, target_;  // the pose, and room to mix in
    std::vector<BoneTransform> world_;
    std::string label_;  // the skeleton's name, as drawn items carry it
    std::vector<Notice> notices_;
    bool draining_ = false;
    bool startRan_ = false;  // advanced only once Start has run
    AnimationSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace dm
