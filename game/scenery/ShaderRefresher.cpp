/*
 * Notes the path of the art on the object's sprite and mesh renderers and sets the art again from
 * that path. The two renderers are handled independently, so an object with both yields two
 * entries. `materials` and `shaderNames` grow together, so an index means the same art in both.
 */
#include "game/scenery/ShaderRefresher.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace dm {

void ShaderRefresher::Describe(Reflect<ShaderRefresher>& r) { r.Field("shaderNames", &ShaderRefresher::shaderNames); }

void ShaderRefresher::Start() {
    materials.clear();
    // Names stored with the scene are dropped; the list reflects what the renderers hold now.
    shaderNames.clear();
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        if (!sprite->atlasPath().empty()) {
            // Naming the atlas again makes the renderer look it up afresh.
            shaderNames.push_back(sprite->atlasPath());
            // An atlas has no asset to record here; the null keeps the two lists in step.
            materials.push_back(nullptr);
            sprite->SetSprite(sprite->atlasPath(), sprite->spriteName());
        } else if (auto held = sprite->sprite(); held && !held->path().empty()) {
            shaderNames.push_back(held->path());
            // Recorded before the lookup, so the list still owns the old sprite after the renderer
            // has taken the new one.
            materials.push_back(held);
            if (auto found = Resources::Load<Sprite>(held->path())) sprite->SetSprite(found);
            else Log::Warningf("ShaderRefresher on '{}': no sprite \"{}\" to look up; it keeps its own", gameObject()->name(), held->path());
        }
    }
    if (auto* mesh = GetComponent<MeshRenderer>()) {
        if (const auto& texture = mesh->texture(); texture && !texture->path().empty()) {
            shaderNames.push_back(texture->path());
            materials.push_back(texture);
            if (auto found = Resources::Load<Texture>(texture->path())) mesh->SetTexture(found);
            else Log::Warningf("ShaderRefresher on '{}': no texture \"{}\" to look up; it keeps its own", gameObject()->name(), texture->path());
        }
    }
}

}  // namespace dm
