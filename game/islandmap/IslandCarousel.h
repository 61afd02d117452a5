#pragma once
// IslandCarousel: moves the strip that carries the six islands of the
// island map, one island centred in the view at a time (world x = 0).
//
// - First frame: the island of the stored theme is centred at once, its
//   reveal starts and input opens.
// - A finger down (anywhere: the gesture recogniser's finger events) stops a
//   slide where it is; while the finger is down the strip follows finger 0
//   along x at each physics step, smoothed, and held inside [minX, maxX].
// - Finger up: the strip slides (0.5 s) to the island nearest where the
//   finger has put it (a drag that ends past the middle between two islands
//   goes on), or to the next island in the swipe's direction when the
//   finger ran a quarter of the screen's width or more in the last 0.3 s (a
//   quick swipe). Both are measured from the finger on the screen, frame by
//   frame on the engine's clock, never from the strip's smoothed follow.
// - A tap on an island off centre (its ThemeIsland) slides there (0.8 s).
// - A slide that brings another island to the centre reveals it at its end.
// - LockInput (a level was picked) shuts fingers and taps out for good.
//
// The strip's local position is set by the slides and its world position by
// the drag: the scene gives it no offset parent, so the two agree.
//
// What an island shows (its nodes, decorations and hint: `islandContents`)
// sleeps while no part of it can be in the main camera's view, and wakes as
// soon as a drag or a slide brings it within reach: the map holds six
// islands of fifteen nodes, and only one or two are ever on screen. The
// islands themselves (their colliders, walks and reveals) never sleep.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>

#include <array>
#include <deque>
#include <utility>
#include <vector>

namespace dm {

class GameObject;
class Transform;
class TweenPosition;

class IslandCarousel : public Behaviour {
public:
    static void Describe(Reflect<IslandCarousel>& r);

    static constexpr int kIslandCount = 6;
    // A release counts as a swipe when the finger ran this share of the
    // screen's width within the last kSwipeSeconds.
    static constexpr float kSwipeScreenShare = 0.25f;
    static constexpr double kSwipeSeconds = 0.3;
    // A slide longer than this is heard.
    static constexpr float kWhooshDistance = 5.0f;
    static constexpr float kSnapSeconds = 0.5f;
    static constexpr float kTapSlideSeconds = 0.8f;
    // Entry i is the strip x that centres island i.
    static constexpr std::array<float, kIslandCount> kIslandAnchors{0.0f, -21.0f, -42.0f, -63.0f, -84.0f, -105.0f};

    Ref<Transform> strip;
    bool inputReady = false;
    glm::vec2 dragAxes{1.0f, 0.0f};
    float followSpeed = 10.0f;
    float minX = -120.0f;
    float maxX = 5.0f;
    // The islands in theme order (index = theme - 1).
    std::vector<Ref<GameObject>> islands;
    Ref<GameObject> currentIsland;
    // Entry i: what island i shows, which sleeps while out of view; may be empty.
    std::vector<Ref<GameObject>> islandContents;
    // How far an island's content reaches to either side of its centre.
    float contentReach = 8.5f;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // Finger events of the gesture recogniser, by name.
    void OnFingerDown();
    void OnFingerUp();

    // Slides to island `index` (0..5).
    void MoveToIsland(int index);
    void LockInput();
    // Starts the reveal of the current island; also a named call.
    void TargetIslandLively();

    bool dragging() const { return dragging_; }
    const glm::vec3& dragLag() const { return dragLag_; }
    float targetX() const { return targetX_; }
    // The index of an island of the list, or -1.
    int IndexOf(const GameObject* island) const;
    // Wakes the contents of the islands that reach into the view, and puts the others to sleep.
    void WakeIslandsInView();

private:
    GameObject* IslandAt(int index) const;
    void UpdateIslandColliders(const GameObject* centred);
    void SnapTo(int index);
    // The island whose anchor is nearest a strip x.
    static int NearestAnchor(float stripX);
    // Adds the finger's screen x now to the trail.
    void RecordFinger();
    // How far (screen pixels, signed) the finger ran in the last kSwipeSeconds.
    float SwipeRun() const;
    void SlideTo(float anchorX, float duration, UITweener::Method method);
    void FollowFinger();
    glm::vec3 FingerToWorld();

    bool dragging_ = false;
    glm::vec3 fingerScreenPoint_{0.0f};
    glm::vec3 fingerWorldPoint_{0.0f};
    glm::vec3 dragOffset_{0.0f};
    glm::vec3 fingerStartPoint_{0.0f};
    glm::vec3 stripStartPosition_{0.0f};
    Ref<TweenPosition> slideTween_;
    glm::vec3 dragLag_{0.0f};
    float targetX_ = 0.0f;
    bool warnedNoCamera_ = false;
    // The finger's screen x at each frame of the drag (engine time, x), the
    // last kSwipeSeconds of it and one sample before.
    std::deque<std::pair<double, float>> fingerTrail_;
};

}  // namespace dm
