#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace naval {

// Triangles with positions, normals and texture coordinates. A mesh may be
// cut into sub-meshes (runs of `triangles`), each drawn with the renderer's
// material of the same index; without sub-meshes the whole list is one.
class Mesh final : public Object {
  public:
    using Object::Object;

    struct SubMesh {
        std::uint32_t first = 0;  // index into `triangles`
        std::uint32_t count = 0;  // indices, three per triangle
    };

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;  // lightmap coordinates; `uv` serves when empty
    std::vector<std::uint32_t> triangles;
    std::vector<SubMesh> subMeshes;

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int i) const;

    // Grows on every change the renderer must upload again.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Unit primitives centred on the origin: "Cube", "Quad" (facing -z),
    // "Plane" (10 x 10, facing up), "Sphere", "Cylinder" (height 2), "Ring" (flat,
    // facing up, from radius 0.45 to 0.5). Null for other names.
    static const Mesh* Primitive(std::string_view name);

  private:
    std::uint64_t version_ = 1;
};

}  // namespace naval
