/*
 * Each Move sets heading and velocity in fixed point, then rebuilds the float arc and has
 * SetPosition_Y advance the clock that height and pitch share.
 */
#include "battle/objects/projectiles/BulletNormal.h"

#include <cmath>
#include <string>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "platform/engine/Debug.h"

namespace naval {

void BulletNormal::Move() {
    // Saved before Dir changes, so a reversal on passing the aim point shows.
    NoteDir = Dir;
    // When chasing, a target that no longer resolves leaves Dir as it was.
    if (ChangeView) {
        Dir = MoveTargetPosition - Bounding.Position;
    } else if (Unit* target = TargetUnit()) {
        Dir = TargetPoint(*target) - Bounding.Position;
        if (target->Position == Vector2d::zero())
            Debug::LogWarning("bullet " + std::to_string(Id) + " move to target :" +
                              (target->WarRole() != nullptr ? target->WarRole()->Name() : std::string()));
    }
    const Vector2d look = Dir.normalized();
    Bounding.SetVelocity(look * MoveSpeed);
    Bounding.RotationImmediately(look);

    TimeMax = (Vector2d::Distance(NoteCreatePoint, MoveTargetPosition) / MoveSpeed).ToFloat();
    // A flight of no time (the aim point at the fire point, or no speed) has no arc: the float
    // divisions below would give infinities, so the shell stays at its fire height.
    if (TimeMax > 0.0f) {
        // Peaks at MaxHigh halfway and returns to zero at TimeMax: MaxHigh 2 and TimeMax 1 give
        // DownV 16, UpV 8, and at 0.5 a height of 4 - 2 = 2.
        DownV = (MaxHigh * 8.0f) / (TimeMax * TimeMax);
        UpV = (MaxHigh * 4.0f) / TimeMax;
    } else {
        DownV = 0.0f;
        UpV = 0.0f;
    }
    const float h = SetPosition_Y();
    Bounding.OffsetY = (std::isfinite(h) ? FInt(h) : FInt::Zero) + OffsetY;
    if (ChangeView) {
        const float speed = MoveSpeed.ToFloat();
        // The arc's slope in degrees, negative while climbing.
        float pitch = speed != 0.0f ? -(std::atan((UpV - DownV * TimeF) / speed) * 57.29578f) : 0.0f;
        if (!std::isfinite(pitch)) pitch = 0.0f;
        SetRotation(FSQuaternion::Euler(FInt(pitch), FInt::Zero, FInt::Zero));
    }
    if (manager_ != nullptr) manager_->View().Moved(*this);
}

float BulletNormal::SetPosition_Y() {
    // Tested before adding, so the clock may stop up to one step past TimeMax.
    if (TimeF < TimeMax) TimeF += Global::detalTime.ToFloat();
    return UpV * TimeF + (DownV * (TimeF * TimeF)) * -0.5f;
}

}  // namespace naval
