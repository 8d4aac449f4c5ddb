#include "platform/render/Material.h"

namespace naval {

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end();
}

}  // namespace naval
