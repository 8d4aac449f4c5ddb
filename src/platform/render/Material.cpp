/*
 * Stores properties in one map per value type, so the same name can hold a colour and a float at
 * once. Getters answer a missing name with a default and add no entry. HasProperty looks through
 * all four maps.
 */
#include "platform/render/Material.h"

namespace naval {

bool Material::lit() const {
    return shader_ != "Unlit" && shader_.rfind("Particles/", 0) != 0;
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetTexture(std::string_view name, const Object* texture) {
    // Null removes the entry, so HasProperty stops reporting the name unless another map holds it.
    if (texture == nullptr) {
        if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
        return;
    }
    textures_[std::string(name)] = texture;
}

const Object* Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end() ||
           textures_.find(name) != textures_.end() || vectors_.find(name) != vectors_.end();
}

void Material::SetBlend(Blend b) {
    blend_ = b;
    // Queues already on the right side stay: Alpha leaves 3100 alone but lifts 2500 to 3000, and
    // Opaque then gives 2000, not 2500. Opaque keeps 4000 and above.
    if (b == Blend::Opaque && renderQueue >= kTransparentQueue && renderQueue < kOverlayQueue)
        renderQueue = kGeometryQueue;
    else if (b != Blend::Opaque && renderQueue < kTransparentQueue)
        renderQueue = kTransparentQueue;
}

void Material::CopyFrom(const Material& o) {
    SetName(o.name());
    shader_ = o.shader_;
    colors_ = o.colors_;
    floats_ = o.floats_;
    // Copies the pointers only; both materials then refer to the same textures.
    textures_ = o.textures_;
    vectors_ = o.vectors_;
    blend_ = o.blend_;
    renderQueue = o.renderQueue;
    doubleSided = o.doubleSided;
}

std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(shader_);
    m->CopyFrom(*this);
    return m;
}

}  // namespace naval
