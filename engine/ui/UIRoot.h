#pragma once
// UIRoot: the top of a widget tree. Its local space is the UI space: origin
// at the centre of the screen, y up, `manualWidth` units across the screen's
// width (0: one unit a screen pixel), whatever the screen's size.
//
// With a camera (the `camera` reference, or else a camera on the root or one
// of its children) the root scales itself uniformly so that its units span
// the camera's view, and widgets are projected through that camera. Without
// one, widgets map straight from UI space to the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace dm {

class Camera;
class GameObject;
class Template;
class Transform;

class UIRoot : public Behaviour {
public:
    static void Describe(Reflect<UIRoot>& r);

    float manualWidth() const { return manualWidth_; }
    void SetManualWidth(float w) { manualWidth_ = w; }
    // The camera widgets are drawn and touched through, or null.
    Camera* camera() const;
    void SetCamera(Camera* c);

    // Screen pixels of a UI unit.
    float pixelsPerUnit() const;
    // Keeps the root's scale (camera mode) in step with the screen.
    void Refresh();
    // World point to screen pixels (z is dropped), and back (at the root's depth).
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(const glm::vec2& screen) const;

    // The root above a transform (the first found up the hierarchy), or null.
    static UIRoot* Of(const Transform* t);
    // The first active root, or null.
    static UIRoot* First();

    // Adds a child object at the parent's origin (local pose reset, layer of the parent).
    static GameObject* AddChild(GameObject* parent, const std::string& name = "GameObject");
    // Makes a copy of a template under the parent with a reset local pose.
    static GameObject* AddChild(GameObject* parent, const std::shared_ptr<Template>& tmpl);

    void Awake() override;
    void Update() override;

private:
    float manualWidth_ = 1024.0f;
    Ref<Camera> camera_;
};

}  // namespace dm
