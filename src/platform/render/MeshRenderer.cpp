#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
}  // namespace

MeshRenderer::MeshRenderer() : material_(std::make_unique<Material>()) {}
MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
}

void MeshRenderer::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return Registry();
}

void MeshRenderer::RegisterType() {
    ComponentRegistry::Instance()
        .Register<MeshRenderer>("MeshRenderer")
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
    ComponentRegistry::Field mesh;
    mesh.name = "mesh";
    mesh.parse = [](Component& c, std::string_view v, const RefResolver&) {
        const Mesh* m = Mesh::Primitive(v);
        if (m == nullptr) return false;
        static_cast<MeshRenderer&>(c).mesh = m;
        return true;
    };
    mesh.copy = [](Component& d, const Component& s, const CloneMap&) {
        static_cast<MeshRenderer&>(d).mesh = static_cast<const MeshRenderer&>(s).mesh;
    };
    UiFields::Add("MeshRenderer", std::move(mesh));
    ComponentRegistry::Field color;
    color.name = "color";
    color.parse = [](Component& c, std::string_view v, const RefResolver&) {
        Color col;
        if (!UiFields::ParseColor(v, col)) return false;
        static_cast<MeshRenderer&>(c).material_->SetColor(col);
        return true;
    };
    // The copy takes the whole material: shader, colours, floats.
    color.copy = [](Component& d, const Component& s, const CloneMap&) {
        static_cast<MeshRenderer&>(d).material_ =
            std::make_unique<Material>(static_cast<const MeshRenderer&>(s).material_->shader());
        Material& dm = *static_cast<MeshRenderer&>(d).material_;
        const Material& sm = *static_cast<const MeshRenderer&>(s).material_;
        for (const auto& [k, v] : sm.colors()) dm.SetColor(k, v);
        for (const auto& [k, v] : sm.floats()) dm.SetFloat(k, v);
        dm.mainTexture = sm.mainTexture;
    };
    UiFields::Add("MeshRenderer", std::move(color));
    ComponentRegistry::Field shader;
    shader.name = "shader";
    shader.parse = [](Component& c, std::string_view v, const RefResolver&) {
        static_cast<MeshRenderer&>(c).material_->SetShader(std::string(v));
        return true;
    };
    shader.copy = [](Component&, const Component&, const CloneMap&) {};  // copied with "color"
    UiFields::Add("MeshRenderer", std::move(shader));
}

}  // namespace naval
