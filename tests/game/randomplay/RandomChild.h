#pragma once
// A random child at the screen: one gesture after another, chosen by a
// seeded generator, played through the input layer frame by frame on the
// engine's clock. Two gestures in three start where the scene draws
// something a finger can meet (a collider, a widget's collider, a sprite on
// the screen; the pressable ones most often), the rest anywhere; they are
// taps, double taps, slow and quick drags, strokes through several points,
// long presses, bursts of taps, a second finger beside the first, the back
// key, a finger left down while the child looks away, and pauses with the
// hands off.
//
// Each gesture is written to standard output (frame, scene, gesture and its
// points), so that a run that crashes or trips a sanitizer shows what led to
// it; the same seed plays the same gestures on the same scene.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIBoxCollider.h"
#include "tests/support/Hands.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace dm::test {

class RandomChild {
public:
    RandomChild(TestEngine& t, std::uint32_t seed) : t_(t), hands_(t), state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }

    // One gesture; the hands are off the screen again when it returns.
    void Play() {
        const int kind = Below(100);
        if (kind < 24) Tap();
        else if (kind < 32) DoubleTap();
        else if (kind < 46) DragFromThing();
        else if (kind < 54) Stroke();
        else if (kind < 60) LongPress();
        else if (kind < 67) Burst();
        else if (kind < 74) TwoFingers();
        else if (kind < 80) SecondFingerWhileDragging();
        else if (kind < 84) BackKey();
        else if (kind < 88) LeaveMidGesture();
        else Rest();
    }

    // Every gesture played so far.
    int gestures() const { return gestures_; }

private:
    // --- the generator (xorshift32: the same numbers on every library) ---
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    double Seconds(double from, double to) { return from + (to - from) * Unit(); }

    glm::vec2 Screen() const {
        return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    }
    glm::vec2 Anywhere() { return {Unit() * Screen().x, Unit() * Screen().y}; }
    // A little off a point, as a child's finger lands near what it aims at.
    glm::vec2 Near(glm::vec2 p) {
        const float r = 0.02f * Screen().y;
        return Clamp(p + glm::vec2((Unit() * 2.0f - 1.0f) * r, (Unit() * 2.0f - 1.0f) * r));
    }
    glm::vec2 Clamp(glm::vec2 p) const { return glm::clamp(p, glm::vec2(0.0f), Screen() - glm::vec2(1.0f)); }

    // Where the scene draws something a finger can meet, on the screen.
    std::vector<glm::vec2> Things() const {
        std::vector<glm::vec2> out;
        const glm::vec2 screen = Screen();
        for (const auto& go : Engine::Get().objects()) {
            if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
            const bool pressable = go->GetComponent<Collider2D>() || go->GetComponent<UIBoxCollider>();
            const Renderer* drawn = go->GetComponent<Renderer>();
            if (!pressable && !(drawn && drawn->isVisible())) continue;
            const glm::vec2 p = ScreenOf(go->transform());
            if (p.x < 0.0f || p.y < 0.0f || p.x >= screen.x || p.y >= screen.y) continue;
            out.push_back(p);
            // Things a finger can press count four times: they are what a child aims at.
            if (pressable) out.insert(out.end(), 3, p);
        }
        return out;
    }
    glm::vec2 Somewhere() {
        if (Below(3) == 0) return Anywhere();
        const std::vector<glm::vec2> things = Things();
        if (things.empty()) return Anywhere();
        return Near(things[static_cast<std::size_t>(Below(static_cast<int>(things.size())))]);
    }

    void Note(const std::string& what) {
        ++gestures_;
        std::printf("  [%d] %s: %s\n", t_.frame(), t_->scenes().GetActiveScene().name.c_str(), what.c_str());
        std::fflush(stdout);
    }
    static std::string At(glm::vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

    // --- the gestures ---
    void Tap() {
        const glm::vec2 p = Somewhere();
        Note("tap " + At(p));
        hands_.Tap(p);
        t_.Frames(1 + Below(20));
    }
    void DoubleTap() {
        const glm::vec2 p = Somewhere();
        Note("double tap " + At(p));
        hands_.DoubleTap(p, Seconds(0.02, 0.25));
        t_.Frames(1 + Below(20));
    }
    void DragFromThing() {
        const glm::vec2 from = Somewhere();
        const glm::vec2 to = Below(3) == 0 ? Near(from + glm::vec2(0.0f, Screen().y * 0.3f)) : Anywhere();
        const bool slow = Below(2) == 0;
        Note(fmt::format("{} drag {} -> {}", slow ? "slow" : "quick", At(from), At(to)));
        hands_.Drag(from, to, slow ? Hands::kSlow : Hands::kQuick);
        t_.Frames(1 + Below(30));
    }
    // A finger line through a few points, as a child draws a cut.
    void Stroke() {
        std::vector<glm::vec2> points{Somewhere()};
        const int more = 2 + Below(4);
        for (int i = 0; i < more; ++i) points.push_back(Below(2) == 0 ? Near(points.back() + glm::vec2(0.0f, -Screen().y * 0.2f)) : Anywhere());
        std::string path;
        for (const glm::vec2 p : points) path += At(p) + " ";
        Note("stroke " + path);
        Finger& f = hands_.finger();
        f.Down(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            const int moves = 2 + Below(12);
            const glm::vec2 a = points[i - 1], b = points[i];
            for (int m = 1; m <= moves; ++m) f.MoveTo(a + (b - a) * (static_cast<float>(m) / static_cast<float>(moves)));
        }
        f.Up();
        t_.Frames(1 + Below(20));
    }
    void LongPress() {
        const glm::vec2 p = Somewhere();
        const double held = Seconds(0.6, 3.0);
        Note(fmt::format("long press {} for {:.1f} s", At(p), held));
        hands_.Hold(p, held);
    }
    // Taps as fast as a child's hands can drum: several in one frame's queue.
    void Burst() {
        const int taps = 4 + Below(12);
        Note(fmt::format("burst of {} taps", taps));
        for (int i = 0; i < taps; ++i) {
            const glm::vec2 p = Somewhere();
            Input::QueueMouseMove(p);
            Input::QueueMouseButton(0, true, p);
            Input::QueueMouseButton(0, false, p);
            if (Below(3) == 0) t_.Frame();
        }
        t_.Frames(2 + Below(20));
    }
    // Two fingers on the screen together, moving, lifted in either order.
    void TwoFingers() {
        glm::vec2 a = Somewhere(), b = Somewhere();
        const glm::vec2 da = (Anywhere() - a) * 0.5f, db = (Anywhere() - b) * 0.5f;
        Note("two fingers " + At(a) + " " + At(b));
        Input::QueueTouch(0, TouchPhase::Began, a);
        t_.Frame();
        Input::QueueTouch(1, TouchPhase::Began, b);
        t_.Frame();
        const int moves = 2 + Below(30);
        for (int i = 0; i < moves; ++i) {
            a = Clamp(a + da / static_cast<float>(moves));
            b = Clamp(b + db / static_cast<float>(moves));
            Input::QueueTouch(0, TouchPhase::Moved, a);
            Input::QueueTouch(1, TouchPhase::Moved, b);
            t_.Frame();
        }
        const bool firstUpFirst = Below(2) == 0;
        Input::QueueTouch(firstUpFirst ? 0 : 1, TouchPhase::Ended, firstUpFirst ? a : b);
        t_.Frames(1 + Below(5));
        Input::QueueTouch(firstUpFirst ? 1 : 0, Below(4) == 0 ? TouchPhase::Canceled : TouchPhase::Ended, firstUpFirst ? b : a);
        t_.Frames(1 + Below(20));
    }
    // The mouse's finger drags while a second finger taps elsewhere.
    void SecondFingerWhileDragging() {
        const glm::vec2 from = Somewhere(), to = Anywhere(), other = Somewhere();
        Note("drag " + At(from) + " -> " + At(to) + " with a second finger at " + At(other));
        Finger& f = hands_.finger();
        f.Down(from);
        const int moves = 4 + Below(40);
        const int tapAt = Below(moves);
        for (int i = 1; i <= moves; ++i) {
            if (i == tapAt) Input::QueueTouch(1, TouchPhase::Began, other);
            if (i == tapAt + 2) Input::QueueTouch(1, TouchPhase::Ended, other);
            f.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        }
        f.Up();
        if (tapAt + 2 > moves) {
            Input::QueueTouch(1, TouchPhase::Ended, other);
            t_.Frame();
        }
        t_.Frames(1 + Below(20));
    }
    void BackKey() {
        Note("back key");
        hands_.BackKey();
        t_.Frames(1 + Below(40));
    }
    // A finger goes down, moves a little, and the child looks away for a
    // while before it lets go.
    void LeaveMidGesture() {
        const glm::vec2 p = Somewhere();
        Note("press " + At(p) + ", wander off, let go later");
        Finger& f = hands_.finger();
        f.Down(p);
        f.MoveTo(Near(p));
        t_.Frames(hands_.FramesIn(Seconds(1.0, 5.0)));
        f.Up();
    }
    void Rest() {
        const double rest = Seconds(0.3, 4.0);
        Note(fmt::format("hands off for {:.1f} s", rest));
        t_.Frames(hands_.FramesIn(rest));
    }

    TestEngine& t_;
    Hands hands_;
    std::uint32_t state_;
    int gestures_ = 0;
};

}  // namespace dm::test
