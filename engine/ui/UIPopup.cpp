/*
 * Keeps the open views, in opening order, in an engine system that also watches the back key.
 * Opening and closing edit that list; the last entry not being destroyed gets the back key, and
 * the time of opening decides whether a view takes presses yet. The list holds plain pointers, so
 * a view must leave it before it is gone.
 */
#include "engine/ui/UIPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace dm {
namespace {

// Frame times are summed in floats: a press 0.3 s after the opening must
// not be refused for a hair.
constexpr double kSlack = 1e-4;

// The open views of the running engine, in the order they opened.
class PopupSystem : public EngineSystem {
public:
    static PopupSystem* Get() {
        Engine* e = Engine::Current();
        return e ? e->GetSystem<PopupSystem>() : nullptr;
    }
    static PopupSystem& Ensure() {
        if (PopupSystem* s = Get()) return *s;
        return *static_cast<PopupSystem*>(Engine::Get().AddSystem(std::make_unique<PopupSystem>()));
    }

    std::vector<UIPopup*> open;
    bool backTaken = false;

    void Remove(UIPopup* p) { std::erase(open, p); }

    void OnInput() override {
        if (Input::GetKeyDown(KeyCode::Escape)) {
            if (UIPopup* top = UIPopup::Top()) {
                // Set before the handler runs, and even when the view is not ready, so the press
                // stays taken after the view closes, until the key is up.
                backTaken = true;
                if (top->ready()) Guarded(top, "onBack", [top] { top->onBack.Invoke(); });
            }
        } else if (!Input::GetKey(KeyCode::Escape)) {
            backTaken = false;
        }
    }
    void OnSceneUnload() override { backTaken = false; }
};

}  // namespace

void UIPopup::Describe(Reflect<UIPopup>& r) { r.Field("openOnEnable", &UIPopup::openOnEnable); }

UIPopup* UIPopup::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* p = go->GetComponent<UIPopup>()) return p;
    return go->AddComponent<UIPopup>();
}

void UIPopup::Open() {
    PopupSystem& system = PopupSystem::Ensure();
    // Removed first so that a view is listed once; opening an open view moves it to the top and
    // starts its delay again.
    system.Remove(this);
    system.open.push_back(this);
    open_ = true;
    openedAt_ = static_cast<double>(Time::unscaledTime());
}

void UIPopup::Close() {
    open_ = false;
    // Uses Get(), so closing does not create a system; closing a view that is not listed removes
    // nothing.
    if (PopupSystem* system = PopupSystem::Get()) system->Remove(this);
}

bool UIPopup::ready() const {
    // A view opened at 10.0 is ready from about 10.3.
    return open_ && static_cast<double>(Time::unscaledTime()) + kSlack >= openedAt_ + kDismissDelay;
}

UIPopup* UIPopup::Top() {
    PopupSystem* system = PopupSystem::Get();
    if (!system) return nullptr;
    for (auto it = system->open.rbegin(); it != system->open.rend(); ++it)
        if (!(*it)->gameObject()->IsDestroying()) return *it;
    return nullptr;
}

UIPopup* UIPopup::Refusing(const GameObject* go) {
    PopupSystem* system = PopupSystem::Get();
    if (!go || !system || system->open.empty()) return nullptr;
    // Goes on past views that are ready: an outer one still in its delay refuses presses on
    // everything inside it.
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<UIPopup>(); p && p->open_ && !p->ready()) return p;
    return nullptr;
}

bool UIPopup::BackKeyTaken() {
    const PopupSystem* system = PopupSystem::Get();
    return system && system->backTaken;
}

void UIPopup::OnEnable() {
    if (openOnEnable) Open();
}

void UIPopup::OnDisable() { Close(); }

void UIPopup::OnDestroy() { Close(); }

}  // namespace dm
