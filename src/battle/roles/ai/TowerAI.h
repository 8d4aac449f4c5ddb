#pragma once

// A building's agent. It has no tree: buildings shoot by their weapons' own
// rule. On sight steps it tells the local player's view how close the player is
// to an enemy building's range (the range ring's colour). The tip is view state:
// it depends on who the local player is, so it stays out of the battle's hash.

#include <cstdint>
#include <functional>

#include "battle/common/Global.h"
#include "battle/roles/ai/UnitAI.h"
#include "math/FInt.h"

namespace naval {

enum class BuildingTipType : int32_t { None = 0, Out = 1, Warning = 2, Enter = 3, Attacked = 4 };

class TowerAI final : public UnitAI {
  public:
    // The view's range ring of a building (ring of the building's range in the tip's colour);
    // nothing until the view installs it.
    using BuildingTipHook = std::function<void(WarRole& building, BuildingTipType tip, FInt range)>;
    static void SetBuildingTipHook(BuildingTipHook hook);

    void RangeAlert() override;
    // The tip for a player at squared distance s of the building.
    BuildingTipType getAlertStatus(FInt s, const WarRole& player) const;
    static FInt getSqr(FInt x) { return x * x; }

    BuildingTipType buildingTipType = BuildingTipType::Out;
    // The warning band beyond the range.
    FInt extendRange = Global::RangeConversion(FInt(400));

  private:
    static BuildingTipHook& Hook();
};

}  // namespace naval
