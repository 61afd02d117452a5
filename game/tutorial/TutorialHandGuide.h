#pragma once
// TutorialHandGuide: the cartoon hands that show a child the press-and-slide
// gesture of a tutorial lesson. One second after the guide starts, each hand
// grows into view, presses with its finger, a touch-point mark grows under
// the finger and the hand glides to `targetPosition`; then the hands jump
// back and the gesture repeats, for as long as the lesson waits.
//
// While the child holds a block the guide steps aside (PauseGuide: its
// sprites fade out and the loop stops); if the block lands without ending
// the lesson, the guide shows the gesture again a moment later (ShowAgain).
// When the lesson is done it fades out and goes (HideGuide).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

// One animated hand of a guide.
struct MyFinger {
    Ref<GameObject> hand;              // grown from scale 0, moved to the target
    Ref<TweenPosition> depthTween;     // moves a depth object while the hand moves
    Ref<GameObject> finger;            // the pressing finger; shrinks to 0.85
    Ref<GameObject> fingerPoint;       // the touch-point mark; grows from 0 to 1

    static void Describe(Reflect<MyFinger>& r) {
        r.Field("hand", &MyFinger::hand);
        r.Field("depthTween", &MyFinger::depthTween);
        r.Field("finger", &MyFinger::finger);
        r.Field("fingerPoint", &MyFinger::fingerPoint);
    }
};

class TutorialHandGuide : public Behaviour {
public:
    static void Describe(Reflect<TutorialHandGuide>& r);

    glm::vec2 targetPosition{0.0f};
    float depthOffset = 3.0f;
    float moveDuration = 1.0f;
    std::vector<MyFinger> fingers;
    // The renderers faded by the last HideGuide or PauseGuide.
    std::vector<Ref<SpriteRenderer>> sprites;
    // How long after a block lands without ending the lesson the gesture shows again.
    float showAgainDelay = 1.0f;

    // Called by name one second after the guide starts.
    void FingerGuideShow();
    void RestartGuide();
    void HideGuide();
    void PauseGuide();
    void ShowAgain();
    // The gesture starts `by` further on from now on, towards the same
    // target: a block put down elsewhere is shown from where it lies.
    void MoveStart(glm::vec2 by);
    bool paused() const { return paused_; }
    bool hiding() const { return hiding_; }

    void Start() override;

private:
    Routine GuideLoop();
    // The hands back at their start: hidden, unpressed, no touch points.
    void PutHandsBack();
    void ComeBack();
    void FadeSprites(float duration);

    std::vector<float> alphas_;  // the faded renderers' alpha before the fade
    bool hiding_ = false;
    bool paused_ = false;
};

}  // namespace dm
