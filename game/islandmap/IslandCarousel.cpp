/*
 * Turns finger events and island taps into movement of the strip. A press notes where finger and
 * strip stood; physics steps then ease the strip toward that start plus the finger's offset, while
 * late updates sample the finger for the swipe test and switch island contents by distance. A
 * release and a tap both end in SlideTo, which hands the strip to a position tween and books the
 * reveal for the end of it. Finger events are dropped while `inputReady` is false; Start sets it
 * once the strip is placed.
 */
#include "game/islandmap/IslandCarousel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/display/TweenHelper.h"
#include "game/islandmap/ThemeIsland.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dm {

void IslandCarousel::Describe(Reflect<IslandCarousel>& r) {
    r.Field("strip", &IslandCarousel::strip);
    r.Field("inputReady", &IslandCarousel::inputReady);
    r.Field("dragAxes", &IslandCarousel::dragAxes);
    r.Field("followSpeed", &IslandCarousel::followSpeed);
    r.Field("minX", &IslandCarousel::minX);
    r.Field("maxX", &IslandCarousel::maxX);
    r.Field("islands", &IslandCarousel::islands);
    r.Field("currentIsland", &IslandCarousel::currentIsland);
    r.Field("islandContents", &IslandCarousel::islandContents);
    r.Field("contentReach", &IslandCarousel::contentReach);
    r.Method("OnFingerDown", &IslandCarousel::OnFingerDown);
    r.Method("OnFingerUp", &IslandCarousel::OnFingerUp);
    // SlideTo books this method and OnFingerDown cancels it by the same string, so a rename has to
    // reach all of them.
    r.Method("TargetIslandLively", &IslandCarousel::TargetIslandLively);
}

// Null stands for an index out of range as well as for an entry whose object is gone, so callers
// may pass any of the six indices even when the list is shorter.
GameObject* IslandCarousel::IslandAt(int index) const {
    if (index < 0 || index >= static_cast<int>(islands.size())) return nullptr;
    return islands[static_cast<std::size_t>(index)].Get();
}

// The null test inside the loop keeps a null `island` from matching an empty entry; it gives -1.
int IslandCarousel::IndexOf(const GameObject* island) const {
    for (std::size_t i = 0; i < islands.size(); ++i)
        if (island && islands[i].Get() == island) return static_cast<int>(i);
    return -1;
}

void IslandCarousel::Start() {
    if (!strip) {
        Log::Error("island carousel: it has no strip to move; the map takes no fingers");
        return;
    }
    if (static_cast<int>(islands.size()) != kIslandCount)
        Log::Errorf("island carousel: it lists {} islands where the map has {}; the missing ones cannot be reached",
                    islands.size(), kIslandCount);
    // The store clamps the theme to 1..6.
    const int index = SaveData::BoxSceneTheme() - 1;
    currentIsland = Ref<GameObject>(IslandAt(index));
    UpdateIslandColliders(currentIsland.Get());
    // Theme 3 gives index 2 and strip x -42. Setting targetX_ here marks this island as already
    // targeted, so a small drag that snaps back to it books no second reveal.
    targetX_ = kIslandAnchors[static_cast<std::size_t>(index)];
    strip->SetLocalPosition({targetX_, 0.0f, 0.0f});
    TargetIslandLively();
    inputReady = true;
    WakeIslandsInView();
}

void IslandCarousel::LateUpdate() {
    if (dragging_) RecordFinger();
    WakeIslandsInView();
}

void IslandCarousel::WakeIslandsInView() {
    if (islandContents.empty()) return;
    const Camera* camera = Camera::main();
    // Without a camera nothing is known to be out of view.
    const float halfWidth = camera && camera->orthographic() ? camera->orthographicSize() * camera->aspect()
                                                             : std::numeric_limits<float>::infinity();
    // The two lists may differ in length; an island without a content entry is left as it is.
    for (std::size_t i = 0; i < islandContents.size() && i < islands.size(); ++i) {
        GameObject* content = islandContents[i].Get();
        const GameObject* island = islands[i].Get();
        if (!content || !island) continue;
        // The view is taken to be centred on x = 0. With orthographic size 5 and aspect 1.6 the
        // half width is 8, so content of reach 8.5 is awake while its island is nearer than 16.5;
        // a neighbour 21 away sleeps. An infinite half width wakes all of them.
        const bool inView = std::fabs(island->transform()->position().x) - contentReach < halfWidth;
        if (content->activeSelf() != inView) content->SetActive(inView);
    }
}

// Sets every listed island afresh, so no earlier centre has to be remembered. A null `centred`
// leaves all the colliders enabled.
void IslandCarousel::UpdateIslandColliders(const GameObject* centred) {
    // Only the islands off centre answer a tap: the centred one's nodes do.
    for (const Ref<GameObject>& ref : islands)
        if (GameObject* island = ref.Get())
            if (auto* collider = island->GetComponent<Collider2D>()) collider->SetEnabled(island != centred);
}

void IslandCarousel::OnFingerDown() {
    if (!inputReady || !strip) return;
    // A slide under way stops where it is.
    if (TweenPosition* tween = slideTween_.Get()) Destroy(tween);
    slideTween_.Reset();
    dragging_ = true;
    // Both starting points are kept so that the drag is relative: the strip moves by the finger's
    // offset and does not jump to the finger.
    fingerStartPoint_ = FingerToWorld();
    stripStartPosition_ = strip->position();
    fingerTrail_.clear();
    RecordFinger();
    // The slide was cut short, so its reveal must not fire in the middle of the drag.
    if (IsInvoking("TargetIslandLively")) CancelInvoke("TargetIslandLively");
}

void IslandCarousel::OnFingerUp() {
    // The `dragging_` test drops a release whose press was refused, or whose drag MoveToIsland or
    // LockInput has already ended.
    if (!inputReady || !dragging_) return;
    dragging_ = false;
    RecordFinger();
    // Where the finger has put the strip, free of the smoothing's lag.
    FingerToWorld();
    const float releaseX =
        std::clamp(stripStartPosition_.x + (fingerWorldPoint_.x - fingerStartPoint_.x) * dragAxes.x, minX, maxX);
    // From strip x 0, a finger that ran -11 world units gives -11: 10 from anchor -21 and 11 from
    // anchor 0, so island 1 wins.
    int best = NearestAnchor(releaseX);
    // A quick swipe goes on to the next island even when short.
    const int from = NearestAnchor(stripStartPosition_.x);
    const float run = SwipeRun();
    const float enough = kSwipeScreenShare * static_cast<float>(Input::screenWidth());
    // A leftward run is negative and leads to later islands. On a screen 1000 pixels wide `enough`
    // is 250, so a run of -300 begun at island 2 ends at 3 or beyond; the max keeps a drag that
    // already got further, and the min stops at the last island.
    if (run <= -enough) best = std::max(best, std::min(from + 1, kIslandCount - 1));
    else if (run >= enough) best = std::min(best, std::max(from - 1, 0));
    SnapTo(best);
}

// The trim looks one frame further back than SwipeRun's window, so the sample SwipeRun measures
// from is still in the trail.
void IslandCarousel::RecordFinger() {
    const double now = Time::timeAsDouble();
    fingerTrail_.push_back({now, GestureRecognizer::GetFinger(0).position.x});
    // One sample at or before the window's start is kept: the run is measured from it.
    while (fingerTrail_.size() > 2 && fingerTrail_[1].first <= now - kSwipeSeconds - 2.0 * Time::deltaTime())
        fingerTrail_.pop_front();
}

float IslandCarousel::SwipeRun() const {
    if (fingerTrail_.empty()) return 0.0f;
    // A release arrives a frame after the finger's last move: that frame is
    // not part of the swipe's time.
    const double start = fingerTrail_.back().first - kSwipeSeconds - Time::deltaTime();
    // The latest sample at or before the window's start; the first one when the drag is shorter.
    std::size_t from = 0;
    // Samples are in time order, so the last match is the latest. For a release at 1.00 s with a
    // 0.02 s frame the window starts at 0.68 s; x 700 there and 400 at the end give -300. The
    // small tolerance absorbs rounding in the times.
    for (std::size_t i = 0; i < fingerTrail_.size(); ++i)
        if (fingerTrail_[i].first <= start + 1e-6) from = i;
    return fingerTrail_.back().second - fingerTrail_[from].second;
}

// Strip x -10.5 lies 10.5 from both 0 and -21 and yields island 1. The result is a valid anchor
// index for any strip x, however far out.
int IslandCarousel::NearestAnchor(float stripX) {
    int best = 0;
    for (int i = 1; i < kIslandCount; ++i)
        // A tie goes to the later island.
        if (std::fabs(kIslandAnchors[static_cast<std::size_t>(i)] - stripX) <=
            std::fabs(kIslandAnchors[static_cast<std::size_t>(best)] - stripX))
            best = i;
    return best;
}

void IslandCarousel::FixedUpdate() {
    if (dragging_) FollowFinger();
}

// Also leaves the point in fingerWorldPoint_, which OnFingerUp reads. Without a main camera the
// last point stands, so the drag's target holds still, and the warning is logged once.
glm::vec3 IslandCarousel::FingerToWorld() {
    const Camera* camera = Camera::main();
    if (!camera) {
        if (!warnedNoCamera_) Log::Warning("island carousel: there is no main camera; the strip cannot follow a finger");
        warnedNoCamera_ = true;
        return fingerWorldPoint_;
    }
    const glm::vec2 screen = GestureRecognizer::GetFinger(0).position;
    // At the camera's distance from z = 0: for a camera at negative z that
    // looks along +z the point lies in the islands' plane.
    fingerScreenPoint_ = {screen.x, screen.y, -camera->transform()->position().z};
    fingerWorldPoint_ = camera->ScreenToWorldPoint(fingerScreenPoint_);
    return fingerWorldPoint_;
}

void IslandCarousel::FollowFinger() {
    if (!strip) return;
    const glm::vec3 p = FingerToWorld();
    dragOffset_ = p - fingerStartPoint_;
    const glm::vec3 target{stripStartPosition_.x + dragOffset_.x * dragAxes.x,
                           stripStartPosition_.y + dragOffset_.y * dragAxes.y, stripStartPosition_.z};
    const glm::vec3 now = strip->position();
    // With followSpeed 10 and a delta of 0.02 s the strip covers a fifth of the remaining gap in a
    // step. The clamp to 1 keeps a long delta from overshooting the target.
    const float f = std::clamp(followSpeed * Time::deltaTime(), 0.0f, 1.0f);
    const glm::vec3 moved = now + (target - now) * f;
    strip->SetPosition(moved);
    // Taken before the clamp: past a limit the finger's lead still counts.
    dragLag_ = target - moved;
    if (moved.x > maxX) strip->SetPosition({maxX, moved.y, 0.0f});
    // The position is read again because the line above may have changed it. Either limit also
    // puts the strip's z back to 0.
    if (strip->position().x < minX) strip->SetPosition({minX, strip->position().y, 0.0f});
}

void IslandCarousel::SnapTo(int index) {
    currentIsland = Ref<GameObject>(IslandAt(index));
    UpdateIslandColliders(currentIsland.Get());
    SlideTo(kIslandAnchors[static_cast<std::size_t>(index)], kSnapSeconds, UITweener::Method::EaseOut);
}

void IslandCarousel::MoveToIsland(int index) {
    // A finger-up that follows the tap must not snap.
    dragging_ = false;
    // The range test has to come before the anchor lookup below, which does no checking of its
    // own.
    if (index < 0 || index >= kIslandCount) {
        Log::Warningf("island carousel: there is no island {} to slide to (0 to {})", index, kIslandCount - 1);
        return;
    }
    GameObject* island = IslandAt(index);
    if (island == currentIsland.Get()) return;
    currentIsland = Ref<GameObject>(island);
    UpdateIslandColliders(island);
    SlideTo(kIslandAnchors[static_cast<std::size_t>(index)], kTapSlideSeconds, UITweener::Method::EaseInOut);
}

// Callers set currentIsland first: the reveal booked here carries no index and reveals whatever
// island is current when it fires.
void IslandCarousel::SlideTo(float anchorX, float duration, UITweener::Method method) {
    if (!strip) return;
    // Going from 0 to -21 gives d = 21, the left whoosh; the way back gives -21, the right one. A
    // correction of 3 units is silent.
    const float d = strip->position().x - anchorX;
    const char* whoosh = d > kWhooshDistance ? "slide_whoosh_left" : d < -kWhooshDistance ? "slide_whoosh_right" : nullptr;
    if (whoosh)
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(whoosh, 1.0f, 1.0f);
    slideTween_ = Ref<TweenPosition>(TweenHelper::TweenPositionTo(strip->gameObject(), duration, {anchorX, 0.0f, 0.0f},
                                                                  method, UITweener::Style::Once, 0.0f));
    // A slide back to the island already targeted reveals nothing again.
    if (anchorX != targetX_) {
        Invoke("TargetIslandLively", duration);
        targetX_ = anchorX;
    }
}

// A slide under way and its booked reveal still run to their end; a drag under way stops, and its
// release is ignored.
void IslandCarousel::LockInput() {
    inputReady = false;
    dragging_ = false;
}

void IslandCarousel::TargetIslandLively() {
    GameObject* island = currentIsland.Get();
    ThemeIsland* theme = island ? island->GetComponent<ThemeIsland>() : nullptr;
    if (!theme) {
        Log::Warning("island carousel: the centred island has no ThemeIsland; nothing is revealed");
        return;
    }
    // The routine is started on the carousel, not on the island it reveals.
    StartRoutine(theme->RevealLevels());
}

}  // namespace dm
