#pragma once

// One role's effect module: plays named unit effects under the role's anchor
// "EffPos", stops them by skill, keeps the wake ("Stay") showing while the
// ship moves and for three seconds of combat time after it stops, and puts
// the anchor on the hidden layer while the role is not drawn.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class ShipEff;
class Transform;
class WarRole;
class UnitEff;

class EffectModule1 {
  public:
    static constexpr const char* StayEff = "Stay";
    static constexpr const char* MoveEff = "Move";
    static constexpr int32_t WaitTime = 3000;  // ms of combat time

    explicit EffectModule1(int32_t roleIndex = 0) : roleIndex_(roleIndex) {}

    void Init(const WarRole& role);
    void ViewState(bool show) { _show = show; }
    void RefreshState(WarRole& role);
    // Returns the effect started, or none (renewed, or nothing to play).
    UnitEff* PlayEff(WarRole& role, std::string_view name, bool noParent, Transform* parent, bool showLog,
                     int32_t skillId, Vector3 position, float orientation);
    void StopEffect(WarRole& role, int32_t skillId);
    void OnChange() {}
    void OnRevive() {}

    bool Shown() const { return _show; }
    bool WaitingHide() const { return _waitHide; }

  private:
    Transform* Anchor(WarRole& role);
    void Stay(bool show);

    int32_t roleIndex_;
    std::vector<ShipEff*> _effs;
    bool _show = true;
    int32_t _hideTime = 0;
    bool _waitHide = false;
    GameObject* _pos = nullptr;
    bool anchorSought_ = false;
};

}  // namespace naval
