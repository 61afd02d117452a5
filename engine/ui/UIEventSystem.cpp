/*
 * Turns each frame's touches and mouse position into messages on scene objects. A touch is cast to
 * find what lies under it, and its context is kept by finger id until it ends. Messages go to the
 * object it first pressed, except a drop, which goes to the object under it. Handlers run in the
 * middle of this and may destroy objects or switch the system off, so objects are held as Ref and
 * `enabled_` is tested again after messages.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIRoot.h"

#include <fmt/format.h>

#include <algorithm>

namespace dm {

UIEventSystem* UIEventSystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UIEventSystem>() : nullptr;
}

UIEventSystem& UIEventSystem::Ensure() {
    if (UIEventSystem* s = Get()) return *s;
    return *static_cast<UIEventSystem*>(Engine::Get().AddSystem(std::make_unique<UIEventSystem>()));
}

void UIEventSystem::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) {
        // The contexts are destroyed here, so `current_` must be cleared with them or it could
        // dangle. The hovered object gets no leaving message.
        touches_.clear();
        current_ = nullptr;
        hovered_ = Ref<GameObject>();
    }
}

void UIEventSystem::OnSceneUnload() {
    touches_.clear();
    current_ = nullptr;
    hovered_ = Ref<GameObject>();
}

Camera* UIEventSystem::eventCamera() const { return current_ ? current_->camera.Get() : nullptr; }

bool UIEventSystem::Notify(GameObject* go, const std::string& message, bool flag, glm::vec2 delta, GameObject* other) {
    if (!go || go->IsDestroyed()) return false;
    // A handler may add or remove components: walk a snapshot of live ones.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    // Held as a Ref because one component's handler may destroy the dragged object; the later ones
    // then get null.
    Ref<GameObject> otherRef(other);
    bool any = false;
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        // A handler that throws is logged; the touch and the other handlers go on.
        if (auto* receiver = dynamic_cast<UIEventReceiver*>(c)) {
            // Set before the handler runs, so one that throws still counts as having taken the
            // message.
            any = true;
            Guarded(c, message, [&] {
                if (message == "HandlePress") receiver->HandlePress(flag);
                else if (message == "HandleClick") receiver->HandleClick();
                else if (message == "HandleDrag") receiver->HandleDrag(delta);
                else if (message == "HandleDrop") receiver->HandleDrop(otherRef.Get());
                else if (message == "HandleHover") receiver->HandleHover(flag);
            });
            continue;
        }
        const TypeInfo* info = c->typeInfo();
        const MethodInfo* m = info ? info->FindMethod(message) : nullptr;
        if (!m) continue;
        any = true;
        std::string arg;
        // Reflected methods take a single string: a drag of (1.5, -2.25) arrives as "1.5 -2.25".
        if (message == "HandlePress" || message == "HandleHover") arg = flag ? "true" : "false";
        else if (message == "HandleDrag") arg = fmt::format("{} {}", delta.x, delta.y);
        else if (message == "HandleDrop") arg = otherRef.Get() ? otherRef.Get()->name() : std::string();
        Guarded(c, message, [&] {
            if (message == "HandleClick") m->Call(c, nullptr);
            else m->Call(c, &arg);
        });
    }
    return any;
}

UIEventSystem::Hit UIEventSystem::Raycast(glm::vec2 screen) const {
    Hit hit;
    // Widgets draw above the world, so they take the touch first: the topmost wins.
    const UIBoxCollider* best = nullptr;
    glm::ivec2 bestOrder{0};
    for (const UIBoxCollider* c : UIBoxCollider::all()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        const UIRoot* root = UIRoot::Of(c->transform());
        if (root) {
            const Camera* cam = root->camera();
            // A root without a camera needs no event camera; a root with one is touchable only
            // while that camera casts.
            if (cam && !UIEventCamera::Casts(cam)) continue;
        }
        if (!c->Contains(screen)) continue;
        // Compared by x first, then y: (2, 0) beats (1, 9), and (2, 3) beats (2, 0).
        const glm::ivec2 order = c->Order();
        // Equal order: the later one (drawn last among equals) is on top.
        if (!best || order.x > bestOrder.x || (order.x == bestOrder.x && order.y >= bestOrder.y)) {
            best = c;
            bestOrder = order;
        }
    }
    if (best) {
        const UIRoot* root = UIRoot::Of(best->transform());
        hit.object = best->gameObject();
        hit.camera = root ? root->camera() : nullptr;
        hit.point = root ? root->ScreenToWorld(screen) : glm::vec3(screen, 0.0f);
        return hit;
    }
    // Then the 2D colliders, through the event cameras, the one drawn last first.
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* cam = *it;
        const auto* ec = cam->GetComponent<UIEventCamera>();
        if (!ec || !ec->isActiveAndEnabled()) continue;
        if (!cam->pixelRect().Contains(screen)) continue;
        const Ray ray = cam->ScreenPointToRay(glm::vec3(screen, 0.0f));
        // Colliders lie in the plane z = 0.
        glm::vec3 p = ray.origin;
        // Distance along the ray to z = 0: from z = -10 with direction z = 0.5 it is 10 / 0.5 =
        // 20. A ray almost parallel to the plane would divide by nearly zero, so its origin is
        // used instead.
        if (std::abs(ray.direction.z) > 1e-6f) p = ray.GetPoint(-ray.origin.z / ray.direction.z);
        // A layer must be in both masks; the default `eventMask` of -1 has every bit set and so
        // removes none.
        const auto mask = static_cast<std::uint32_t>(cam->cullingMask() & ec->eventMask);
        if (Collider2D* col = Physics2D::OverlapPoint(glm::vec2(p), mask & Physics2D::kDefaultRaycastLayers)) {
            hit.object = col->gameObject();
            hit.camera = cam;
            hit.point = p;
            return hit;
        }
    }
    return hit;
}

UIEventSystem::TouchContext& UIEventSystem::TouchFor(int id) {
    for (auto& t : touches_)
        if (t->id == id) return *t;
    // Each context has its own allocation, so references and `current_` stay valid when the vector
    // grows. An id first seen in mid-touch gets a context with nothing pressed, so its release
    // sends nothing.
    touches_.push_back(std::make_unique<TouchContext>());
    touches_.back()->id = id;
    return *touches_.back();
}

void UIEventSystem::Forget(int id) {
    for (auto it = touches_.begin(); it != touches_.end(); ++it)
        if ((*it)->id == id) {
            // Copied out before the erase so that `current_` can still be read until the next
            // touch is handled.
            ended_ = **it;
            if (current_ == it->get()) current_ = &ended_;
            touches_.erase(it);
            return;
        }
}

void UIEventSystem::OnInput() {
    if (!enabled_) return;
    const int n = Input::touchCount();
    for (int i = 0; i < n && enabled_; ++i) {
        const Touch t = Input::GetTouch(i);
        ProcessTouch(t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began,
                     t.phase == TouchPhase::Ended, t.phase == TouchPhase::Canceled);
    }
    if (enabled_) ProcessHover(n > 0);
}

void UIEventSystem::ProcessTouch(int id, glm::vec2 position, glm::vec2 delta, bool began, bool ended, bool canceled) {
    if (began) Forget(id);  // a touch that never ended for us starts afresh
    TouchContext& t = TouchFor(id);
    current_ = &t;
    t.position = position;
    // Cast again at the end of a touch too, because a drop and a click depend on what lies under
    // it then.
    const Hit hit = Raycast(position);
    t.current = Ref<GameObject>(hit.object);
    if (hit.object) {
        t.camera = Ref<Camera>(hit.camera);
        t.hitPoint = hit.point;
        lastHit_ = hit.point;
    }

    if (began) {
        t.startPosition = position;
        t.totalDelta = 0.0f;
        t.moved = false;
        // Set before HandlePress is sent, so a handler can change the mode of this touch through
        // currentTouch().
        t.clickMode = defaultClickMode;
        // A view that has only just opened takes no press yet: the touch
        // presses nothing (and so reaches nothing behind the view either).
        GameObject* target = UIPopup::Refusing(hit.object) ? nullptr : hit.object;
        t.pressed = Ref<GameObject>(target);
        if (target) Notify(target, "HandlePress", true);
    } else if (delta != glm::vec2(0.0f) && !ended && !canceled) {
        // Sums the path, not the distance from the start: 6 pixels right and 6 back make 12, over
        // the default threshold of 10, so BasedOnDelta gives no click.
        t.totalDelta += glm::length(delta);
        if (GameObject* pressed = t.pressed.Get()) {
            t.moved = true;
            Notify(pressed, "HandleDrag", false, delta);
        }
    }
    // Switching off destroys the contexts, so `t` must not be read below in that case.
    if (!enabled_) return;  // a handler switched the system off

    if (ended || canceled) {
        // Local copies, read again through Get() after each message, as a handler may have
        // destroyed the object.
        const Ref<GameObject> pressedRef = t.pressed;
        const Ref<GameObject> underRef = t.current;
        if (GameObject* pressed = pressedRef.Get()) {
            Notify(pressed, "HandlePress", false);
            if (!enabled_) return;  // switched off by a handler: the touch is forgotten
            GameObject* under = underRef.Get();
            // A drop needs movement and a different object that is still alive. A cancelled touch
            // gets the release only, neither drop nor click.
            if (ended && t.moved && under && pressedRef.Get() && under != pressedRef.Get())
                Notify(under, "HandleDrop", false, {}, pressedRef.Get());
            if (!enabled_) return;
            bool click = false;
            if (ended && pressedRef.Get()) {
                switch (t.clickMode) {
                    case ClickMode::None: break;
                    // Counts even when the touch ended over another object or over nothing.
                    case ClickMode::Always: click = true; break;
                    case ClickMode::BasedOnDelta:
                        click = underRef.Get() == pressedRef.Get() && t.totalDelta <= clickThreshold;
                        break;
                }
            }
            if (click) Notify(pressedRef.Get(), "HandleClick");
            if (!enabled_) return;
        }
        Forget(id);
    }
}

void UIEventSystem::ProcessHover(bool anyTouch) {
    // Hover follows the mouse while nothing is held.
    GameObject* now = nullptr;
    // With a touch held `now` stays null, so the hovered object is sent its leaving message.
    if (!anyTouch) {
        const glm::vec3 m = Input::mousePosition();
        now = Raycast(glm::vec2(m)).object;
    }
    GameObject* before = hovered_.Get();
    if (now == before) return;
    // Updated before the messages, so a handler that reads hoveredObject() already sees the new
    // object.
    hovered_ = Ref<GameObject>(now);
    if (before) Notify(before, "HandleHover", false);
    // The leaving handler may have destroyed `now` or switched the system off, which empties
    // `hovered_`; then no entering message is sent.
    if (now && hovered_.Get() == now) Notify(now, "HandleHover", true);
}

}  // namespace dm
