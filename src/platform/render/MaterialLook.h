#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace naval {

class Material;

// What a backend draws for one material: its properties resolved by shader
// into a colour, an unlit glow, a rim and a blend, so every backend reads the
// same numbers and tests can check them without a GPU.
//
// Shaders with a meaning here beyond the common properties:
// - "Invisible", the stealth fade: "_node_760" runs from kStealthWhole (the
//   ship whole) to 0 (fully in stealth); "_di_you" 1 keeps an own ship faded
//   to kOwnStealthAlpha with the "_pianse" tint glowing through, 0 (an enemy)
//   fades it out entirely.
// - "Ghost": "_Opacity" 1 is the ship as it was, 0 the ghost, see-through to
//   kGhostAlpha; "_RimColor" lights its outline.
// - "Invincible": the ship lit as usual under a gold glow and outline.
// Both fades draw blended whatever the material's queue, and only their nearest
// surface: a faded ship shows the sea through it, not its own far side.
struct MaterialLook {
    static constexpr float kStealthWhole = 0.39f;
    static constexpr float kOwnStealthAlpha = 0.35f;
    static constexpr float kGhostAlpha = 0.4f;

    glm::vec4 color{1.0f};     // surface colour and alpha, before light and texture
    glm::vec3 emission{0.0f};  // added unlit
    glm::vec3 rim{0.0f};       // added, and as opaque, at grazing angles to the eye
    float cutoff = -1.0f;      // alpha test; below 0 none
    bool lit = true;
    bool blended = false;  // drawn after opaque surfaces, back to front
    bool additive = false;
    bool fade = false;  // a whole model faded: its nearest surface only
    bool drawn = true;  // false: fully faded out, not drawn at all

    static MaterialLook Of(const Material& m);
};

}  // namespace naval
