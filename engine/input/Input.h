#pragma once
// Input state polled by game code once per frame.
//
// Raw events (from the window backend or from a script) are queued at any
// time; Input::BeginFrame turns them into this frame's state. A key, button
// or finger that goes down and up within one frame's queue reports the down
// this frame and the up the next frame, so a quick tap is never lost.
//
// Screen coordinates are pixels with the origin at the bottom-left.
#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

namespace dm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    // Movement since the previous frame; zero on the frame the touch began.
    glm::vec2 deltaPosition{0.0f};
    // Unscaled seconds since the previous frame; zero on the frame the touch began.
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;
};

class Input {
public:
    // Mouse buttons 0 (left), 1 (right) and 2 (middle); others are ignored.
    static constexpr int kMouseButtonCount = 3;
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 720;

    // Called by the frame loop at the start of every frame.
    static void BeginFrame(double unscaledTime, int frameCount);
    // Forgets all state and queued events and restores the default screen size.
    static void Reset();

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    // Raw events, applied by the next BeginFrame in the order they were queued.
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down, glm::vec2 pos);
    static void QueueMouseMove(glm::vec2 pos);
    static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 pos);
    // True while events are queued or held over for a later frame.
    static bool HasPendingEvents();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or a mouse button went down this frame.
    static bool anyKeyDown();
    // A key, a mouse button or a touch went down this frame: "any press" of
    // the screens that go on at the player's first tap.
    static bool anyPressDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 mousePosition();

    // Real touches; without any, a held left mouse button is touch 0.
    static int touchCount();
    // Logs an error and returns a default Touch when index is out of range.
    static Touch GetTouch(int index);
};

}  // namespace dm
