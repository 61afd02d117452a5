/*
 * Builds the frame's draw list from the cameras and renderers, works out which renderers were on
 * screen and passes the list on. OnFrameStart empties the list, OnDraw fills it and OnPresent
 * submits it, so they have to run in that order. OnDraw marks a renderer in seen_ as soon as one
 * camera shows it; UpdateVisibility then compares the marks with each renderer's stored state and
 * notifies listeners of the differences, after the last camera is done.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace dm {
namespace {

// The world points that bound what a renderer shows; at least one.
int WorldBoundsOf(const Renderer& r, glm::vec3 out[8]) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&r)) {
        // A sprite that yields no corners falls through to the object's position.
        if (sprite->WorldCorners(out)) return 4;
    } else if (dynamic_cast<const MeshRenderer*>(&r)) {
        const MeshFilter* filter = r.GetComponent<MeshFilter>();
        if (filter && filter->mesh() && filter->mesh()->vertexCount() > 0) {
            const Bounds& b = filter->mesh()->bounds();
            const glm::vec3 lo = b.min(), hi = b.max();
            const glm::mat4 m = r.transform()->localToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                // The three bits of i pick low or high on x, y and z: i = 5 gives hi.x, lo.y,
                // hi.z. All eight are needed because after a rotation any corner may be an
                // extreme.
                const glm::vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
                out[i] = glm::vec3(m * glm::vec4(p, 1.0f));
            }
            return 8;
        }
    }
    out[0] = r.transform()->position();
    return 1;
}

bool Overlaps(const CameraView& view, const Renderer::ScreenBounds& box) {
    if (!box.any) return false;
    const ScreenRect& v = view.viewport;
    return box.hi.x >= v.x && box.lo.x <= v.x + v.w && box.hi.y >= v.y && box.lo.y <= v.y + v.h;
}

// Whether the screen box of the points overlaps the camera's viewport.
bool Overlaps(const CameraView& view, const glm::vec3* points, int count) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (int i = 0; i < count; ++i) {
        glm::vec2 s(0.0f);
        // Points that ToScreen refuses are left out; if none remain, the box does not count as
        // overlapping.
        if (!view.ToScreen(view.ToCamera(points[i]), s)) continue;
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
        any = true;
    }
    return Overlaps(view, Renderer::ScreenBounds{lo, hi, any});
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    list_.Clear({Input::screenWidth(), Input::screenHeight()});
}

RenderSystem* RenderSystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::Ensure() {
    if (RenderSystem* r = Get()) return *r;
    return *static_cast<RenderSystem*>(Engine::Get().AddSystem(std::make_unique<RenderSystem>()));
}

void RenderSystem::OnFrameStart() { list_.Clear({Input::screenWidth(), Input::screenHeight()}); }

void RenderSystem::OnDraw() {
    drawn_ = 0;
    Camera::CollectCameras(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    const glm::ivec2 screen = list_.screenSize();
    std::vector<unsigned char>& seen = seen_;
    // One mark per renderer, indexed by slot_, which matches its place in Renderer::all().
    seen.assign(Renderer::all().size(), 0);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera* cam = cameras[i];
        const CameraView view = cam->View(static_cast<int>(i));
        if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
        const DrawKey base{DrawPass::World, static_cast<int>(i), 0, 0, 0.0f};
        const bool fullScreen = view.viewport == ScreenRect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
        // A smaller viewport clips its background and renderers; the PopClip below has to match
        // this.
        if (!fullScreen) list_.PushClip(view.viewport);
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            // Lowest sorting layer and order with the greatest distance, to put the fill behind
            // what this camera draws.
            const DrawKey clearKey{DrawPass::World, static_cast<int>(i), INT_MIN, INT_MIN, std::numeric_limits<float>::max()};
            Color bg = cam->backgroundColor();
            bg.a = 1.0f;
            list_.AddRect(view.viewport, bg, clearKey);
        }
        const int mask = cam->cullingMask();
        for (Renderer* r : Renderer::all()) {
            if (r->IsDestroyed() || !r->gameObject() || !r->isActiveAndEnabled()) continue;
            const int layer = r->gameObject()->layer();
            // Mask 5 (binary 101) sees layers 0 and 2. The range test comes first because shifting
            // by a negative count or by 32 or more is undefined.
            if (layer < 0 || layer > 31 || !((static_cast<unsigned>(mask) >> layer) & 1u)) continue;
            // Reset before each Draw, or bounds left by another camera or frame would be taken for
            // this one's.
            r->drawnBoundsCount_ = 0;
            r->screenBoundsKept_ = false;
            r->Draw(list_, view, base);
            ++drawn_;
            // One camera is enough, so the test is skipped once the mark is set; Draw still runs
            // for each camera that sees the layer.
            if (!seen[r->slot_]) {
                // The bounds that Draw worked out, unless it kept none.
                if (r->screenBoundsKept_) {
                    if (Overlaps(view, r->screenBounds_)) seen[r->slot_] = 1;
                } else if (r->drawnBoundsCount_ > 0) {
                    if (Overlaps(view, r->drawnBounds_, r->drawnBoundsCount_)) seen[r->slot_] = 1;
                } else {
                    glm::vec3 points[8];
                    const int count = WorldBoundsOf(*r, points);
                    if (Overlaps(view, points, count)) seen[r->slot_] = 1;
                }
            }
        }
        if (!fullScreen) list_.PopClip();
    }
    UpdateVisibility(seen);
}

void RenderSystem::UpdateVisibility(const std::vector<unsigned char>& seen) {
    // Collect first: the notices may make, destroy or move renderers.
    std::vector<Change> changes = std::move(changes_);
    // The storage sits in a local until the end, so a drawing step started by a handler could not
    // alter the list being walked.
    changes.clear();
    const std::vector<Renderer*>& all = Renderer::all();
    // Renderers added since seen was sized have no mark and wait for the next drawing step.
    const std::size_t n = std::min(all.size(), seen.size());
    for (std::size_t i = 0; i < n; ++i) {
        Renderer* r = all[i];
        const bool now = seen[i] != 0;
        // Disabled renderers were skipped while drawing, so they arrive here unmarked and turn
        // invisible if they were visible.
        if (now == r->visible_ || r->IsDestroyed() || !r->gameObject()) continue;
        r->visible_ = now;
        changes.push_back({Ref<Renderer>(r), now});
    }
    for (const Change& c : changes) {
        Renderer* r = c.renderer.Get();
        if (!r || !r->gameObject()) continue;
        // A copy: the handlers may add or remove components.
        const std::vector<ListenerCache<VisibilityListener>::Listener> receivers = listeners_.Of(r->gameObject());
        for (const auto& receiver : receivers) {
            Behaviour* b = receiver.behaviour.Get();
            // Checked for each receiver, as a handler before it may have disabled or destroyed
            // this one.
            if (!b || !b->isActiveAndEnabled()) continue;
            VisibilityListener* l = receiver.listener;
            if (c.visible)
                Guarded(b, "OnBecameVisible", [l] { l->OnBecameVisible(); });
            else
                Guarded(b, "OnBecameInvisible", [l] { l->OnBecameInvisible(); });
        }
    }
    if (!changes.empty()) listeners_.Prune();
    changes.clear();
    changes_ = std::move(changes);
}

void RenderSystem::DrawWorld() {
    OnFrameStart();
    OnDraw();
}

void RenderSystem::OnPresent() {
    // Without a backend nothing is submitted, but Font::EndFrame still runs.
    if (backend_) backend_->Submit(list_);
    Font::EndFrame();
}

}  // namespace dm
