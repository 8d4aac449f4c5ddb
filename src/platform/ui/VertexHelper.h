#pragma once

#include <array>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace naval {

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv0;
};

// The mesh of one interface graphic: vertices in the graphic's local space
// and triangles as index triples. Mesh effects rewrite it after the graphic
// has filled it.
class VertexHelper {
  public:
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(Vector3 position, Color color, Vector2 uv) { verts_.push_back({position, color, uv}); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order; two triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    void PopulateUIVertex(UIVertex& out, int i) const;
    void SetUIVertex(const UIVertex& v, int i);
    // The triangle list expanded: one entry per index.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    // Replaces the mesh with a triangle list (three entries per triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

  private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

}  // namespace naval
