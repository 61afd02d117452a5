/*
 * Keeps lists of the enabled tweeners and widgets as plain pointers and walks them in the engine's
 * advance and draw steps. Components register on enable and must leave before they die, since the
 * lists own nothing. Both walks tolerate changes to their list, tweeners by clearing slots and
 * widgets by copying.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace dm {

UISystem* UISystem::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

UISystem& UISystem::Ensure() {
    if (UISystem* s = Get()) return *s;
    return *static_cast<UISystem*>(Engine::Get().AddSystem(std::make_unique<UISystem>()));
}

template <typename T>
void UISystem::Add(std::vector<T*>& list, std::size_t& count, T* item) {
    // A second registration is ignored, so an item is never advanced or drawn twice in one walk.
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(item);
    ++count;
}

template <typename T>
void UISystem::Remove(std::vector<T*>& list, std::size_t& count, T* item, int depth) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // The count is kept apart from the list's size because cleared slots stay in the list until
    // the walk ends.
    --count;
    // While the list is walked, only clear the slot; it is compacted afterwards.
    if (depth > 0) *it = nullptr;
    else list.erase(it);
}

void UISystem::AddTweener(UITweener* t) { Add(tweeners_, tweenerCount_, t); }
void UISystem::RemoveTweener(UITweener* t) { Remove(tweeners_, tweenerCount_, t, advancing_); }
void UISystem::AddWidget(UIWidget* w) { Add(widgets_, widgetCount_, w); }
void UISystem::RemoveWidget(UIWidget* w) { Remove(widgets_, widgetCount_, w, 0); }

void UISystem::OnAdvance() {
    const TimeState& time = Engine::Get().time();
    AdvanceTweeners(time.deltaTime, time.unscaledDeltaTime);
}

void UISystem::AdvanceTweeners(float deltaTime, float unscaledDeltaTime) {
    ++advancing_;
    // The size is fixed up front, so tweeners appended by a callback are not reached in this pass.
    // Indexing also survives the reallocation that push_back may cause, where an iterator would
    // not.
    const std::size_t n = tweeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        UITweener* t = tweeners_[i];
        if (t && t->isActiveAndEnabled()) t->Advance(deltaTime, unscaledDeltaTime);
    }
    // Only the outermost call compacts; a nested one would shift the slots under the outer loop's
    // index.
    if (--advancing_ == 0) std::erase(tweeners_, nullptr);
}

void UISystem::OnDraw() { DrawWidgets(); }

void UISystem::DrawWidgets() {
    if (widgets_.empty()) return;
    DrawList& list = RenderSystem::Ensure().drawList();
    // A widget's drawing may not enable or disable widgets: walk a copy.
    const std::vector<UIWidget*> widgets = widgets_;
    for (UIWidget* w : widgets)
        if (w && !w->IsDestroyed() && w->isActiveAndEnabled()) w->DrawInto(list);
}

}  // namespace dm
