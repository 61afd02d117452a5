#pragma once
// Put on an object of a screen whose visits are counted: sends "Enter_" +
// the active scene's name each time the object is enabled and "Exit_" + the
// active scene's name when it is destroyed. Disabling sends nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class SceneAnalytics : public Behaviour {
public:
    static void Describe(Reflect<SceneAnalytics>&) {}

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace dm
