/*
 * Turns a camera's settings and transform into a view, converts points between screen, viewport
 * and world, and keeps the list of live cameras. The constructor and destructor maintain that
 * list; allCameras, CollectCameras and main filter it anew on each call. View combines the pixel
 * rectangle with the pose and projection, and the point conversions build a fresh View per call,
 * so changed settings take effect at once. In camera space z is the distance along the view, and
 * perspective scales x and y by it.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace dm {
namespace {

// Holds plain pointers and owns nothing. Being a local static, it is created on first use, even if
// that is a camera built during static initialisation.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Raised before use, so the first camera gets 1 and a lower serial means an older camera.
std::uint64_t g_serial = 0;

}  // namespace

// The serial is not listed here: it identifies the instance and comes from the constructor.
void Camera::Describe(Reflect<Camera>& r) {
    r.Field("orthographic", &Camera::orthographic_);
    r.Field("orthographicSize", &Camera::orthographicSize_);
    r.Field("fieldOfView", &Camera::fieldOfView_);
    r.Field("nearClipPlane", &Camera::nearClipPlane_);
    r.Field("farClipPlane", &Camera::farClipPlane_);
    r.Field("depth", &Camera::depth_);
    r.Field("clearFlags", &Camera::clearFlags_);
    r.Field("backgroundColor", &Camera::backgroundColor_);
    r.Field("rect", &Camera::rect_);
    r.Field("cullingMask", &Camera::cullingMask_);
}

Camera::Camera() : serial_(++g_serial) { Registry().push_back(this); }

Camera::~Camera() {
    auto& reg = Registry();
    // Without this the list would keep a dangling pointer that the next query would follow.
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    CollectCameras(out);
    return out;
}

void Camera::CollectCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (!c->IsDestroyed() && c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
    // Depth, then the older first; serials are unique, so the order is total
    // and an insertion sort (a handful of cameras, no buffer) gives it.
    auto before = [](const Camera* a, const Camera* b) {
        // Depths 1, 0, 0 with serials 1, 2, 3 come out as serials 2, 3, 1.
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->serial_ < b->serial_;
    };
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

// Among several matches the lowest serial wins; depth plays no part.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry())
        if (!c->IsDestroyed() && c->gameObject() && c->isActiveAndEnabled() && c->CompareTag("MainCamera"))
            if (!best || c->serial_ < best->serial_) best = c;
    return best;
}

ScreenRect Camera::pixelRect() const {
    const float sw = static_cast<float>(Input::screenWidth()), sh = static_cast<float>(Input::screenHeight());
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    // The edges are clamped, not the size, so a part off the screen is cut away. On an 800 pixel
    // wide screen x -0.25 with width 0.5 gives edges 0 and 0.25, hence 200 pixels.
    const float x1 = std::clamp(rect_.x + rect_.z, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.w, 0.0f, 1.0f);
    return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().w)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().h)); }

float Camera::aspect() const {
    const ScreenRect r = pixelRect();
    // A viewport without height has no ratio; 1 avoids dividing by zero.
    return r.h > 0 ? r.w / r.h : 1.0f;
}

CameraView Camera::View(int rank) const {
    CameraView v;
    const Transform* t = transform();
    // Scale does not change what a camera sees.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    v.worldToCamera = glm::inverse(pose);
    v.viewport = pixelRect();
    v.orthographic = orthographic_;
    // Perspective stores the half-height at distance 1: a field of view of 90 degrees gives
    // tan(45) = 1. The clamp keeps the tangent positive and finite.
    v.halfHeight = orthographic_ ? orthographicSize_ : std::tan(glm::radians(std::clamp(fieldOfView_, 1e-3f, 179.0f)) * 0.5f);
    v.aspect = aspect();
    v.nearClip = nearClipPlane_;
    v.farClip = farClipPlane_;
    v.rank = rank;
    return v;
}

float CameraView::PixelsPerUnit(float distance) const {
    // Distances short of the near plane count as the near plane. With a 600 pixel high viewport,
    // an orthographic half-height of 5 gives 300 / 5 = 60 pixels per unit; perspective at 90
    // degrees and distance 10 gives 300 / 10 = 30.
    const float worldHalf = orthographic ? halfHeight : std::max(distance, nearClip) * halfHeight;
    return worldHalf > 0 ? viewport.h * 0.5f / worldHalf : 0.0f;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    const CameraView v = View();
    // Maps the viewport to -1..1: in one 800 pixels wide starting at 0, x 600 becomes 0.5. An
    // empty viewport gives the middle.
    const float nx = v.viewport.w > 0 ? (s.x - v.viewport.x) / v.viewport.w * 2.0f - 1.0f : 0.0f;
    const float ny = v.viewport.h > 0 ? (s.y - v.viewport.y) / v.viewport.h * 2.0f - 1.0f : 0.0f;
    glm::vec3 c;
    if (v.orthographic) c = {nx * v.halfHeight * v.aspect, ny * v.halfHeight, s.z};
    else c = {nx * v.halfHeight * v.aspect * s.z, ny * v.halfHeight * s.z, s.z};
    // The view matrix is a rigid transform, so its inverse brings the camera-space point back to
    // the world.
    return glm::vec3(glm::inverse(v.worldToCamera) * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const CameraView v = View();
    const glm::vec3 c = v.ToCamera(world);
    float nx, ny;
    if (v.orthographic) {
        nx = c.x / (v.halfHeight * v.aspect);
        ny = c.y / v.halfHeight;
    } else {
        // A point level with the camera has no screen point; keep it finite.
        const float z = std::abs(c.z) < 1e-6f ? 1e-6f : c.z;
        nx = c.x / (z * v.halfHeight * v.aspect);
        ny = c.y / (z * v.halfHeight);
    }
    // Returns the true z, not the adjusted one, so a negative value still tells that the point is
    // behind the camera. Unlike CameraView::ToScreen, nothing is rejected by the clip planes.
    return {v.viewport.x + (nx * 0.5f + 0.5f) * v.viewport.w, v.viewport.y + (ny * 0.5f + 0.5f) * v.viewport.h, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& p) const {
    const ScreenRect r = pixelRect();
    // Only x and y are scaled to pixels; z is already a distance and passes through.
    return ScreenToWorldPoint({r.x + p.x * r.w, r.y + p.y * r.h, p.z});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const ScreenRect r = pixelRect();
    const glm::vec3 s = WorldToScreenPoint(world);
    return {r.w > 0 ? (s.x - r.x) / r.w : 0.0f, r.h > 0 ? (s.y - r.y) / r.h : 0.0f, s.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    Ray ray;
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_});
    ray.origin = nearPoint;
    // Orthographic rays are parallel, so the screen point moves only the origin. In perspective
    // they fan out from the camera's position, and the direction runs from there to the near-plane
    // point.
    if (orthographic_) ray.direction = transform()->forward();
    else ray.direction = glm::normalize(nearPoint - transform()->position());
    return ray;
}

}  // namespace dm
