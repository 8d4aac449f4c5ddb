#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Material.h"

namespace naval {

class Mesh;

// Draws a mesh at its object's pose with materials of its own, one per
// sub-mesh (the last material serves the sub-meshes beyond the list).
// Usage:
//     auto* r = go->AddComponent<MeshRenderer>();
//     r->mesh = Mesh::Primitive("Cube");
//     r->material()->SetColor({1, 0, 0, 1});          // the first material
//     r->SetMaterials({&normal, &rim});               // copies, as the field does
//     for (Material* m : r->materials()) m->SetFloat("_Opacity", v);
//     r->lightmapIndex = 0;                           // baked light from slot 0
class MeshRenderer final : public Component {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    const Mesh* mesh = nullptr;
    Material* material() { return materials_.front().get(); }
    const Material* material() const { return materials_.front().get(); }
    std::vector<Material*> materials() const;
    int materialCount() const { return static_cast<int>(materials_.size()); }
    // The material that draws sub-mesh i.
    const Material* MaterialFor(int subMesh) const;
    // Replaces the materials with copies of `list` (an empty list keeps one default material).
    void SetMaterials(const std::vector<const Material*>& list);
    int sortingOrder = 0;

    // Baked light: the slot of LightmapSettings::lightmaps (-1: none) and the
    // scale (x, y) and offset (z, w) that map the mesh's lightmap coordinates into it.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    // Enabled renderers in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();
    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace naval
