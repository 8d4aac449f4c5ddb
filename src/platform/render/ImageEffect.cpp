/*
 * Accepts one shader name, by exact match including case.
 */
#include "platform/render/ImageEffect.h"

namespace naval {

bool ImageEffectShaderSupported(std::string_view shader) {
    return shader == kSimpleBlurShader;
}

}  // namespace naval
