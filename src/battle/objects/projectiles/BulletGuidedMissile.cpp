#include "battle/objects/projectiles/BulletGuidedMissile.h"

#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "math/FSMatrix4x4.h"

namespace naval {

const FInt BulletGuidedMissile::speedScale = FInt(0.2f);
const FInt BulletGuidedMissile::MinSpeed = FInt(2) * BulletGuidedMissile::speedScale;
const FInt BulletGuidedMissile::MaxSpeed = FInt(10) * BulletGuidedMissile::speedScale;

namespace {

Vector3d Turned(const FSQuaternion& rot, const Vector3d& v) {
    return FSMatrix4x4::TRS(Vector3d::zero, rot, Vector3d::one).MultiplyPoint3x4(v);
}

}  // namespace

void BulletGuidedMissile::InitProperty() {
    // Draws into named locals, in channel order: the first two ranges are empty and draw nothing.
    const int32_t x = LockStepTools::RandomNum_Int(-45, -45, kChannelX);
    const int32_t y = LockStepTools::RandomNum_Int(90, 90, kChannelY);
    const int32_t z = LockStepTools::RandomNum_Int(-30, 0, kChannelZ);
    rot = FSQuaternion::LookRotation(Vector3d(x, y, z));
    m_speed = MinSpeed;
    stepTime = FInt::One;
    moveY = FInt::Zero;
    angleDiff = FInt::Zero;
}

void BulletGuidedMissile::Move() {
    if (m_speed < MaxSpeed) m_speed = m_speed + (Global::detalTime * FInt(3)) * speedScale;
    const Vector3d heading = Turned(rot, Nose);
    const Vector3d aim(MoveTargetPosition.x, FInt::Zero, MoveTargetPosition.y);
    const Vector3d position(Bounding.Position.x, OffsetY + moveY, Bounding.Position.y);
    const Vector3d dir = aim - position;
    angleDiff = Vector3d::Angle(dir, heading);
    const FSQuaternion look = FSQuaternion::LookRotation(dir);
    // The share of the remaining turn made this step at 180 degrees a second. It never passes the
    // whole turn (which would swing the nose past the aim point), and a missile already on its
    // line (no angle left) keeps it rather than dividing by zero.
    FInt t = FInt::One;
    if (angleDiff > FInt::Zero) {
        t = (FInt(180) * Global::detalTime) / angleDiff;
        if (t > FInt::One) t = FInt::One;
    }
    stepTime = stepTime - Global::detalTime;
    rot = FSQuaternion::Slerp2(rot, look, stepTime > FInt::Zero ? t : FInt::One);
    const Vector3d step = Turned(rot, Nose) * m_speed;
    moveY = moveY + step.y;
    SetPosition(Vector3d(Bounding.Position.x + step.x, OffsetY + moveY, Bounding.Position.y + step.z));
    SetRotation(rot);
    if (manager_ != nullptr) manager_->View().Moved(*this);
}

void BulletGuidedMissile::DistanceListener() {
    if (stepTime < FInt::Zero && FInt::Abs(angleDiff) > FInt(145)) SetStop();
}

void BulletGuidedMissile::HashKind(StateHasher& h) const {
    h.Label("missile");
    h.Add(stepTime);
    h.Add(m_speed);
    h.Add(angleDiff);
    h.Add(rot.x);
    h.Add(rot.y);
    h.Add(rot.z);
    h.Add(rot.w);
    h.Add(moveY);
    h.Add(Bounding.OffsetY);
}

}  // namespace naval
