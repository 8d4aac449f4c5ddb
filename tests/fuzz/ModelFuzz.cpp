// Feeds arbitrary bytes to the model reader (glTF binary files): each input
// gives a model or null, and a model's meshes hold only in-range indices and
// sub-meshes, its renderers at least one material, its clips finite lengths.

#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/GltfModel.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace naval;
using fuzz::Check;

void CheckModel(const GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (const MeshRenderer* r : renderers) {
        Check(r->mesh != nullptr && r->materialCount() >= 1);
        const Mesh& m = *r->mesh;
        Check(m.normals.size() == m.vertices.size() && m.uv.size() == m.vertices.size());
        for (std::uint32_t i : m.triangles) Check(i < m.vertices.size());
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const Mesh::SubMesh sub = m.GetSubMesh(s);
            Check(static_cast<std::size_t>(sub.first) + sub.count <= m.triangles.size());
        }
    }
    if (const auto* anim = root.GetComponent<Animation>())
        for (const Animation::Clip& c : anim->clips) Check(c.length >= 0.0f && c.length < 1e38f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietConsole();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto m = GltfModel::Load(bytes, "Fuzz", "fuzz.glb")) CheckModel(*m);
    return 0;
}
