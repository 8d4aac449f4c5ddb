#pragma once

// Which form of agent a role gets: PlayerAI for heroes, SoldierAI for lane
// soldiers, TowerAI for buildings, MonsterAI for wild monsters, a plain UnitAI
// for anything else. The battle's AI start-up (GameAICommon) installs the
// choice into role creation and the towers' range alert into the sight steps,
// and takes both out again at the battle's end.

#include <memory>

namespace naval {

class IUnitAI;
class WarRole;

class AIForms {
  public:
    // The form for the main type of the role's unit; a plain UnitAI without a unit.
    static std::unique_ptr<IUnitAI> Make(WarRole& role);
    static void Install();
    static void Uninstall();
};

}  // namespace naval
