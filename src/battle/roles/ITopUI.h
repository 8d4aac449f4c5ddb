#pragma once

// The overhead bar of a role (health, name, level, state icons, floating
// numbers). The battle HUD installs one at start-up; IRoleView's bar calls
// forward here by default, so a battle view only has to place the UI camera
// (UICamWorPos). Nothing here may change simulated state.

#include <cstdint>
#include <string_view>

#include "battle/actions/units/UnitEnums.h"
#include "platform/engine/Vector3.h"

namespace naval {

class WarRole;

class ITopUI {
  public:
    virtual ~ITopUI() = default;

    // Whether the role has a bar made for this unit main type.
    virtual bool HasTopUIFor(const WarRole&, UnitMainType) const { return false; }
    virtual void MakeTopUI(WarRole&, UnitMainType) {}
    // Unbinds and pools the role's bar; nothing for a role without one.
    virtual void ReleaseTopUI(WarRole&) {}
    virtual void TopUIView(WarRole&, bool /*show*/) {}
    // uiCamWorldPos: the unit projected by the main camera and back through the UI camera.
    virtual void TopUIPos(WarRole&, Vector3 /*uiCamWorldPos*/) {}
    virtual void RefreshHp(WarRole&, float /*max*/, float /*current*/) {}
    virtual void ShowHpNum(WarRole&, int32_t /*value*/, bool /*crit*/, bool /*tip*/) {}
    virtual void ShowGold(WarRole&, int32_t /*value*/) {}
    virtual void ShowState(WarRole&, std::string_view /*name*/, int32_t /*durationMs*/) {}

    static ITopUI& Current();
    // Installs the HUD's bars (not owned); null puts the silent one back.
    static void Install(ITopUI* bars);
};

}  // namespace naval
