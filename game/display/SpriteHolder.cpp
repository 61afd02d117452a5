/*
 * Looks the renderer up once in Start, so `spriteRenderer` is unset before that.
 */
#include "game/display/SpriteHolder.h"

#include "engine/render/SpriteRenderer.h"

namespace dm {

void SpriteHolder::Describe(Reflect<SpriteHolder>&) {}

void SpriteHolder::Start() { spriteRenderer = GetComponent<SpriteRenderer>(); }

}  // namespace dm
