#pragma once
// FingerGuide: a pointing hint. Hidden (scale 0) for `showDelay` seconds
// after it starts, it then grows to full size over 0.5 s and plays forward,
// once, the tweens set in the scene on its child parts (the scale tween of
// `scaleChild`; the scale and then the alpha tween of each pulse child),
// which from then on run by their own styles. HideGuide fades every sprite
// of the guide out over 0.3 s and destroys the guide when the fades end;
// after it the guide never shows again. A show that falls due while the guide
// is inactive, or is cut short by its going inactive, starts when it is
// active again.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Routine.h"

#include <vector>

namespace dm {

class FingerGuide : public Behaviour {
public:
    static void Describe(Reflect<FingerGuide>& r);

    float showDelay = 1.0f;
    Ref<GameObject> scaleChild;
    Ref<GameObject> pulseChild1;
    Ref<GameObject> pulseChild2;
    Ref<GameObject> pulseChild3;
    // The renderers HideGuide fades (filled by it).
    std::vector<Ref<SpriteRenderer>> fadeRenderers;

    // Called by name, "FingerGuideShow", `showDelay` seconds after start.
    void FingerGuideShow();
    void HideGuide();

    void Start() override;
    void OnEnable() override;

private:
    Routine ShowRoutine();
    bool hiding_ = false;
    // The show is due and has not yet played the child tweens.
    bool showDue_ = false;
};

}  // namespace dm
