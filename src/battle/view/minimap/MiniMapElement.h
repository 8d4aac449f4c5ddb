#pragma once

// The minimap element a role's scene object carries: its icon is created when
// the role is set up and whenever the element is enabled again (team vision
// enables and disables other-camp roles), follows the role once per rendered
// frame, and is removed when the element is disabled or destroyed.

#include <cstdint>

#include "battle/view/minimap/MiniMapTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class WarRole;

class MiniMapElement final : public Component {
  public:
    void Init(int32_t unitId, bool isSame, const WarRole* role);
    // Posts its icon's creation again, as its enabling does (a minimap made after the element).
    void Announce() { OnEnable(); }
    // Posts an icon change (nothing calls it).
    void UpdateIcon(MiniMapElementIconType type);

    int32_t id = 0;
    int32_t m_nRoleId = -1;
    // Registry index of the role; -1 without one.
    int32_t m_pRole = -1;
    MiniMapElementIconType iconType = MiniMapElementIconType::Empty;
    Vector3 lastPostion;

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// An icon object that lives for a limited time on the combat clock.
class MiniMapElementBase : public Component {
  public:
    void SetTime(int32_t time, bool bMiniMap);
    // The expiry from the stored start and lifetime (nothing calls it).
    void Go();
    virtual void TimeEndFunc() {}

    int32_t m_Id = kNoMiniMapElement;
    int32_t m_nCurUerTime = 0;
    int32_t m_nEndTime = 0;
    int32_t m_time = -1;
    bool bforever = true;
    bool bMiniMap = true;

  protected:
    void Update() override;
};

// A ping: pulses its scale (3 s back and forth) and removes itself when its time is up.
class MiniMapEffect final : public MiniMapElementBase {
  public:
    void TimeEndFunc() override;

    Vector3 targetScale{8.0f, 8.0f, 8.0f};

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    Vector3 fromScale_ = Vector3::one();
    float elapsed_ = 0.0f;
    bool pulsing_ = false;
};

}  // namespace naval
