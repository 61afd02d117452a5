#pragma once
// UIEventListener: hands the touch messages of its object to handlers added
// by code. Get() fetches the object's listener or adds one.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UIEventReceiver.h"

#include <glm/glm.hpp>

namespace dm {

class GameObject;

class UIEventListener : public Behaviour, public UIEventReceiver {
public:
    static void Describe(Reflect<UIEventListener>& r);
    static UIEventListener* Get(GameObject* go);

    Event<GameObject*> onClick;
    Event<GameObject*, bool> onPress;
    Event<GameObject*, glm::vec2> onDrag;
    Event<GameObject*, GameObject*> onDrop;  // (this object, the dragged object)
    Event<GameObject*, bool> onHover;

    void HandlePress(bool pressed) override;
    void HandleClick() override;
    void HandleDrag(glm::vec2 delta) override;
    void HandleDrop(GameObject* dragged) override;
    void HandleHover(bool over) override;
};

}  // namespace dm
