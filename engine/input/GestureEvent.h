#pragma once
// What the gesture recogniser tells the objects that listen, and the message
// name each kind is sent under.
#include <glm/glm.hpp>

namespace dm {

enum class GestureKind : int { FingerDown, FingerUp, FingerMove, Tap, DragBegin, DragMove, DragEnd, Swipe };

// The main direction of a swipe, on the screen (Up is towards the top).
enum class SwipeDirection : int { None, Left, Right, Up, Down };

struct GestureEvent {
    GestureKind kind = GestureKind::FingerDown;
    int finger = 0;
    glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
    glm::vec2 startPosition{0.0f};  // where the finger went down
    glm::vec2 delta{0.0f};          // movement since the previous frame
    float duration = 0.0f;          // unscaled seconds since the finger went down
    SwipeDirection direction = SwipeDirection::None;  // Swipe only
    float velocity = 0.0f;          // Swipe only: pixels a second, start to end
};

// The method name a kind is sent under: OnFingerDown, OnFingerUp,
// OnFingerMove, OnTap, OnFingerDragBegin, OnFingerDragMove, OnFingerDragEnd,
// OnSwipe. The drag names carry "Finger" so that they never meet the widget
// toolkit's own drag message.
constexpr const char* GestureMessageName(GestureKind kind) {
    switch (kind) {
        case GestureKind::FingerDown: return "OnFingerDown";
        case GestureKind::FingerUp: return "OnFingerUp";
        case GestureKind::FingerMove: return "OnFingerMove";
        case GestureKind::Tap: return "OnTap";
        case GestureKind::DragBegin: return "OnFingerDragBegin";
        case GestureKind::DragMove: return "OnFingerDragMove";
        case GestureKind::DragEnd: return "OnFingerDragEnd";
        case GestureKind::Swipe: return "OnSwipe";
    }
    return "";
}

}  // namespace dm
