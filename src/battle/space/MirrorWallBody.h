#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "platform/engine/Component.h"

namespace naval {

// A scene object that is a blocking body of the mirror space: a box of `Size`
// on the wall layer `Layer`, standing at the object's local position (mirror
// x and y) for as long as the object is active. The position is kept in
// FInt; the transform only shows it.
class MirrorWallBody : public Component {
  public:
    // A wall layer name: "RaycastMap2D", "RaycastShallow2D" or "RaycastShallow2D_wall".
    std::string Layer = "RaycastMap2D";
    // Extent along mirror x and mirror y in world units, two decimals: "0.6,24".
    std::string Size = "1,1";

    static void RegisterType();

    Vector3d LocalPosition() const { return local_; }
    // Moves the object and its body (the body joins the current space when it has none there).
    void SetLocalPosition(const Vector3d& p);
    // The body's key in the current mirror space; -1 while it has none there.
    int BodyKey() const;
    // The box about the body's origin, counter-clockwise; empty (logged) for a bad Size.
    std::vector<Vector2d> Outline() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Join();
    void Leave();

    Vector3d local_;
    bool placed_ = false;
    std::uint64_t serial_ = 0;
    int key_ = -1;
};

}  // namespace naval
