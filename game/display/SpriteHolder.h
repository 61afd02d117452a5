#pragma once
// SpriteHolder: keeps a reference to the sprite renderer of its own object,
// taken at start (empty when the object has none).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace dm {

class SpriteHolder : public Behaviour {
public:
    static void Describe(Reflect<SpriteHolder>& r);

    Ref<SpriteRenderer> spriteRenderer;

    void Start() override;
};

}  // namespace dm
