#pragma once
// A child's hands for tests: the gestures a child of four makes, played
// through the input layer frame by frame on the engine's clock, at the
// screen points where the scene draws things (`ScreenOf` in Play.h), never
// at the slots or nodes the game's code computes.
//
//   test::Hands hands(t);
//   hands.Drag(ScreenOf(cell), ScreenOf(cell) + glm::vec2(0, 400), Hands::kSlow);
//   hands.DoubleTap(ScreenOf(button));
//
// Every gesture starts with the finger moving to where it goes down (one
// frame), as a real touch arrives, and ends with the finger up.
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace dm::test {

// The screens a child holds: a 16:9 phone, a 4:3 tablet and a 19.5:9 phone.
struct ScreenSize {
    int width;
    int height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline const std::vector<ScreenSize>& ChildScreens() {
    static const std::vector<ScreenSize> sizes{{1280, 720}, {1024, 768}, {2340, 1080}};
    return sizes;
}

class Hands {
public:
    // Drag durations: a slow one, as a careful child drags, and a quick flick.
    static constexpr double kSlow = 1.5;
    static constexpr double kQuick = 0.25;
    // Two taps of a double tap, this far apart.
    static constexpr double kDoubleTapGap = 0.08;
    // A swipe: a quarter of the screen's width in this time.
    static constexpr double kSwipeSeconds = 0.3;

    explicit Hands(TestEngine& t) : t_(t), finger_(t) {}

    // Frames that `seconds` of the engine's fixed frame time take (at least one).
    int FramesIn(double seconds) const {
        return std::max(1, static_cast<int>(std::lround(seconds / t_->options().frameTime)));
    }

    void Tap(glm::vec2 at) { finger_.Tap(at); }
    // Two taps `gap` apart (from the first release to the second press).
    void DoubleTap(glm::vec2 at, double gap = kDoubleTapGap) {
        finger_.Tap(at);
        t_.Frames(std::max(0, FramesIn(gap) - 1));
        finger_.Down(at);
        finger_.Up();
    }
    // Down at `from`, moving evenly over `seconds` to `to`, up there on the
    // frame after the last move (no pause before the release: a child lets
    // go as the finger arrives).
    void Drag(glm::vec2 from, glm::vec2 to, double seconds) {
        finger_.Down(from);
        const int moves = FramesIn(seconds);
        for (int i = 1; i <= moves; ++i)
            finger_.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        finger_.Up();
    }
    // A drag straight up (screen y grows upwards) by `pixels`.
    void DragUp(glm::vec2 from, float pixels, double seconds) { Drag(from, from + glm::vec2(0.0f, pixels), seconds); }
    // A swipe sideways by a quarter of the screen's width (negative `quarters`
    // to the left) in 0.3 s.
    void Swipe(glm::vec2 from, float quarters = -1.0f, double seconds = kSwipeSeconds) {
        const float dx = quarters * 0.25f * static_cast<float>(Input::screenWidth());
        Drag(from, from + glm::vec2(dx, 0.0f), seconds);
    }
    // Down and held still for `seconds`, then up.
    void Hold(glm::vec2 at, double seconds = 2.0) {
        finger_.Down(at);
        t_.Frames(FramesIn(seconds));
        finger_.Up();
    }
    // The back key (Escape): down one frame, up the next.
    void BackKey() {
        Input::QueueKey(KeyCode::Escape, true);
        t_.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        t_.Frame();
    }

    // The finger itself, for a gesture taken apart (down, moves, a wait, up).
    Finger& finger() { return finger_; }

private:
    TestEngine& t_;
    Finger finger_;
};

}  // namespace dm::test
