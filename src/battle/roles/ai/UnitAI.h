#pragma once

// The decision-making agent of one battle role: the role's behaviour tree runs
// through it, and every condition and action a tree uses is one of its public
// operations (or of its form: PlayerAI, SoldierAI, MonsterAI, TowerAI). It owns
// the role's target state (seek, aim and fire lists, the aim target, three
// ranges); the list it hands back on each AI tick becomes the unit's fire-target
// list, from which the self-firing weapons choose.
//
// Index
//   [Life cycle]  Init, LoadBT, Tick, Clear (and the IUnitAI seam: Start, SetAiEnabled)
//   [Targets]     SetForceTarget, HasTarget, FindNewTarget, UpdateTargetList,
//                 UpdateCurAimTarget, GetPriorityTarget, GetFireTargetList
//   [Conditions]  target, range, sight, safety, team guard and strength tests
//   [Actions]     movement orders, ranges, skills, shopping, tree helpers
//   [Properties]  the values the trees read and write by name
//
// Everything runs inside the logic frame: FInt distances (strict tests), the
// battle random only through GenerateRandom, the combat clock only. Units are
// held by pointer between ticks: a unit outlives its role until the battle ends
// and answers "no role" once released, which every target test checks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actions/units/IUnitAI.h"
#include "battle/actions/units/UnitTargetList.h"
#include "battle/common/StateHasher.h"
#include "battle/common/SteadyField.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class SkillItem;
class StateHasher;
class Unit;
class WarRole;
struct BuffCheckInfo;

// Every form takes a block of one shared size (AIForms checks that each fits), recycled and
// stocked as the battle starts, so that a spawn's agents need no heap.
inline constexpr std::size_t kUnitAIBlockBytes = 512;

class UnitAI : public IUnitAI, public bt::Agent, public RecycledStorage<UnitAI, kUnitAIBlockBytes> {
  public:
    using Status = bt::Status;

    UnitAI();
    ~UnitAI() override;

    // ---- [Life cycle]
    // Binds the role and its tree (empty: none). An agent that already has its tree goes back
    // to the tree's start instead of loading it again.
    virtual void Init(WarRole* role, std::string_view treeName);
    // Loads behaviorTree from the battle's workspace; the outcome, also kept in btloadResult.
    bool LoadBT();
    // Stops the agent and forgets its targets.
    void Clear() override;
    // One execution of the tree while it is loaded, enabled and still running.
    void Tick() override;

    // IUnitAI: the role created the agent with itself.
    void Start(std::string_view treeName) override { Init(boundRole_, treeName); }
    void SetAiEnabled(bool enabled) override { AiEnabled = enabled; }
    void SetUsingBackBaseSkill(bool using_) override { IsUsingBackBaseSkill = using_; }
    void SetEnterFountain(bool in) override { IsEnterFountain = in; }
    void OnHurt(const BuffCheckInfo*) override {}
    void SetForceTarget(Unit* target) override;
    // The aim target when it passes the attack test (the list is reused every tick).
    const std::vector<Unit*>& GetFireTargetList() override;

    // ---- [Targets]
    bool HasTarget() const { return curAimTarget != nullptr; }
    void FindNewTarget();
    // The enemies the own side sees inside the seek range, and those of them inside the
    // attack test.
    void UpdateTargetList();
    void UpdateCurAimTarget();
    // One entry: that entry. More: the nearest strictly inside ChaseRange, earliest of equals.
    Unit* GetPriorityTarget(const std::vector<Unit*>& list) const;

    // ---- [Conditions]
    // The aim target can be fired at, or else the unit's last fire target can and is inside
    // the bag's range.
    bool IsTargetCanFired() const;
    // Set, hurtable, visible and still with a role.
    static bool IsTargetCanFired(const Unit* target);
    bool IsTargetInMaxAttackRange() const { return IsTargetInMaxAttackRange(curAimTarget); }
    // Closer than eight tenths of the bag's longest range.
    bool IsTargetInMaxAttackRange(const Unit* target) const;
    bool IsTargetInChaseRange() const { return IsTargetInChaseRange(curAimTarget); }
    virtual bool IsTargetInChaseRange(const Unit* target) const;
    bool IsTargetInSeekTargetRange(const Unit* target) const;
    bool IsTeamMemberInAssistRange(const Unit* unit) const;
    bool IsTargetInTeamSight() const { return IsTargetInTeamSight(curAimTarget); }
    bool IsTargetInTeamSight(const Unit* target) const;
    bool IsInEnemySight() const;
    bool IsInSafeArea() const;
    bool IsInDanger() const;
    bool IsInSafety() const { return !IsInEnemySight() && IsInSafeArea(); }
    bool IsBehindTeammate(const WarRole* other) const;
    bool IsInTeamGuard() const;
    // The nearest building's fire power when it is close and not busy with soldiers: positive
    // for an own building, negative for another side's, else 0.
    int32_t GetNearestArchitectureStrength() const;
    bool IsAroundTeamStrongThanEnemy(int32_t range, int32_t rate) const;
    bool IsAtFront(int32_t distance) const;
    bool CanUseSkillItem(const SkillItem* skill, const WarRole* target) const;
    // The release angle of a skill aimed from one point at another: whole degrees counter-clockwise
    // from +x (0 for the same point).
    static int32_t AimAngle(Vector2d from, Vector2d to);

    // ---- [Actions]
    void SetFindTargetRange(FInt range);
    void SetChaseRange(FInt range);
    void SetAssistRange(FInt range);
    void AimTarget();
    void ChaseTarget();
    void Idle();
    void FallBack();
    void Roam();
    void SetFixedRotation(bool fixed);
    void EnterFountain();
    // The battle random in [min, max).
    static int32_t GenerateRandom(int32_t min, int32_t max);
    static int32_t SecondsToFrames(int32_t seconds);
    static int32_t MillionSecondsToFrames(int32_t ms);
    // Hit points in hundredths of a percent; 0 for a unit whose maximum is below 1.
    int32_t GetHpPercent() const;
    Status WaitForHpRecovery() const;
    Status WaitForMarchLine(int32_t distance) const;
    WarRole* GetNearestEnemyHero() const;
    SkillItem* GetSkillItem(int32_t id) const;
    // The skills a robot may cast at target now, in slot order: its ship's skills that are ready and
    // whose band holds target (one on the own ship needs none), else the first such skill of its bag.
    std::vector<SkillItem*> UsableSkillItems(const WarRole* target) const;
    // The same into usable (emptied first), whose storage a caller keeps from look to look.
    void CollectUsableSkillItems(const WarRole* target, std::vector<SkillItem*>& usable) const;
    // The first of them that the last look did not pick, else the first.
    SkillItem* PickSkillItem(const WarRole* target) const;
    // A look's aim and skill: the nearest enemy hero with a skill picked at it, but when only the bag's
    // skills reach that hero, the nearest enemy soldier or sea monster in sight that one of the ship's own
    // skills reaches. Sets the aim (NearestEnemyHero) and the pick (tempSkillItem).
    void PickSkillAim();
    void UseSkillItem(const SkillItem* skill, const WarRole* target);
    void TryBuyEquipment();
    // Tree helpers that change nothing.
    void ShowMessage(std::string_view) {}
    void MoveForward() {}
    void StopMoving() {}
    Unit* GetNearestTarget(const std::vector<Unit*>&) const { return nullptr; }
    void DebugLog(std::string_view, std::string_view = {}) {}

    // ---- Hooks of the forms
    // Called by AimTarget before the stop order.
    virtual void OnTarget() {}
    // Called on sight steps.
    void RangeAlert() override {}

    void Hash(StateHasher& h) const override;

    // ---- [Properties]
    // Scratch values of the trees that name a role or a skill: kept by registry index and skill
    // id, so a role or skill that went away reads as none.
    WarRole* NearestEnemyHero() const;
    void SetNearestEnemyHero(const WarRole* role);
    SkillItem* tempSkillItem() const;
    void SetTempSkillItem(const SkillItem* skill);
    // What Hash reads comes first, packed into a few cache lines: the tree's name, the target
    // lists and the aim, what it keeps of the steady run and of the tree, then the steady run of
    // plain values (from SeekTargetRange to btloadResult) before its kept copy, widest first so
    // that nothing pads.
    std::string behaviorTree;
    // Kept from role to role (soldiers come and go with every wave).
    UnitTargetList<struct UnitAIAimTargets> AimTargetList;
    UnitTargetList<struct UnitAISeekTargets> SeekTargetList;
    UnitTargetList<struct UnitAIFireTargets> FireTargetList;
    Unit* curAimTarget = nullptr;

  private:
    // The steady run's hash, added from here with the other first lines.
    SteadyRunHash<UnitAI> steadyRun_;
    // The tree's running state: its kept hash, and the block's write count when it last matched
    // its copy, for a shared tree's block alone.
    mutable uint64_t keptTreeHash_ = 0;
    mutable uint64_t keptTreeWrites_ = 0;
    mutable bool keptTreeValid_ = false;
    mutable bool keptTreeMarked_ = false;
    // What the aim and the three lists add when there is no aim and the lists are empty.
    KeptZeros<4> aimZeros_;

  public:
    // Every member of the steady run logs its changes (SteadyWrites<UnitAI>): it is written only
    // through its assignments, so the compiler finds every writer.
    template <class T>
    using Steady = SteadyField<T, UnitAI>;
    Steady<FInt> SeekTargetRange{FInt::Zero};
    Steady<FInt> ChaseRange{FInt::Zero};
    Steady<FInt> AssistRange{FInt::Zero};
    Steady<int32_t> HpPercent{0};
    Steady<int32_t> RouteLineId{-1};
    Steady<int32_t> tempValue{0};
    Steady<int32_t> tempValue2{0};
    Steady<Status> _status{Status::Running};

  private:
    Steady<int32_t> nearestEnemyHeroIndex_{0};
    Steady<int32_t> tempSkillItemId_{0};

  public:
    Steady<bool> AiEnabled{false};
    Steady<bool> IsEnterFountain{false};
    Steady<bool> IsUsingBackBaseSkill{false};
    Steady<bool> btloadResult{false};

  private:
    // The run's kept copy, compared only when a logged change lies in the run, and the copy of
    // the tree's running state its kept hash was made from.
    BytesKeptHash<56> keptRuns_;
    mutable std::vector<int64_t> keptTree_;

  public:
    WarRole* m_pWarRole = nullptr;

    // The role the agent was created for (the role's start-up binds it again with Init).
    void BindRole(WarRole* role) { boundRole_ = role; }

  protected:
    Unit* SelfUnit() const;
    FInt MaxAttackRange() const;
    // Distance between this unit's position and the other's.
    FInt DistanceTo(const Unit* other) const;
    // The form's own fields, after the base's.
    virtual void HashForm(StateHasher&) const {}

  private:
    WarRole* boundRole_ = nullptr;
    // The last look's usable skills: only its storage outlives the look, so a look needs no heap.
    mutable std::vector<SkillItem*> usableScratch_;
    // The running state of a tree of the agent's own, gathered for a hash.
    mutable std::vector<int64_t> treeState_;
};

// A unit in a hash: its role's index, 0 without one.
int32_t AIHashIndex(const Unit* unit);

}  // namespace naval
