#pragma once
// TransformTarget: stands for a transform set in the scene, or for its own
// when none is set (or the one set has gone) at start.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class TransformTarget : public Behaviour {
public:
    static void Describe(Reflect<TransformTarget>& r);

    Ref<Transform> target;

    void Start() override;
};

}  // namespace dm
