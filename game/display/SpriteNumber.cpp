/*
 * Lays out a number's digits and its unit sprite on a row of renderers. ShowNumber clamps the
 * value and picks the one-, two- or three-digit form, Digit looks up each sprite, and Place
 * positions and enables one renderer; a last pass then shifts the row left.
 */
#include "game/display/SpriteNumber.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace dm {

void SpriteNumber::Describe(Reflect<SpriteNumber>& r) {
    r.Field("digitSprites", &SpriteNumber::digitSprites);
    r.Field("unitSprite", &SpriteNumber::unitSprite);
    r.Field("renderers", &SpriteNumber::renderers);
    r.Field("spacing", &SpriteNumber::spacing);
}

std::shared_ptr<Sprite> SpriteNumber::Digit(int d) const {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (d < 0 || static_cast<std::size_t>(d) >= digitSprites.size() || !digitSprites[static_cast<std::size_t>(d)]) {
        Log::Warningf("SpriteNumber '{}': no sprite for the digit {}", name(), d);
        return nullptr;
    }
    return digitSprites[static_cast<std::size_t>(d)];
}

void SpriteNumber::Place(std::size_t slot, float x, const std::shared_ptr<Sprite>& sprite) {
    if (slot >= renderers.size()) return;
    SpriteRenderer* r = renderers[slot].Get();
    if (!r) return;
    r->SetEnabled(true);
    r->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    // With a null sprite the renderer is still enabled and moved, but keeps its earlier picture.
    if (sprite) r->SetSprite(sprite);
}

void SpriteNumber::ShowNumber(int value) {
    const float s = spacing;
    if (value < 0) value = 0;
    if (value <= 9) {
        Place(0, -0.5f * s, Digit(value));
        Place(1, 0.5f * s + 0.1f, unitSprite);
    } else if (value <= 99) {
        // For 42 at spacing 0.25 the x values are -0.25, 0 and 0.35, and the shift below makes
        // them -0.35, -0.1 and 0.25.
        Place(0, -s, Digit(value / 10));
        Place(1, 0.0f, Digit(value % 10));
        Place(2, s + 0.1f, unitSprite);
    } else {
        Place(0, -1.5f * s, Digit(1));
        // Fetched once for both zeros, so a missing sprite warns once.
        const std::shared_ptr<Sprite> zero = Digit(0);
        Place(1, -0.5f * s, zero);
        Place(2, 0.5f * s, zero);
        Place(3, 1.5f * s + 0.1f, unitSprite);
    }
    // Every digit sits 0.1 left of its slot; the sign then sits on its slot.
    for (std::size_t i = 0; i < renderers.size() && i < 4; ++i)
        if (SpriteRenderer* r = renderers[i].Get()) {
            glm::vec3 p = r->transform()->localPosition();
            p.x -= 0.1f;
            r->transform()->SetLocalPosition(p);
        }
}

}  // namespace dm
