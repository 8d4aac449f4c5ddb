/*
 * Picks the agent for a role by its unit's main type and hands that choice to role creation
 * through the hooks in WarRole::Parts(). Install sets both hooks and Uninstall clears both, so
 * anything reading them outside that span has to cope with empty ones.
 */
#include "battle/roles/ai/AIForms.h"

#include "battle/actions/units/Unit.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/ai/MonsterAI.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TowerAI.h"
#include "battle/roles/ai/UnitAI.h"

namespace naval {

// A form added to Make belongs in this check too, or an oversized one would go unnoticed at build
// time.
static_assert(sizeof(UnitAI) <= kUnitAIBlockBytes && sizeof(PlayerAI) <= kUnitAIBlockBytes &&
                  sizeof(SoldierAI) <= kUnitAIBlockBytes && sizeof(TowerAI) <= kUnitAIBlockBytes &&
                  sizeof(MonsterAI) <= kUnitAIBlockBytes,
              "every agent form fits the recycled block");

std::unique_ptr<IUnitAI> AIForms::Make(WarRole& role) {
    std::unique_ptr<UnitAI> ai;
    switch (role.GetUnit() != nullptr ? role.GetUnit()->MainType() : UnitMainType::None) {
        case UnitMainType::Hero:
            ai = std::make_unique<PlayerAI>();
            break;
        case UnitMainType::Soldier:
            ai = std::make_unique<SoldierAI>();
            break;
        case UnitMainType::Architecture:
            ai = std::make_unique<TowerAI>();
            break;
        case UnitMainType::Wild:
            ai = std::make_unique<MonsterAI>();
            break;
        default:
            ai = std::make_unique<UnitAI>();
            break;
    }
    // Bound here for every form alike, so the caller never receives an agent without its role.
    ai->BindRole(&role);
    return ai;
}

void AIForms::Install() {
    // The agents of the first waves' roles take stocked blocks.
    constexpr std::size_t kStockedAgents = 128;
    UnitAI::Stock(kStockedAgents);
    RoleParts& parts = WarRole::Parts();
    parts.MakeAI = &AIForms::Make;
    parts.RangeAlert = [](WarRole& role) {
        // Roles without an agent are passed over.
        if (IUnitAI* ai = role.GetUnitAI()) ai->RangeAlert();
    };
}

void AIForms::Uninstall() {
    RoleParts& parts = WarRole::Parts();
    parts.MakeAI = nullptr;
    parts.RangeAlert = nullptr;
}

}  // namespace naval
