/*
 * Gives each renderer its own copies of its materials, keeps the list of enabled renderers, and
 * tells the component registry how text sets the fields and how a clone takes them over. The
 * material list holds at least one entry from construction on, which material() and MaterialFor
 * rely on. Enabling adds a renderer to the shared list, and disabling or destroying it takes it
 * out.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
// "x,y,z,w"
bool ParseVector4(std::string_view text, Vector4& out) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        // A comma must follow each of the first three numbers and none the fourth: "1,2,3" fails
        // at i = 2 and "1,2,3,4,5" at i = 3. `out` is written only once all four have parsed.
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        if (!ComponentRegistry::ParseValue(text.substr(0, comma), v[i])) return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
}  // namespace

MeshRenderer::MeshRenderer() {
    materials_.push_back(std::make_unique<Material>());
}
// Erasing a pointer that OnDisable already removed does nothing; one still listed would otherwise
// dangle in all().
MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
}

// The search keeps a renderer from being listed twice. One that was disabled and comes back joins
// at the end.
void MeshRenderer::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Material*> MeshRenderer::materials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) out.push_back(m.get());
    return out;
}

const Material* MeshRenderer::MaterialFor(int subMesh) const {
    if (subMesh < 0) subMesh = 0;
    // With two materials, sub-mesh 5 gets index min(5, 1) = 1. On an empty list size() - 1 would
    // wrap round to a huge number, hence the need for at least one material.
    const auto i = std::min(static_cast<std::size_t>(subMesh), materials_.size() - 1);
    return materials_[i].get();
}

// The copies are finished before the old list goes, so `list` may point at this renderer's own
// materials. Pointers handed out earlier by material() or materials() are invalid afterwards. A
// null entry becomes a default material, which keeps the later indices in place.
void MeshRenderer::SetMaterials(const std::vector<const Material*>& list) {
    std::vector<std::unique_ptr<Material>> next;
    for (const Material* m : list) next.push_back(m != nullptr ? m->Clone() : std::make_unique<Material>());
    if (next.empty()) next.push_back(std::make_unique<Material>());
    materials_ = std::move(next);
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return Registry();
}

void MeshRenderer::RegisterType() {
    ComponentRegistry::Instance()
        .Register<MeshRenderer>("MeshRenderer")
        .Field("sortingOrder", &MeshRenderer::sortingOrder)
        .Field("lightmapIndex", &MeshRenderer::lightmapIndex);
    UiFields::Custom<MeshRenderer, Vector4>("MeshRenderer", "lightmapScaleOffset",
                                            &MeshRenderer::lightmapScaleOffset, ParseVector4);
    ComponentRegistry::Field mesh;
    mesh.name = "mesh";
    mesh.parse = [](Component& c, std::string_view v, const RefResolver&) {
        // An unknown primitive name fails the parse and leaves the current mesh as it was.
        const Mesh* m = Mesh::Primitive(v);
        if (m == nullptr) return false;
        static_cast<MeshRenderer&>(c).mesh = m;
        return true;
    };
    mesh.copy = [](Component& d, const Component& s, const CloneMap&) {
        // Only the pointer is copied: the clone shares the mesh, unlike the materials.
        static_cast<MeshRenderer&>(d).mesh = static_cast<const MeshRenderer&>(s).mesh;
    };
    UiFields::Add("MeshRenderer", std::move(mesh));
    ComponentRegistry::Field color;
    color.name = "color";
    color.parse = [](Component& c, std::string_view v, const RefResolver&) {
        Color col;
        if (!UiFields::ParseColor(v, col)) return false;
        // Text sets the first material alone; the others keep their colours.
        static_cast<MeshRenderer&>(c).material()->SetColor(col);
        return true;
    };
    // The copy takes every material whole: shader, properties, blend.
    color.copy = [](Component& d, const Component& s, const CloneMap&) {
        const auto& src = static_cast<const MeshRenderer&>(s);
        std::vector<const Material*> list;
        // These pointers are only borrowed for the call, as SetMaterials clones what they point
        // at.
        for (const auto& m : src.materials_) list.push_back(m.get());
        static_cast<MeshRenderer&>(d).SetMaterials(list);
    };
    UiFields::Add("MeshRenderer", std::move(color));
    ComponentRegistry::Field shader;
    shader.name = "shader";
    shader.parse = [](Component& c, std::string_view v, const RefResolver&) {
        static_cast<MeshRenderer&>(c).material()->SetShader(std::string(v));
        return true;
    };
    shader.copy = [](Component&, const Component&, const CloneMap&) {};  // copied with "color"
    UiFields::Add("MeshRenderer", std::move(shader));
    // The first material's blending by number (0 opaque, 1 alpha, 2 additive): translucent
    // looks from a template, such as the range tips on the sea.
    ComponentRegistry::Field blend;
    blend.name = "blend";
    blend.parse = [](Component& c, std::string_view v, const RefResolver&) {
        int b = 0;
        // Checked before the cast, so a number outside the three blends, such as 3, is refused and
        // the material stays unchanged.
        if (!ComponentRegistry::ParseValue(v, b) || b < 0 || b > 2) return false;
        static_cast<MeshRenderer&>(c).material()->SetBlend(static_cast<Material::Blend>(b));
        return true;
    };
    blend.copy = [](Component&, const Component&, const CloneMap&) {};  // copied with "color"
    UiFields::Add("MeshRenderer", std::move(blend));
}

}  // namespace naval
