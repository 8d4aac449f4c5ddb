#pragma once

#include <cstdint>

#include "math/Vector2d.h"
#include "platform/engine/Component.h"

namespace naval {

class WarRole;

// Keeps a tutorial soldier going: once a second of combat time, a soldier
// that has stopped out of battle on its own path is sent at the enemy's home
// again. Combat time stands still while the battle is paused.
class GuideSoldierTargetSetting final : public Component {
  public:
    // The soldier's registry index; 0 for none.
    int32_t pRole = 0;
    Vector2d TargetPos2d;
    int m_fLogicTime = 0;

    void Init(WarRole* role);

  protected:
    void Update() override;
    void OnDestroy() override { pRole = 0; }
};

}  // namespace naval
