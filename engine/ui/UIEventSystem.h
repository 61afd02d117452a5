#pragma once
// UIEventSystem: turns touches into the widget toolkit's messages. Once the
// frame's input is set it casts every touch (the left mouse button stands
// for the first finger) into the scene: widget colliders first, the topmost
// first, then the 2D colliders seen by the cameras that carry an enabled
// UIEventCamera, the deepest camera first. It then sends, to every
// component of the touched object (UIEventReceiver, or reflected methods of
// the same names) and so to its UIEventListener:
//   HandlePress(true)  when a touch goes down on an object;
//   HandleDrag(delta)  to that pressed object while the touch moves;
//   HandlePress(false) to the pressed object when the touch ends, wherever it ends;
//   HandleDrop(pressed) to the object under the touch when a dragged touch ends elsewhere;
//   HandleClick()      to the pressed object after its release when the click counts;
//   HandleHover(bool)  as the mouse (no button held, no touches) enters or leaves objects.
// It runs on unscaled frames, so presses still arrive while the time scale is 0.
// A touch that goes down inside an open UIPopup that is not ready yet
// presses nothing.
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class Camera;
class GameObject;

class UIEventSystem : public EngineSystem {
public:
    // When a release counts as a click: never, always, or only while the
    // touch has not moved beyond the click threshold in all.
    enum class ClickMode : int { None = 0, Always = 1, BasedOnDelta = 2 };

    // The context of the touch being handled, readable during delivery.
    struct TouchContext {
        int id = -1;
        glm::vec2 position{0.0f};       // screen pixels
        glm::vec2 startPosition{0.0f};  // where the touch went down
        float totalDelta = 0.0f;        // pixels moved in all since it went down
        ClickMode clickMode = ClickMode::BasedOnDelta;
        bool moved = false;             // it moved while it pressed an object
        Ref<GameObject> pressed;        // the object it went down on
        Ref<GameObject> current;        // the object under it now
        Ref<Camera> camera;             // the camera of its last hit
        glm::vec3 hitPoint{0.0f};       // world point of its last hit
    };

    static UIEventSystem* Get();
    static UIEventSystem& Ensure();

    void OnInput() override;
    void OnSceneUnload() override;

    // The whole system on or off. Switched off, no touch is cast and
    // touches in progress are forgotten without any further message.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Pixels a touch may move in all and still click (BasedOnDelta).
    float clickThreshold = 10.0f;
    // The click mode each touch starts with.
    ClickMode defaultClickMode = ClickMode::BasedOnDelta;

    // The touch being handled (also after its messages, until the next
    // touch is handled), or null before any.
    TouchContext* currentTouch() { return current_; }
    int currentTouchId() const { return current_ ? current_->id : -1; }
    // The camera that processed the current touch (null for roots without a camera).
    Camera* eventCamera() const;
    // The world point of the last hit of any touch.
    glm::vec3 lastHitPoint() const { return lastHit_; }
    // The object the mouse is over, or null.
    GameObject* hoveredObject() const { return hovered_.Get(); }

    // What lies under a screen point: the object (or null), its camera and the world point.
    struct Hit {
        GameObject* object = nullptr;
        Camera* camera = nullptr;
        glm::vec3 point{0.0f};
    };
    Hit Raycast(glm::vec2 screen) const;

    // Sends one message to every component of `go` (see above); false when none took it.
    static bool Notify(GameObject* go, const std::string& message, bool flag = false, glm::vec2 delta = {},
                       GameObject* other = nullptr);

private:
    TouchContext& TouchFor(int id);
    void Forget(int id);
    void ProcessTouch(int id, glm::vec2 position, glm::vec2 delta, bool began, bool ended, bool canceled);
    void ProcessHover(bool anyTouch);

    bool enabled_ = true;
    std::vector<std::unique_ptr<TouchContext>> touches_;
    TouchContext* current_ = nullptr;
    TouchContext ended_;  // the last touch that ended, readable after its messages
    glm::vec3 lastHit_{0.0f};
    Ref<GameObject> hovered_;
};

}  // namespace dm
