#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace naval {

// Triangles with positions, normals and texture coordinates.
class Mesh final : public Object {
  public:
    using Object::Object;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    // Grows on every change the renderer must upload again.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Unit primitives centred on the origin: "Cube", "Quad" (facing -z),
    // "Plane" (10 x 10, facing up), "Sphere", "Cylinder" (height 2). Null for other names.
    static const Mesh* Primitive(std::string_view name);

  private:
    std::uint64_t version_ = 1;
};

}  // namespace naval
