/*
 * Edits a mesh held as a vertex list and an index list. Indices enter only through AddTriangle,
 * which drops a triangle that names a vertex not yet added, so expanding the mesh can index the
 * vertices directly.
 */
#include "platform/ui/VertexHelper.h"

namespace naval {

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the corners are added: with 4 vertices present, the triangles are 4-5-6 and
    // 6-7-4.
    const int start = currentVertCount();
    for (const UIVertex& v : quad) verts_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::PopulateUIVertex(UIVertex& out, int i) const {
    if (i >= 0 && i < currentVertCount()) out = verts_[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
    if (i >= 0 && i < currentVertCount()) verts_[static_cast<std::size_t>(i)] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (int i : indices_) out.push_back(verts_[static_cast<std::size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // `stream` must not be this helper's own vertex list, since this empties it.
    Clear();
    for (const UIVertex& v : stream) verts_.push_back(v);
    // Leftover entries form no triangle: 7 entries give two, and the last vertex stays unused.
    for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(i, i + 1, i + 2);
}

}  // namespace naval
