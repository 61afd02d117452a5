#pragma once
// UIEventCamera: put on a camera's object, it lets touches be cast through
// that camera: into the widgets of roots drawn by it and into the 2D
// colliders it sees (of the layers in both its culling mask and
// `eventMask`). Disabling it stops the touches through that camera.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class Camera;

class UIEventCamera : public Behaviour {
public:
    static void Describe(Reflect<UIEventCamera>& r);

    int eventMask = -1;

    Camera* camera() const;
    // The camera carries an enabled event camera on an active object.
    static bool Casts(const Camera* camera);

    void OnEnable() override;
};

}  // namespace dm
