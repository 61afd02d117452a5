#pragma once
// UISystem: the widget toolkit's frame work. In the tween step it advances
// every enabled tweener; in the drawing step (after the world) it draws every
// active widget into the render system's list, pass Widgets, grouped by the
// depth of the widget's panel and layered by the widget's depth, cut to the
// clip rectangles of its panels.
#include "engine/core/EngineSystem.h"

#include <cstddef>
#include <vector>

namespace dm {

class UITweener;
class UIWidget;

class UISystem : public EngineSystem {
public:
    // The running engine's UI system, or null.
    static UISystem* Get();
    // The running engine's UI system, added when missing.
    static UISystem& Ensure();

    void OnAdvance() override;
    void OnDraw() override;

    // Advances every enabled tweener once; tweeners enabled meanwhile wait for the next call.
    void AdvanceTweeners(float deltaTime, float unscaledDeltaTime);
    // Adds every active widget to the render system's draw list.
    void DrawWidgets();

    std::size_t tweenerCount() const { return tweenerCount_; }
    std::size_t widgetCount() const { return widgetCount_; }

    // Registration, by the components themselves while they are enabled.
    void AddTweener(UITweener* t);
    void RemoveTweener(UITweener* t);
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);

private:
    template <typename T>
    static void Add(std::vector<T*>& list, std::size_t& count, T* item);
    template <typename T>
    static void Remove(std::vector<T*>& list, std::size_t& count, T* item, int depth);

    std::vector<UITweener*> tweeners_;
    std::vector<UIWidget*> widgets_;
    std::size_t tweenerCount_ = 0;
    std::size_t widgetCount_ = 0;
    int advancing_ = 0;
};

}  // namespace dm
