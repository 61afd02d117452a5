#pragma once
// Playing a headless game from a test: step until something holds, find
// where a thing is drawn on the screen, and tap there through the input
// layer, as a finger (the mouse stands for the first finger) would.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "tests/support/TestEngine.h"

#include <cmath>

#include <glm/glm.hpp>

namespace dm::test {

// Steps frames until `done()` holds or `seconds` of unscaled time have
// passed (so that a frozen game, time scale 0, still ends the wait); true
// when it held.
template <typename F>
bool RunUntil(TestEngine& t, F done, double seconds) {
    const double until = t->time().unscaledTime + seconds;
    while (t->time().unscaledTime < until) {
        if (done()) return true;
        t.Frame();
    }
    return done();
}

// Pixels from the bottom-left of the screen of a world point, through the
// main camera (or `camera`); the origin when there is no camera.
inline glm::vec2 ScreenOf(const glm::vec3& world, const Camera* camera = nullptr) {
    if (!camera) camera = Camera::main();
    if (!camera) return {0.0f, 0.0f};
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Where a thing is drawn: a widget through its UI root, anything else
// through the main camera.
inline glm::vec2 ScreenOf(const Transform* thing) {
    if (!thing) return {0.0f, 0.0f};
    if (const UIRoot* root = UIRoot::Of(thing)) return root->WorldToScreen(thing->position());
    return ScreenOf(thing->position());
}

// Where a sprite renderer draws, in world units (its sprite turned about
// its centre, as the game's sprites are).
struct WorldBox {
    glm::vec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};
inline WorldBox DrawnBox(const SpriteRenderer& r) {
    glm::vec2 size = r.size();
    if (size.x <= 0.0f || size.y <= 0.0f) size = r.sprite() ? r.sprite()->size() : glm::vec2(0.0f);
    const glm::vec3 scale = r.transform()->lossyScale();
    size *= glm::vec2(std::abs(scale.x), std::abs(scale.y));
    const glm::vec3 p = r.transform()->position();
    return {{p.x - 0.5f * size.x, p.y - 0.5f * size.y}, {p.x + 0.5f * size.x, p.y + 0.5f * size.y}};
}

// One finger on the screen (the mouse's first button), a frame for each
// change: it moves to where it goes down, goes down there, moves, comes up
// where it is.
class Finger {
public:
    explicit Finger(TestEngine& t) : t_(t) {}

    // Moves there (one frame), then goes down (one frame).
    void Down(glm::vec2 screen) {
        MoveTo(screen);
        Input::QueueMouseButton(0, true, at_);
        t_.Frame();
    }
    // One frame.
    void MoveTo(glm::vec2 screen) {
        at_ = screen;
        Input::QueueMouseMove(at_);
        t_.Frame();
    }
    // Up where the finger is (one frame).
    void Up() {
        Input::QueueMouseButton(0, false, at_);
        t_.Frame();
    }
    // Down, up: three frames.
    void Tap(glm::vec2 screen) {
        Down(screen);
        Up();
    }
    // Down at `from`, `moves` even steps (a frame each) to `to`, up there.
    void Drag(glm::vec2 from, glm::vec2 to, int moves) {
        Down(from);
        for (int i = 1; i <= moves; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        Up();
    }
    glm::vec2 at() const { return at_; }

private:
    TestEngine& t_;
    glm::vec2 at_{0.0f, 0.0f};
};

// A tap with a finger of its own (three frames).
inline void Tap(TestEngine& t, glm::vec2 screen) { Finger(t).Tap(screen); }

}  // namespace dm::test
