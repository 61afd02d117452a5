/*
 * Turns raw key, mouse and touch events into a stable picture of input for one frame. The Queue
 * functions only append; BeginFrame clears last frame's changes, applies the queued events in
 * order and builds the touch list, and the getters then read that result until the next
 * BeginFrame. An event that would undo a change made in the same frame is carried over, so a quick
 * press and release shows up as two frames instead of vanishing. All of it lives in one static
 * state, which nothing here locks.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dm {
namespace {

// One record serves all kinds: Key uses key and down, MouseButton index, down and pos, MouseMove
// only pos, and Touch index, phase and pos.
struct RawEvent {
    enum class Kind { Key, MouseButton, MouseMove, Touch };
    Kind kind;
    KeyCode key = KeyCode::None;
    int index = 0;  // mouse button or finger id
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 pos{0.0f};
};

// A key or mouse button: held, and whether it changed this frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct Finger {
    int id = 0;
    glm::vec2 pos{0.0f};
    glm::vec2 prevPos{0.0f};
    // Began/Ended/Canceled when that happened this frame, Stationary otherwise
    // until the end of BeginFrame decides between Moved and Stationary.
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    int screenWidth = Input::kDefaultScreenWidth;
    int screenHeight = Input::kDefaultScreenHeight;
    double time = 0.0;
    double prevTime = 0.0;
    // False until the first BeginFrame, which then has no earlier time to measure from and gets a
    // delta of 0.
    bool started = false;

    std::vector<RawEvent> queue;
    // Events that had to wait for a later frame, oldest first.
    std::vector<RawEvent> carry;

    std::array<ButtonState, kKeyCodeCount> keys{};
    std::array<ButtonState, Input::kMouseButtonCount> buttons{};
    glm::vec2 mousePos{0.0f};
    glm::vec2 prevMousePos{0.0f};

    std::vector<Finger> fingers;  // in the order they touched
    std::vector<Touch> touches;   // this frame's view
};

InputState& State() {
    static InputState state;
    return state;
}

// Applies one press or release. Returns false when it must wait for the next
// frame because the button already changed the other way this frame.
bool ApplyButton(ButtonState& b, bool down) {
    if (down) {
        if (b.up) return false;
        if (b.held) return true;  // repeat
        b.held = true;
        b.down = true;
    } else {
        // A press and release queued together: the press sets held and down, the release is
        // refused here, and next frame, with down cleared, it sets up. So down and up are never
        // both true.
        if (b.down) return false;
        if (!b.held) return true;
        b.held = false;
        b.up = true;
    }
    return true;
}

// The pointer goes into the vector and holds only until a finger is added or removed.
Finger* FindFinger(InputState& s, int id) {
    for (auto& f : s.fingers)
        if (f.id == id) return &f;
    return nullptr;
}

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Returns false when the event must wait for the next frame, as ApplyButton does. Moves and lifts
// of an unknown or already lifted finger count as applied and are dropped.
bool ApplyTouch(InputState& s, const RawEvent& e) {
    Finger* f = FindFinger(s, e.index);
    switch (e.phase) {
        case TouchPhase::Began:
            if (!f) {
                s.fingers.push_back(Finger{e.index, e.pos, e.pos, TouchPhase::Began});
                return true;
            }
            if (Ended(f->phase)) return false;  // a new touch of a finger that just lifted
            f->pos = e.pos;                     // already down: only the position is news
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (f && !Ended(f->phase)) f->pos = e.pos;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!f || Ended(f->phase)) return true;
            // A finger that landed this frame must be seen as Began first; its lift waits one
            // frame.
            if (f->phase == TouchPhase::Began) return false;
            f->phase = e.phase;
            f->pos = e.pos;
            return true;
    }
    return true;
}

// Deferral keeps the order of events per key, per finger and for the mouse as
// a whole (buttons and moves share the pointer position).
struct Deferred {
    std::array<bool, kKeyCodeCount> keys{};
    bool mouse = false;
    std::vector<int> fingers;

    bool Finger(int id) const { return std::find(fingers.begin(), fingers.end(), id) != fingers.end(); }
};

// Carried events go before the new ones, since they are older. Whatever cannot be applied goes
// back to carry in the same order.
void ApplyEvents(InputState& s) {
    std::vector<RawEvent> events;
    events.swap(s.carry);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();

    Deferred deferred;
    for (const RawEvent& e : events) {
        bool applied = true;
        switch (e.kind) {
            case RawEvent::Kind::Key: {
                auto k = static_cast<size_t>(e.key);
                // Once one event of a key waits, its later ones must too. For down, up, down in
                // one frame, the second down would otherwise be swallowed as a repeat, and the
                // carried up would then leave the key released.
                if (deferred.keys[k] || !ApplyButton(s.keys[k], e.down)) {
                    applied = false;
                    deferred.keys[k] = true;
                }
                break;
            }
            case RawEvent::Kind::MouseButton:
                if (deferred.mouse || !ApplyButton(s.buttons[static_cast<size_t>(e.index)], e.down)) {
                    applied = false;
                    deferred.mouse = true;
                } else {
                    s.mousePos = e.pos;
                }
                break;
            case RawEvent::Kind::MouseMove:
                // Applied now, the move would be overwritten next frame by the older position of
                // the button event that waits.
                if (deferred.mouse) applied = false;
                else s.mousePos = e.pos;
                break;
            case RawEvent::Kind::Touch:
                if (deferred.Finger(e.index) || !ApplyTouch(s, e)) {
                    applied = false;
                    if (!deferred.Finger(e.index)) deferred.fingers.push_back(e.index);
                }
                break;
        }
        if (!applied) s.carry.push_back(e);
    }
}

void BuildTouches(InputState& s, float deltaTime) {
    s.touches.clear();
    for (auto& f : s.fingers) {
        // Compares with the position at the end of the last frame, so a finger that moves away and
        // back within one frame stays Stationary. Began and the ended phases are left as they are.
        if (f.phase == TouchPhase::Stationary && f.pos != f.prevPos) f.phase = TouchPhase::Moved;
        bool began = f.phase == TouchPhase::Began;
        // A new touch reports no movement, even if it moved in the frame it landed; the next frame
        // measures from where it ended up.
        s.touches.push_back(Touch{f.id, f.pos, began ? glm::vec2(0.0f) : f.pos - f.prevPos,
                                  began ? 0.0f : deltaTime, f.phase, 1});
    }
    if (!s.touches.empty()) return;

    // Without real touches the left mouse button stands for the first finger.
    const ButtonState& left = s.buttons[0];
    // On the release frame held is already false, so up must be checked too or the Ended touch
    // would be lost.
    if (!left.held && !left.up) return;
    TouchPhase phase = left.down ? TouchPhase::Began
                       : left.up ? TouchPhase::Ended
                       : s.mousePos != s.prevMousePos ? TouchPhase::Moved
                                                      : TouchPhase::Stationary;
    bool began = phase == TouchPhase::Began;
    s.touches.push_back(Touch{0, s.mousePos, began ? glm::vec2(0.0f) : s.mousePos - s.prevMousePos,
                              began ? 0.0f : deltaTime, phase, 1});
}

bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtonCount; }

// The key indexes the state array directly, so both queueing and the getters check it here first.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}

}  // namespace

// The order matters: change flags and previous positions must be settled before ApplyEvents, which
// reads the flags to decide what has to wait.
void Input::BeginFrame(double unscaledTime, int /*frameCount*/) {
    InputState& s = State();
    s.prevTime = s.started ? s.time : unscaledTime;
    s.time = unscaledTime;
    s.started = true;

    for (auto& k : s.keys) k.down = k.up = false;
    for (auto& b : s.buttons) b.down = b.up = false;
    s.prevMousePos = s.mousePos;
    // Lifted fingers stay for the one frame that reports them. Removing them before events are
    // applied lets a carried Began with the same id start a new finger.
    std::erase_if(s.fingers, [](const Finger& f) { return Ended(f.phase); });
    for (auto& f : s.fingers) {
        f.prevPos = f.pos;
        f.phase = TouchPhase::Stationary;
    }

    ApplyEvents(s);
    BuildTouches(s, static_cast<float>(s.time - s.prevTime));
}

// Also forgets held keys, waiting events and the screen size; held buttons and touches vanish
// without an up or Ended being reported.
void Input::Reset() { State() = InputState{}; }

void Input::SetScreenSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}

int Input::screenWidth() { return State().screenWidth; }
int Input::screenHeight() { return State().screenHeight; }

void Input::QueueKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    RawEvent e{RawEvent::Kind::Key};
    e.key = key;
    e.down = down;
    State().queue.push_back(e);
}

void Input::QueueMouseButton(int button, bool down, glm::vec2 pos) {
    if (!ValidButton(button)) return;
    RawEvent e{RawEvent::Kind::MouseButton};
    e.index = button;
    e.down = down;
    e.pos = pos;
    State().queue.push_back(e);
}

void Input::QueueMouseMove(glm::vec2 pos) {
    RawEvent e{RawEvent::Kind::MouseMove};
    e.pos = pos;
    State().queue.push_back(e);
}

// Any id is accepted, since fingers are found by searching and not by index.
void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 pos) {
    RawEvent e{RawEvent::Kind::Touch};
    e.index = fingerId;
    e.phase = phase;
    e.pos = pos;
    State().queue.push_back(e);
}

// Carried events count, so this can still be true right after BeginFrame.
bool Input::HasPendingEvents() { return !State().queue.empty() || !State().carry.empty(); }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && State().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && State().keys[static_cast<size_t>(key)].down; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && State().keys[static_cast<size_t>(key)].up; }

bool Input::anyKeyDown() {
    const InputState& s = State();
    auto down = [](const ButtonState& b) { return b.down; };
    return std::any_of(s.keys.begin(), s.keys.end(), down) || std::any_of(s.buttons.begin(), s.buttons.end(), down);
}

// Covers real touches, which anyKeyDown does not look at.
bool Input::anyPressDown() {
    if (anyKeyDown()) return true;
    for (int i = 0; i < touchCount(); ++i)
        if (GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().buttons[static_cast<size_t>(button)].held; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().buttons[static_cast<size_t>(button)].down; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().buttons[static_cast<size_t>(button)].up; }

glm::vec3 Input::mousePosition() { return glm::vec3(State().mousePos, 0.0f); }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

// A bad index is logged and gives a default Touch, so callers should stay below touchCount().
Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Errorf("Input::GetTouch({}): index out of range, {} touches this frame", index, t.size());
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

}  // namespace dm
