/*
 * Switches on depth output for the camera on the component's own object at each enabling; an
 * object without a camera is left alone, and disabling resets nothing.
 */
#include "battle/view/camera/CameraDepthTextureMode.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace naval {

void CameraDepthTextureMode::OnEnable() {
    if (auto* camera = gameObject()->GetComponent<Camera>())
        camera->depthTextureMode = Camera::DepthTextureMode::Depth;
}

void CameraDepthTextureMode::RegisterType() {
    ComponentRegistry::Instance().Register<CameraDepthTextureMode>("CameraDepthTextureMode");
}

}  // namespace naval
