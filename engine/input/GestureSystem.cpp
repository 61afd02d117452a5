#include "engine/input/GestureSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace dm {

namespace {

SwipeDirection DirectionOf(glm::vec2 move) {
    if (move == glm::vec2(0.0f)) return SwipeDirection::None;
    if (std::abs(move.x) >= std::abs(move.y)) return move.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    return move.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

}  // namespace

GestureSystem::GestureSystem() {
    for (int i = 0; i < kMaxFingers; ++i) fingers_[static_cast<std::size_t>(i)].index = i;
    for (int k = 0; k < kKinds; ++k)
        messageIds_[static_cast<std::size_t>(k)] = TypeRegistry::MessageId(GestureMessageName(static_cast<GestureKind>(k)));
    const glm::vec3 mouse = Input::mousePosition();
    fingers_[0].position = fingers_[0].previousPosition = glm::vec2(mouse);
}

GestureSystem* GestureSystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<GestureSystem>() : nullptr;
}

GestureSystem& GestureSystem::Ensure() {
    if (GestureSystem* g = Get()) return *g;
    return *static_cast<GestureSystem*>(Engine::Get().AddSystem(std::make_unique<GestureSystem>()));
}

Finger GestureSystem::finger(int index) const {
    if (index < 0 || index >= kMaxFingers) {
        Log::Errorf("GestureRecognizer::GetFinger({}): no such finger (0 to {})", index, kMaxFingers - 1);
        Finger none;
        none.index = index;
        return none;
    }
    return fingers_[static_cast<std::size_t>(index)];
}

void GestureSystem::OnInput() {
    bool anyDown = false;
    for (const Finger& f : fingers_) anyDown = anyDown || f.isDown;
    if (!anyDown && Input::touchCount() == 0) {
        // Nothing touches: the mouse pointer is where finger 0 is.
        fingers_[0].previousPosition = fingers_[0].position;
        fingers_[0].position = glm::vec2(Input::mousePosition());
        return;
    }
    // The first recogniser the scene lookup finds is the one the game's
    // input switch turns off and on; its settings and its switch count.
    GestureRecognizer* recognizer = Recognizer();
    Settings settings;
    if (recognizer)
        settings = {recognizer->moveTolerance, recognizer->tapMaxDuration, recognizer->swipeMinDistance,
                    recognizer->swipeMinVelocity};
    Track(settings);
    if (pending_.empty()) return;
    if (recognizer && recognizer->enabled()) Deliver();
    pending_.clear();
}

void GestureSystem::AddRecognizer(GestureRecognizer* recognizer) {
    for (const Ref<GestureRecognizer>& r : recognizers_)
        if (r.Get() == recognizer) return;
    recognizers_.emplace_back(recognizer);
}

GestureRecognizer* GestureSystem::Recognizer() {
    std::erase_if(recognizers_, [](const Ref<GestureRecognizer>& r) { return !r.Get() || r.Get()->IsDestroyed(); });
    // A recogniser wakes (and says so) once its object is active, and the
    // search sees active objects only: with one known, no other can be found.
    if (recognizers_.size() != 1) return recognizers_.empty() ? nullptr : FindObjectOfType<GestureRecognizer>();
    GestureRecognizer* r = recognizers_.front().Get();
    const GameObject* go = r->gameObject();
    return go && !go->IsDestroyed() && go->activeInHierarchy() ? r : nullptr;
}

void GestureSystem::Track(const Settings& settings) {
    const double now = Engine::Get().time().unscaledTime;
    for (Finger& f : fingers_) f.previousPosition = f.position;

    std::array<bool, kMaxFingers> seen{};
    std::vector<Touch> touches;
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId < 0 || t.fingerId >= kMaxFingers) continue;
        seen[static_cast<std::size_t>(t.fingerId)] = true;
        touches.push_back(t);
    }
    // A finger that is down but no longer among the touches (input was
    // reset, the mouse gave way to a real touch) is lifted as cancelled, so
    // that no finger stays down for ever.
    for (const Finger& f : fingers_)
        if (f.isDown && !seen[static_cast<std::size_t>(f.index)])
            touches.push_back(Touch{f.index, f.position, {0.0f, 0.0f}, 0.0f, TouchPhase::Canceled, 0});

    for (const Touch& t : touches) {
        Finger& f = fingers_[static_cast<std::size_t>(t.fingerId)];
        GestureEvent e;
        e.finger = f.index;
        auto emit = [&](GestureKind kind) {
            e.kind = kind;
            e.position = f.position;
            e.startPosition = f.startPosition;
            e.duration = static_cast<float>(now - f.startTime);
            pending_.push_back(e);
        };

        if (t.phase == TouchPhase::Began) {
            f.isDown = true;
            f.moved = false;
            f.position = f.previousPosition = f.startPosition = t.position;
            f.startTime = now;
            emit(GestureKind::FingerDown);
            continue;
        }
        if (!f.isDown) continue;  // went down before we were watching
        f.position = t.position;
        e.delta = f.position - f.previousPosition;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (!ended) {
            if (e.delta == glm::vec2(0.0f)) continue;
            emit(GestureKind::FingerMove);
            if (!f.moved && glm::distance(f.position, f.startPosition) > settings.moveTolerance) {
                f.moved = true;
                e.delta = f.position - f.startPosition;
                emit(GestureKind::DragBegin);
            } else if (f.moved) {
                emit(GestureKind::DragMove);
            }
            continue;
        }

        f.isDown = false;
        emit(GestureKind::FingerUp);
        const float duration = static_cast<float>(now - f.startTime);
        const glm::vec2 move = f.position - f.startPosition;
        if (f.moved) emit(GestureKind::DragEnd);
        if (t.phase == TouchPhase::Canceled) continue;
        if (!f.moved) {
            if (duration <= settings.tapMaxDuration) emit(GestureKind::Tap);
            continue;
        }
        const float distance = glm::length(move);
        const float velocity = distance / std::max(duration, 1e-6f);
        if (distance >= settings.swipeMinDistance && velocity >= settings.swipeMinVelocity) {
            e.direction = DirectionOf(move);
            e.velocity = velocity;
            emit(GestureKind::Swipe);
        }
    }

    // Without real touches the mouse pointer is where finger 0 is.
    if (count == 0 && !fingers_[0].isDown) fingers_[0].position = glm::vec2(Input::mousePosition());
}

void GestureSystem::Deliver() {
    // The kinds of this frame; a behaviour hears the frame when its type
    // declares one of their methods (looked up once per type).
    std::array<bool, kKinds> due{};
    for (const GestureEvent& e : pending_) due[static_cast<std::size_t>(e.kind)] = true;
    auto hears = [&](const TypeInfo& type) {
        for (int k = 0; k < kKinds; ++k)
            if (due[static_cast<std::size_t>(k)] && type.FindMethod(messageIds_[static_cast<std::size_t>(k)])) return true;
        return false;
    };
    // The listeners of this moment; objects made by a listener hear the next event.
    std::vector<Listener> listeners = std::move(listeners_);
    listeners.clear();
    for (const auto& go : Engine::Get().objects()) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            if (c->IsDestroyed()) continue;
            const TypeInfo* type = c->typeInfo();
            if (!type || !hears(*type)) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.push_back({Ref<Behaviour>(b), type});
        }
    }
    for (const GestureEvent& e : pending_) {
        // A listener may switch the recogniser off: the rest of the frame's events stay unsent.
        GestureRecognizer* recognizer = Recognizer();
        if (!recognizer || !recognizer->enabled()) break;
        current_ = e;
        const int id = messageIds_[static_cast<std::size_t>(e.kind)];
        for (const Listener& l : listeners) {
            Behaviour* b = l.behaviour.Get();
            if (!b || !b->isActiveAndEnabled()) continue;
            if (const MethodInfo* m = l.type->FindMethod(id)) m->Call(b);
        }
    }
    listeners.clear();
    listeners_ = std::move(listeners);
}

}  // namespace dm
