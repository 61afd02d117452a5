/*
 * Exposes the filter's mesh to reflection under the name "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace dm {

void MeshFilter::Describe(Reflect<MeshFilter>& r) { r.Field("mesh", &MeshFilter::mesh_); }

}  // namespace dm
