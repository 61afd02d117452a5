#pragma once
// TransformRegistrar: keeps in one static slot the transform of the
// instance enabled last. Disabling that instance empties the slot, even
// when an earlier instance is still enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace dm {

class TransformRegistrar : public Behaviour {
public:
    static void Describe(Reflect<TransformRegistrar>& r);

    static Transform* Current() { return current_.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static Ref<Transform> current_;
};

}  // namespace dm
