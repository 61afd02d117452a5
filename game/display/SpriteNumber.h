#pragma once
// SpriteNumber: draws a whole number from 0 to 100 with sprites: one sprite
// a digit, then the sign sprite (a percent sign, say), on four child sprite
// renderers laid out in a row of slots `spacing` apart, centred on the
// object. Values above 100 show 100; negative values show 0. ShowNumber only
// ever turns renderers on; renderers a shorter form leaves out keep their
// sprite and state, and drift 0.1 further left with every call.
//
// Missing pieces are skipped, never read past: a renderer slot that is not
// set or not there, or a digit with no sprite in `digitSprites`, leaves that
// renderer as it was (with a warning for the digit).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace dm {

class Sprite;

class SpriteNumber : public Behaviour {
public:
    static void Describe(Reflect<SpriteNumber>& r);

    // Entry d is the sprite of the digit d.
    std::vector<std::shared_ptr<Sprite>> digitSprites;
    std::shared_ptr<Sprite> unitSprite;
    // Four renderers, left to right.
    std::vector<Ref<SpriteRenderer>> renderers;
    float spacing = 0.25f;

    void ShowNumber(int value);

private:
    // Puts renderer `slot` at local x and gives it `sprite` (a null sprite:
    // the position only).
    void Place(std::size_t slot, float x, const std::shared_ptr<Sprite>& sprite);
    std::shared_ptr<Sprite> Digit(int d) const;
};

}  // namespace dm
