/*
 * Maps each frame phase and teardown step to its display name by using the enum value as an index
 * into a constant table. The frame names are what a trace records, alone or followed by a role
 * index, so changing one changes the trace text. The returned views point at string literals and
 * stay valid for the whole run.
 */
#include "battle/loop/FramePhases.h"

namespace naval {

std::string_view FramePhases::Name(FramePhase p) {
    static constexpr std::string_view names[] = {
        "InputManager.UpdateFunction",
        "SetAllPlayersHandle",
        "SetAllPlayerVelocity",
        "Physics2DWorldManager.UpdateStep",
        "SightStatisticsMgr.Logic",
        "WarRole.Logic",
        "RoleMarch.Logic",
        "HeroReviveMgr.Logic",
        "GrassMgr.Logic",
        "WildMonsterAreaMgr.Logic",
        "TriggerManager.Logic",
        "EffectMgr.Logic",
        "WarRoleMgr.Logic",
        "BuffManager.Update",
        "HitDefinitionManager.Update",
        "SkillManager.Update",
        "TimerMgr.FrameUpdate",
        "OccupyPointMgr.Logic",
        "EyesMgr.Logic",
        "BuffManager.FixedUpdate",
        "HitDefinitionManager.FixedUpdate",
        "SkillManager.FixedUpdate",
        "BulletManager.FixedUpdateFunction",
        "ProtuctManager.FixedUpdate",
        "DropBoxManager.LogicUpdate",
        "DesyncSample",
        "CheckInputOffset",
        "StepCount+CombatTime",
    };
    // Catches an enumerator added without a name, or the reverse, but not two swapped entries: the
    // table must follow the enum's order. SightStatisticsMgr_Logic, for one, has value 4 and takes
    // the fifth entry. Count itself is no valid argument, as it would index one past the end.
    static_assert(std::size(names) == static_cast<size_t>(FramePhase::Count));
    return names[static_cast<size_t>(p)];
}

std::string_view FramePhases::Name(TeardownStep s) {
    static constexpr std::string_view names[] = {
        "BuffManager.Clear",
        "HitDefinitionManager.Clear",
        "SkillManager.Clear",
        "ProtuctManager.Clear",
        "TopUIManager.Clear",
        "UnitInfoUIManager.Clear",
        "HurtPool.Clear",
        "RangeTipManager.Clear",
        "DropBoxManager.Clear",
        "EffectManager.Clear",
        "HeroReviveMgr.Clear",
        "SightStatisticsMgr.Clear",
        "MiniMapCheckRoleMgr.Clear",
        "MiniMapRoleTypeMgr.Clear",
        "RecommendMgr.Clear",
        "FountainMgr.Clear",
        "GrassMgr.Clear",
        "WildMonsterAreaMgr.Clear",
        "SimpleSteering.Clear",
        "BulletManager.Clear",
    };
    static_assert(std::size(names) == static_cast<size_t>(TeardownStep::Count));
    return names[static_cast<size_t>(s)];
}

}  // namespace naval
