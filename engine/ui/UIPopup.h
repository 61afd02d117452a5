#pragma once
// UIPopup: marks a view that opens over a scene and is dismissed by a press
// (a policy page, a list page, a "really leave?" view, a panel). It keeps
// two promises for every such view:
//
// - A press is taken by the view only from kDismissDelay (0.3 s) of
//   unscaled time after it opened, so neither the press that opened it nor
//   the second tap of a double tap can close it again at once, even while
//   the time scale is 0. The event system presses nothing inside a view
//   that is not `ready()` (a touch that goes down there then touches
//   nothing at all); code that dismisses on other presses asks `ready()`.
// - The back key goes to the views first: a back key that goes down while
//   one is open raises `onBack` of the one opened last (once it is ready)
//   and is `BackKeyTaken()` until it is released, so a scene's own back key
//   leaves it alone.
//
// A view opens when the component is enabled (unless `openOnEnable` is
// off, for a panel that stays in the scene and is shown by code: `Open()`)
// and closes when it is switched off, destroyed or `Close()`d.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"

namespace dm {

class GameObject;

class UIPopup : public Behaviour {
public:
    static constexpr float kDismissDelay = 0.3f;

    static void Describe(Reflect<UIPopup>& r);
    // The object's popup, added (opening at once) when it has none.
    static UIPopup* Of(GameObject* go);

    bool openOnEnable = true;
    // What the back key does to the view (close it, as a rule).
    Event<> onBack;

    void Open();
    void Close();
    bool isOpen() const { return open_; }
    // Open for at least kDismissDelay seconds of unscaled time.
    bool ready() const;

    // The open view opened last that is not on its way out, or null.
    static UIPopup* Top();
    static bool AnyOpen() { return Top() != nullptr; }
    // The open view holding `go` (itself or an ancestor) that does not take
    // presses yet, or null.
    static UIPopup* Refusing(const GameObject* go);
    // The back key went down over an open view and is still held.
    static bool BackKeyTaken();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool open_ = false;
    double openedAt_ = 0.0;
};

}  // namespace dm
