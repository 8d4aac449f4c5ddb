#pragma once

// The shell: flies straight over the battle plane at its set speed to its aim
// point (or, with ChangeView off, after the target), with an arc of height
// drawn for the eye only. The arc and pitch are 32-bit floats that move only
// the body's height and the model's rotation, which no rule reads.

#include "battle/objects/projectiles/BulletBase.h"

namespace naval {

class BulletNormal final : public BulletBase {
  public:
    void Move() override;
    const char* KindName() const override { return "BulletNormal"; }
    // Advances the arc clock; the current arc height.
    float SetPosition_Y();

    float UpV = 0.0f;
    float DownV = 0.0f;
    float TimeMax = 0.0f;
};

}  // namespace naval
