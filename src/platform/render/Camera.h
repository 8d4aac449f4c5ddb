#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Physics.h"
#include "platform/ui/Color.h"

namespace naval {

// A perspective view of the scene. It draws the objects whose layer is in
// its culling mask, after the cameras of lower depth.
class Camera final : public Component {
  public:
    enum class ClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool mainCamera = false;
    // Depth: the backend keeps the depth of the opaque surfaces this camera drew, for what is
    // drawn blended after them (particles soften where they meet a surface).
    enum class DepthTextureMode { None = 0, Depth = 1 };
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    // The first enabled camera flagged main, else the first enabled camera.
    static Camera* main();
    // Enabled cameras by depth (ties keep their enabling order).
    static std::vector<Camera*> allCameras();

    // World to view space (the camera looks along its forward, +z) as a
    // right-handed GL view matrix, and the projection for an aspect ratio.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels (origin bottom left) and depth in world units from the camera.
    Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
    // The ray from the near plane through a screen pixel (origin bottom left).
    Ray ScreenPointToRay(Vector3 screen, int screenWidth, int screenHeight) const;

    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace naval
