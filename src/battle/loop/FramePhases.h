#pragma once

// The named steps of one logic frame and of the battle's teardown, in their
// fixed order. The frame itself is written out in SceneObjSprite and
// LockStepSDKManager; the steps whose managers other systems build are slots
// here, empty until the battle installs them (BattleManagers.cpp), so wiring
// a manager is one line. A trace, when one is attached, records every step the
// frame visits, slots and built steps alike, and every role a role step visits.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

enum class FramePhase : int32_t {
    // Inputs and movement.
    InputManager_UpdateFunction,
    SetAllPlayersHandle,
    SetAllPlayerVelocity,
    Physics2DWorldManager_UpdateStep,
    // Role and world logic (TUpdate).
    SightStatisticsMgr_Logic,
    WarRole_Logic,
    RoleMarch_Logic,
    HeroReviveMgr_Logic,
    GrassMgr_Logic,
    WildMonsterAreaMgr_Logic,
    TriggerManager_Logic,
    EffectMgr_Logic,
    WarRoleMgr_Logic,
    BuffManager_Update,
    HitDefinitionManager_Update,
    SkillManager_Update,
    TimerMgr_FrameUpdate,
    OccupyPointMgr_Logic,
    EyesMgr_Logic,
    // The fixed updates.
    BuffManager_FixedUpdate,
    HitDefinitionManager_FixedUpdate,
    SkillManager_FixedUpdate,
    BulletManager_FixedUpdateFunction,
    ProtuctManager_FixedUpdate,
    DropBoxManager_LogicUpdate,
    // Checks and the counter.
    DesyncSample,
    CheckInputOffset,
    StepCount_CombatTime,
    Count
};

// What the battle's teardown empties beside the role registry and the battle space.
enum class TeardownStep : int32_t {
    BuffManager_Clear,
    HitDefinitionManager_Clear,
    SkillManager_Clear,
    ProtuctManager_Clear,
    TopUIManager_Clear,
    UnitInfoUIManager_Clear,
    HurtPool_Clear,
    RangeTipManager_Clear,
    DropBoxManager_Clear,
    EffectManager_Clear,
    HeroReviveMgr_Clear,
    SightStatisticsMgr_Clear,
    MiniMapCheckRoleMgr_Clear,
    MiniMapRoleTypeMgr_Clear,
    RecommendMgr_Clear,
    FountainMgr_Clear,
    GrassMgr_Clear,
    WildMonsterAreaMgr_Clear,
    SimpleSteering_Clear,
    BulletManager_Clear,
    Count
};

class FramePhases {
  public:
    using Hook = std::function<void()>;

    static std::string_view Name(FramePhase p);
    static std::string_view Name(TeardownStep s);

    void Install(FramePhase p, Hook hook) { hooks_[static_cast<size_t>(p)] = std::move(hook); }
    void Install(TeardownStep s, Hook hook) { teardown_[static_cast<size_t>(s)] = std::move(hook); }
    bool Installed(FramePhase p) const { return static_cast<bool>(hooks_[static_cast<size_t>(p)]); }

    // A slot: its hook when installed; traced either way.
    void Run(FramePhase p) {
        Note(p);
        if (const Hook& h = hooks_[static_cast<size_t>(p)]) h();
    }
    void Run(TeardownStep s) {
        if (const Hook& h = teardown_[static_cast<size_t>(s)]) h();
    }
    // A built step, traced.
    void Note(FramePhase p) {
        if (trace_ != nullptr) trace_->emplace_back(Name(p));
    }
    // One role visited by a role step.
    void NoteRole(FramePhase p, int32_t roleIndex) {
        if (trace_ != nullptr) trace_->push_back(std::string(Name(p)) + " role " + std::to_string(roleIndex));
    }

    // Records into `out` until StopTrace (null stops too).
    void StartTrace(std::vector<std::string>* out) { trace_ = out; }
    void StopTrace() { trace_ = nullptr; }

  private:
    std::array<Hook, static_cast<size_t>(FramePhase::Count)> hooks_;
    std::array<Hook, static_cast<size_t>(TeardownStep::Count)> teardown_;
    std::vector<std::string>* trace_ = nullptr;
};

// Installs the managers of the other battle systems into their slots (battle start).
void InstallBattleManagers(FramePhases& phases);
// The wild-monster areas, the drop boxes and the table effects' expiry, with their scene build.
void InstallMonsterAreasAndDropBoxes(FramePhases& phases);

class RoleUnitServices;
// Installs what the units ask of the battlefield objects (team vision) into the services.
void InstallBattleServices(RoleUnitServices& services);

}  // namespace naval
