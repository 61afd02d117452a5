#pragma once
// ShaderRefresher: when its object starts, looks the art of the object's
// renderer up again by name. Our renderers have no shaders: what a sprite or
// mesh is drawn with is its art (an atlas, a sprite or a texture), found by
// its resource path, so that path is the name looked up. Art that came out
// of a bundle that is gone, say, is taken from the resources again. A name
// the resources lack keeps the art the renderer has.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <memory>
#include <string>
#include <vector>

namespace dm {

class Asset;

class ShaderRefresher : public Behaviour {
public:
    static void Describe(Reflect<ShaderRefresher>& r);

    // The renderer's art as it was found, and the name of each.
    std::vector<std::shared_ptr<Asset>> materials;
    std::vector<std::string> shaderNames;

    void Start() override;
};

}  // namespace dm
