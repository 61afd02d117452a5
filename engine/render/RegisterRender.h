#pragma once
// The render folder's registrations: Texture, Atlas (.atlas.json) and Sprite
// (a whole .png) as resource types, and the components Camera,
// SpriteRenderer, MeshFilter, MeshRenderer, LineRenderer, TextMesh and
// ParticleSystem for scene files and templates. Idempotent.

namespace dm {

void RegisterRenderTypes();

}  // namespace dm
