#include "platform/render/MaterialLook.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/render/Material.h"

namespace naval {

namespace {

glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// A colour the material holds, or `fallback` when it holds none (GetColor answers white).
glm::vec3 RgbOr(const Material& m, const char* name, glm::vec3 fallback) {
    return m.HasProperty(name) ? Rgb(m.GetColor(name)) : fallback;
}

}  // namespace

MaterialLook MaterialLook::Of(const Material& m) {
    MaterialLook look;
    const Color c = m.color() * m.GetColor("_TintColor");
    look.color = {c.r, c.g, c.b, c.a};
    // The tips glow with "_EmisColor", other surfaces with "_EmissionColor".
    look.emission = RgbOr(m, "_EmissionColor", glm::vec3(0.0f)) + RgbOr(m, "_EmisColor", glm::vec3(0.0f));
    look.cutoff = m.GetFloat("_Cutoff", -1.0f);
    look.lit = m.lit();
    look.blended = m.blend() != Material::Blend::Opaque;
    look.additive = m.blend() == Material::Blend::Additive;

    const std::string& shader = m.shader();
    if (shader == "Invisible") {
        const float k = std::clamp(m.GetFloat("_node_760", kStealthWhole) / kStealthWhole, 0.0f, 1.0f);
        const bool own = m.GetFloat("_di_you", 0.0f) >= 0.5f;
        look.color.a *= own ? glm::mix(kOwnStealthAlpha, 1.0f, k) : k;
        look.rim += RgbOr(m, "_pianse", glm::vec3(0.0f)) * (1.0f - k);
        look.blended = look.fade = true;
    } else if (shader == "Ghost") {
        const float v = std::clamp(m.GetFloat("_Opacity", 1.0f), 0.0f, 1.0f);
        look.color.a *= glm::mix(kGhostAlpha, 1.0f, v);
        look.rim += RgbOr(m, "_RimColor", glm::vec3(0.0f));
        look.blended = look.fade = true;
    } else if (shader == "Invincible") {
        look.emission += glm::vec3(0.25f, 0.2f, 0.04f);
        look.rim += glm::vec3(1.0f, 0.8f, 0.2f);
    }
    // Less than one step of an 8-bit channel: nothing would show.
    look.drawn = !look.blended || look.color.a >= 0.5f / 255.0f;
    return look;
}

}  // namespace naval
