/*
 * Tells the resource loader and the type registry about the render types, once per process.
 * Texture and Atlas register themselves, Mesh and Sprite get their loaders here, and the
 * components are entered under the names given as strings.
 */
#include "engine/render/RegisterRender.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace dm {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so that a later call returns at once instead of entering the
    // types twice.
    done = true;
    Texture::RegisterAssetType();
    Atlas::RegisterAssetType();
    // This loader receives the bytes already read, and the source only names them in errors.
    Resources::RegisterBytesType(typeid(Mesh), {".mesh.json"},
                                 [](const std::string& bytes, const std::string& source) -> std::shared_ptr<Asset> {
                                     return Mesh::FromJson(bytes, source);
                                 });
    // This loader receives a file name instead, opens it through Texture and wraps the whole
    // texture in a sprite.
    Resources::RegisterType(typeid(Sprite), {".png"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        std::string error;
        auto tex = Texture::FromFile(file, error);
        if (!tex) {
            Log::Errorf("Resources: cannot load the sprite {}", error);
            return nullptr;
        }
        return Sprite::FromTexture(std::move(tex));
    });
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::RegisterComponent<MeshFilter>("MeshFilter");
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<LineRenderer>("LineRenderer");
    TypeRegistry::RegisterComponent<TextMesh>("TextMesh");
    TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace dm
