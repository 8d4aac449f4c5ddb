#pragma once

// Hides an object's renderers while its spot on the ground lies in the local
// player's fog. The spot is where the camera's line through the object meets
// the sea (y = 0), so a tall mast over a clear sea stays drawn.

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class MeshRenderer;

class FOWRenderers final : public Component {
  public:
    bool isVisible() const { return mIsVisible; }
    void Rebuild() { mUpdate = true; }
    void RefreshVisible();
    // The point tested for a camera at c and an object at p: the ground point behind p, or p
    // itself when the line runs level with the ground (an object at camera height).
    static Vector3 GroundPoint(Vector3 camera, Vector3 p);
    // The battle camera's world position; none: the object's own position is tested.
    // The main camera by default.
    static std::function<std::optional<Vector3>()>& CameraSource();

    float refreshInterval = 0.0f;
    float nextRefreshTime = 0.0f;
    float mNextUpdate = 0.0f;
    bool mUpdate = true;

  protected:
    void OnEnable() override { RefreshVisible(); }
    void LateUpdate() override { RefreshVisible(); }

  private:
    void Apply(bool on);
    bool mIsVisible = true;
};

}  // namespace naval
