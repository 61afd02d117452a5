#pragma once
// CheerDinosaur: on the first level of each run of five (levels 1, 6 and 11
// of an island) the dinosaur slides into view, cheers with a happy sound and
// its "kaixin" clip, slides out and hides. On every other level it does
// nothing.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TweenPosition.h"

namespace dm {

class CheerDinosaur : public Behaviour {
public:
    static void Describe(Reflect<CheerDinosaur>& r);

    Ref<TweenPosition> _slideTween;
    Ref<SkeletonAnimation> _skeleton;

    static bool CheersOnLevel(int level) { return level == 1 || level == 6 || level == 11; }

    void Start() override;

private:
    Routine CheerRoutine();
};

}  // namespace dm
