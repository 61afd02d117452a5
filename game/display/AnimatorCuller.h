#pragma once
// AnimatorCuller: lets the animator of its object run only while the
// object's renderer is visible. It is off from start until the first notice
// that the renderer came into view.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/render/VisibilityListener.h"

namespace dm {

class AnimatorCuller : public Behaviour, public VisibilityListener {
public:
    static void Describe(Reflect<AnimatorCuller>& r);

    Animator* animator() const { return animator_.Get(); }

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    Ref<Animator> animator_;
};

}  // namespace dm
