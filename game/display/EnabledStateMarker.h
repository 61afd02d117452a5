#pragma once
// EnabledStateMarker: tags an object in a scene and holds a list of flags
// that no code reads or writes.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <vector>

namespace dm {

class EnabledStateMarker : public Behaviour {
public:
    static void Describe(Reflect<EnabledStateMarker>& r);

    std::vector<bool> _wasEnabled;
};

}  // namespace dm
