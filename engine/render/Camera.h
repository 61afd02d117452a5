#pragma once
// Camera: sees the world from its transform, looking along its forward axis
// (+z) with +y up, orthographic (a half-height of orthographicSize world
// units) or perspective (a vertical field of view in degrees). Cameras draw
// in the order of their depth, each into its viewport rectangle (fractions
// of the screen), clearing it first with the background colour unless told
// otherwise. Screen points are pixels from the bottom-left of the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

enum class CameraClearFlags : int { SolidColor = 0, Depth = 1, Nothing = 2 };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera's projection of this frame, as renderers use it.
struct CameraView {
    glm::mat4 worldToCamera{1.0f};
    ScreenRect viewport;  // in screen pixels
    bool orthographic = true;
    float halfHeight = 5.0f;  // orthographic: world units; perspective: tan(fov / 2)
    float aspect = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int rank = 0;  // place among this frame's cameras
    // Camera-space point (x right, y up, z = distance along the view).
    glm::vec3 ToCamera(const glm::vec3& world) const { return glm::vec3(worldToCamera * glm::vec4(world, 1.0f)); }
    // Screen pixels of a camera-space point; false when it lies before the
    // near plane or past the far one (what has such a corner is not drawn).
    bool ToScreen(const glm::vec3& cam, glm::vec2& out) const {
        if (cam.z < nearClip || cam.z > farClip) return false;
        float nx, ny;
        if (orthographic) {
            nx = cam.x / (halfHeight * aspect);
            ny = cam.y / halfHeight;
        } else {
            nx = cam.x / (cam.z * halfHeight * aspect);
            ny = cam.y / (cam.z * halfHeight);
        }
        out = {viewport.x + (nx * 0.5f + 0.5f) * viewport.w, viewport.y + (ny * 0.5f + 0.5f) * viewport.h};
        return true;
    }
    // Screen pixels of one world unit at that distance (for text sizes).
    float PixelsPerUnit(float distance) const;
};

class Camera : public Behaviour {
public:
    static void Describe(Reflect<Camera>& r);
    Camera();
    ~Camera() override;

    // The first enabled camera of an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras of active objects, in drawing order (depth, then age).
    static std::vector<Camera*> allCameras();
    // The same into `out`, which keeps its storage (for every frame's use).
    static void CollectCameras(std::vector<Camera*>& out);

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float fieldOfView() const { return fieldOfView_; }  // degrees, vertical
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // Viewport (x, y, width, height) in fractions of the screen, from the bottom-left.
    const glm::vec4& rect() const { return rect_; }
    void SetRect(const glm::vec4& r) { rect_ = r; }
    // Bit n set: objects of layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    // The viewport in screen pixels (screen size from Input).
    ScreenRect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen point (x, y in pixels, z = distance from the camera along its
    // view) to the world, and back (z of the result = that distance).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Viewport points: (0, 0) bottom-left to (1, 1) top-right of the viewport.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    CameraView View(int rank = 0) const;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
    int cullingMask_ = -1;
    std::uint64_t serial_ = 0;
};

}  // namespace dm
