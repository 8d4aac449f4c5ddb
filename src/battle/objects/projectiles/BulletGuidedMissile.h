#pragma once

// The guided missile: it leaves the firer climbing steeply on a partly random
// heading, turns at 180 degrees a second toward its aim point during its first
// second, then points straight at it, speeds up, and hits once the aim point
// lies behind it. Everything here is fixed point.

#include "battle/objects/projectiles/BulletBase.h"
#include "math/FInt.h"
#include "math/FSQuaternion.h"
#include "math/Vector3d.h"

namespace naval {

class BulletGuidedMissile final : public BulletBase {
  public:
    // The random channels of the three heading draws.
    static constexpr int32_t kChannelX = 10086;
    static constexpr int32_t kChannelY = 10087;
    static constexpr int32_t kChannelZ = 10088;

    static const FInt speedScale;
    static const FInt MinSpeed;
    static const FInt MaxSpeed;

    void InitProperty() override;
    void Move() override;
    void DistanceListener() override;
    const char* KindName() const override { return "BulletGuidedMissile"; }

    // Homing time left, seconds.
    FInt stepTime = FInt::One;
    // Distance flown per logic frame, world units.
    FInt m_speed = MinSpeed;
    // Degrees between the heading and the line to the aim point.
    FInt angleDiff = FInt::Zero;
    FSQuaternion rot = FSQuaternion::identity;
    // Height gained above the fire height.
    FInt moveY = FInt::Zero;

  protected:
    void HashKind(StateHasher& h) const override;

  private:
    // The missile's local direction of travel.
    static constexpr Vector3d Nose{0, 0, 1};
};

}  // namespace naval
