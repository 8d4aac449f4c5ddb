#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace naval {

class Material;

// A component on a camera's object that redraws the camera's finished image: after the camera has
// drawn, the backend draws that image (the source) back into the frame (the destination) through
// the material OnRenderImage gives, in the order of the object's components. Null: this frame the
// effect draws nothing and the image stays as the camera left it.
class ImageEffect : public Component {
  public:
    virtual const Material* OnRenderImage() = 0;
};

// The image-effect shaders the backends can draw with. Properties the blur reads: "_BlurRadius"
// (pixels the softening reaches; 0 leaves the image as it is).
inline constexpr std::string_view kSimpleBlurShader = "Hidden/SimpleBlur";
bool ImageEffectShaderSupported(std::string_view shader);

}  // namespace naval
