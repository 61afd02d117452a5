#pragma once
// UIEventReceiver: what a component implements to receive the touch
// messages of the widget toolkit with their typed arguments. The event
// system delivers each message to every component of the touched object:
// to this interface where a component implements it, otherwise to the
// reflected method of the message's name when the component declares one
// (HandlePress and HandleHover take "true"/"false", HandleDrag "x y",
// HandleDrop the dragged object's name, HandleClick nothing). Messages reach
// disabled components too.
#include <glm/glm.hpp>

namespace dm {

class GameObject;

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    // The touch went down on the object (true) or the touch that went down on it ended (false).
    virtual void HandlePress(bool /*pressed*/) {}
    // The touch that went down on the object ended, counted as a click.
    virtual void HandleClick() {}
    // The touch that went down on the object moved by `delta` screen pixels.
    virtual void HandleDrag(glm::vec2 /*delta*/) {}
    // A touch that was dragging `dragged` ended over this object.
    virtual void HandleDrop(GameObject* /*dragged*/) {}
    // The mouse came over the object (true) or left it (false).
    virtual void HandleHover(bool /*over*/) {}
};

}  // namespace dm
