#pragma once
// ListScrollView: lets the player drag a list up and down. Its object (the
// list's root) follows the first finger's vertical moves, from where the
// scene put it (the top of the list at its place) until the bottom of the
// lowest widget below it reaches `bottomMargin` pixels above the bottom of
// the screen; a list that fits on the screen does not move. Switched off, it
// leaves the list where it is.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class ListScrollView : public Behaviour {
public:
    static void Describe(Reflect<ListScrollView>& r);

    float bottomMargin = 24.0f;

    // How far the list may be moved up from its rest, in its parent's units.
    float ScrollRange() const;
    float scrolled() const;

    void Start() override;
    void Update() override;

private:
    float restY_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace dm
