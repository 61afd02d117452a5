#pragma once
// MeshFilter: holds the mesh that the MeshRenderer of the same object draws.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <memory>

namespace dm {

class Mesh;

class MeshFilter : public Behaviour {
public:
    static void Describe(Reflect<MeshFilter>& r);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace dm
