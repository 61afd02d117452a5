#pragma once
// SpriteNumberDemo: fills digit displays with fixed values when it starts,
// as the learning report does with its accuracy bars; the display pieces'
// demo scene uses it to show every form at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/display/SpriteNumber.h"

#include <vector>

namespace dm {

class SpriteNumberDemo : public Behaviour {
public:
    static void Describe(Reflect<SpriteNumberDemo>& r);

    // Display i shows values[i]; displays without a value are left alone.
    std::vector<Ref<SpriteNumber>> displays;
    std::vector<int> values;

    void Start() override;
};

}  // namespace dm
