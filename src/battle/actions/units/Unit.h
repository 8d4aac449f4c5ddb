#pragma once

// The simulation state of one battle role's unit.
//
// Index
//   [Enumerations]  UnitEnums.h (camp, main type, state, role kinds); UnitSubType
//   [Life cycle]    Unit.cpp: constructor, Init, AddModules, CheckBodyComponent,
//                   ReSet, OnDestroy, HideUnit, ClearAllEffect, properties, Hash
//   [Step]          UnitMove.cpp: FixedUpdate (the fixed order), UpdateState and the
//                   battle state, movement (InputMove, Move, Move2), headings,
//                   ProcessFloat, the view-side Update and Move_Show
//   [Hooks]         UnitActionHooks.cpp: PlayAction, PlaySkill, ProcessSkill, the
//                   action machine's hooks, PlayAnimation / FetchAnimation (view),
//                   GetFireTargetList, IsTargetInMaxAttackRange
//   [Events]        UnitEvents.cpp: OnHit, OnHurt, the two ProcessHurt (damage and
//                   hit reaction), OnDead, the death show's end, Revive, UpLevel, the
//                   skill-release, control and other-death triggers, the sea man's gold
//   [Mechanics]     UnitMechanics.cpp: focus fire, jostle (the push), the ghost
//                   phase of skill 5006, devour ghost, the fountain trigger, duels
//                   and the turret turn
//
// Units are referenced, never owned, by other units and modules. Fields named
// "view" are presentation only: Hash leaves them out, and so it leaves out the
// camp and the LocalHero sub type, which depend on the local player.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"
#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/GrassModule.h"
#include "battle/actions/units/InputData.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/UnitEnums.h"
#include "battle/actions/units/UnitHandle.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/actions/units/UnitTargetList.h"
#include "battle/attributes/AdsorbModule.h"
#include "battle/attributes/AttribType.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/StateHasher.h"
#include "battle/common/SteadyField.h"
#include "battle/space/CallbackList.h"
#include "foundation/tables/AttributeTarget.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class BodyBehaviour;
class CampRenderSet;
class GameObject;
class GhostView;
class IAnimationPlayer;
class IAnimationState;
class IUnitAI;
class IUnitRole;
class SkillItem;
class StateHasher;
class Transform;
class UnitBase;
struct BuffCheckInfo;
struct HitData;
namespace TAction {
struct BuffDevourGhost;
struct BuffJostle;
}  // namespace TAction

// A module of the unit whose hash the unit keeps beside the pointer, in its own first lines: a
// hash that finds no logged change in the module's run reads nothing of the module. A module put
// in its place (or none) starts the kept hash over.
template <class T>
class KeptModule {
  public:
    KeptModule() = default;
    KeptModule& operator=(std::unique_ptr<T> module) {
        module_ = std::move(module);
        kept_ = {};
        return *this;
    }
    void reset() { *this = nullptr; }
    T* get() const { return module_.get(); }
    T* operator->() const { return module_.get(); }
    T& operator*() const { return *module_; }
    explicit operator bool() const { return module_ != nullptr; }
    bool operator==(std::nullptr_t) const { return module_ == nullptr; }
    const SteadyRunHash<T>& kept() const { return kept_; }

  private:
    std::unique_ptr<T> module_;
    SteadyRunHash<T> kept_;
};

class Unit : public RecycledStorage<Unit> {
  public:
    // A field of the steady run, its changes logged with those of the other units.
    template <class T>
    using Steady = SteadyField<T, Unit>;

    // Control records; nothing creates one.
    struct ContronlInfo {
        Unit* Owner = nullptr;
        int32_t SkillID = 0;
        int32_t SkillStage = 0;
    };

    // An empty role leaves the unit unclassified (and draws nothing).
    explicit Unit(IUnitRole* warrole = nullptr, int32_t unitId = 0);
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // ---- [Life cycle]
    // Places and prepares the unit. False when the physics body could not be set up
    // (no scene object, no table rows): the rest of Init still runs.
    bool Init(Vector2d pos, bool creat);
    void ReSet();
    void OnDestroy();
    void AddModules();
    // The body, its mass and turning rate and the path speed; false when that failed.
    bool CheckBodyComponent();
    void HideUnit(bool hide);
    static void ChangeLayer(GameObject* target, int32_t layer, bool releaseTip);
    void ClearAllEffect();

    // ---- Properties
    int32_t UnitID() const { return unitID; }
    UnitCamp Camp() const { return camp; }
    UnitMainType MainType() const { return mainType; }
    UnitSubType SubType() const { return subType; }
    int32_t Quality() const { return quality; }
    int32_t ActionGroup() const { return actionGroup; }
    bool OnGround() const { return onGround; }
    bool OnTouchWall() const { return onTouchWall; }
    bool OnHighest() const { return onHighest; }
    int32_t Level() const { return level; }
    FInt PeaceTime() const { return peaceTime; }
    UnitState State() const { return state; }
    Unit* HitTarget() const { return hitTarget; }
    bool DeadEnd() const { return onDead; }
    bool Dead() const { return dead; }
    // Stores the value, then removes the model's effects; no death handling.
    void SetDead(bool value);
    bool ImmuneHurt() const { return immuneHurt; }
    void SetImmuneHurt(bool v) { immuneHurt = v; }
    bool ImmuneControl() const { return immuneControl; }
    void SetImmuneControl(bool v) { immuneControl = v; }
    bool ImmuneWeapon() const { return immuneWeapon; }
    void SetImmuneWeapon(bool v) { immuneWeapon = v; }
    bool ImmuneSkill() const { return immuneSkill; }
    void SetImmuneSkill(bool v) { immuneSkill = v; }
    const AttributeInfo* CurrentAttrib() const;
    bool WeaponAtk() const;
    bool Control() const { return state != UnitState::Dead && !Dizzy; }
    bool CanControl() const { return !immuneControl && !dead; }
    bool CanHurt() const { return !immuneHurt && !dead; }
    bool CanSearchByWeapon() const { return !immuneWeapon && !dead; }
    bool CanSearchBySkill() const { return !immuneSkill && !dead; }
    GameObject* UScenode() const;
    Transform* GetTransform() const;
    IUnitRole* WarRole() const { return m_pWarRole; }
    ActionStatus* GetActionStatus() const { return m_ActionStatus.get(); }

    // Passed on to the role's attribute module (zero or nothing without one).
    FInt GetAttribValue(AttribType type, AttributeTarget target, ValueType valeType) const;
    void ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                     int32_t duration, int32_t& useIndex, bool tip = true);
    void StopReply(int32_t index);

    // ---- [Step] (UnitMove.cpp)
    void FixedUpdate(FInt deltaTime, IUnitAI* m_pUnitAI);
    // View: once per rendered frame.
    void Update(FInt deltaTime);
    void InputMove(Vector2d trans, bool input);
    // View: the local hero's predicted move.
    void Move_Show(Vector2d trans);
    void AStarPathMove() { MoveEvent.Raise(); }
    void Move(Vector2d trans, bool input);
    // The AI's direct move: 0.5 world units per second whatever speed says, stopped by a wall within 0.3.
    void Move2(Vector2d trans, FInt speed);
    // orient is a body angle; Orientation keeps its own, counter-clockwise convention.
    void SetOrientation(FInt orient);
    void SetOrientation(Vector2d dir);
    void SetOrientation_Show(FInt orient);
    // View.
    void SetOrientation_Show(Vector2d dir);
    void EnterBattleState();
    void OutBattleState();
    void ProcessFloat(FInt deltaTime);
    FInt GetUnitRadiu() const;
    // A hit given or taken: Battle, peace time 0.
    void SetBattleState();

    // ---- [Events] (UnitEvents.cpp)
    // The unit dealt damage (the attacker's check record).
    void OnHit(const BuffCheckInfo* hitInfo);
    // The unit takes damage (the victim's check record): hurt, or death with its payouts.
    void OnHurt(BuffCheckInfo* hitInfo);
    // 0: dead already (or no attributes), 1: hurt and alive, 2: health at zero or below.
    int32_t ProcessHurt(BuffCheckInfo& hitInfo);
    // Raised by the damage application: the hit event, and the hurt event when health was taken.
    void ProcessHurtEvent(bool hurt);
    // The physical reaction to a hit record: heading, hit action, hit stop, knock-back, knock-up.
    void ProcessHurt(const HitData& hitData);
    // The unit dies; also called by a regeneration that takes health to zero (no killer).
    void OnDead();
    void PlayDeadAnim();
    // The death show ended (OnDead event, type 50): the unit is no longer ticked.
    void OnDeadShowEnd();
    void Revive();
    void UpLevel(int32_t newLevel);
    void OnSkillRelease(const BuffCheckInfo& inputInfo);
    void OnControl(const BuffCheckInfo& info);
    void OnOtherDead(const BuffCheckInfo& inputInfo);
    // Whether the sea man's gold buff accepts the death record (camp and type conditions).
    bool SeaManCheckBuffInfo(const BuffCheckInfo& info) const;
    void BanSkillState();
    void SendRoleInitSingle();
    // The battle serial (0 for a unit that never got its table row); see UnitHandle.
    uint32_t Serial() const { return serial_; }

    // ---- [Hooks] (UnitActionHooks.cpp)
    void PlayAction(std::string_view action);
    void PlayAction(std::string_view action, const InputData* inputData);
    void PlaySkill(SkillItem* item, std::string_view skillAction, const InputData* inputData);
    void ProcessSkill(int32_t skillId, int32_t stage);
    void ToPlayAnim(const TAction::Action* action, float speed);
    void OnEnterPoseTime();
    void BeginStaight();
    void EndStraight() {}
    void ShowStraight(FInt) {}
    void ClearFlags() { hitTarget = nullptr; }
    void EnableCollision(bool) {}
    void OnHitTarget(Unit* target) { hitTarget = target; }
    std::vector<Unit*> GetFireTargetList() const;
    // The same into `out` (cleared first), keeping its storage from frame to frame.
    void GetFireTargetList(std::vector<Unit*>& out) const;
    bool IsTargetInMaxAttackRange(const Unit* target) const;
    // View.
    void PlayAnimation(const TAction::Action* action, float speed);
    IAnimationState* FetchAnimation(const TAction::Action* action, float speed, int32_t index);

    // ---- [Mechanics] (UnitMechanics.cpp)
    // The focus group around center (enemy and neutral heroes, soldiers and wild units within
    // FocusFireRadius), kept in nowTargets.
    const std::vector<Unit*>& GetTarget(Unit* center);
    // Starts a push along rotation towards endPos (the jostle buff's effect): id is the buff's id,
    // skillId the skill that caused it; data must be given.
    void SetJostle(Vector2d rotation, Vector2d endPos, int32_t id, int32_t skillId,
                   const TAction::BuffJostle* data);
    // The push's step with the map walls: finalPos becomes the farthest free point of this step's
    // travel, in hundredths of it (the start when the first hundredth is blocked).
    void CheckObstaclePos(Vector2d& finalPos) const;
    // Where a target lies from the body: along the push and across it.
    void CheckTarget(Vector2d targetPos, FInt& along, FInt& across) const;
    void SetDevourGhostData(const TAction::BuffDevourGhost* data);
    // View: the model's ghost and invincible looks.
    void GhostState(bool on);
    void InvincibleState(bool on);
    // The fountain's own trigger (a Fountain unit); the handlers take the entering body's object.
    void AddFountainTrigger();
    void FountainTriggerBodyEnter(GameObject* body);
    void FountainTriggerBodyLeave(GameObject* body);
    void AddDuel(Unit* target);
    // Ends this unit's side of its duel: its duel skill, that skill's buffs and effects.
    void DuelEnd();
    // Ends the duel for this unit and every unit it duels.
    void EndDuel();
    // A tower or port turns its turret to target and fires (view and action).
    void ArchitectureTurn(Unit* target);

    // The parsed push record.
    struct JostleInfo {
        int32_t Speed = 0;
        RangeModeInfo RangeData;
        RangeModeInfo AtkRangeData;
        TargetInfo TargetData;
        std::vector<int32_t> SelfBuff;
        std::vector<int32_t> HitBuff;
    };
    // The parsed devour record.
    struct DevourGhostInfo {
        int32_t SkillID = 0;
        int32_t DevourInterval = 0;
        std::vector<int32_t> SelfBuff;
        std::vector<int32_t> TargetBuff;
        std::string GhostEff;
    };
    const DevourGhostInfo* DevourGhostData() const { return _devourGhost.get(); }

    // Simulation state only, in a fixed order.
    void Hash(StateHasher& h) const;

    // ---- Fields
    // What Hash reads comes first, packed into a few cache lines: a hash that finds the unit out
    // of the caches loads those lines and the kept copy after them, not the whole unit. First
    // what moves every frame and the parts it goes on to (other units' hashes read the role).
    IUnitRole* m_pWarRole = nullptr;
    std::unique_ptr<ActionStatus> m_ActionStatus;
    BodyBehaviour* Bounding = nullptr;
    Vector2d Position;
    // Degrees counter-clockwise from +x. Hit volumes, searches and boxes are turned by the
    // heading instead: the body angle, degrees from +z towards +x (Heading()).
    FInt Orientation = FInt::Zero;
    FInt Heading() const { return FInt(90) - Orientation; }
    FInt peaceTime = FInt::Zero;

  private:
    // The steady run's hash (HashSteady), added from here with the other first lines.
    SteadyRunHash<Unit> steadyRun_;
    // The terms of the walk's last six values (peace time and the five lists' sizes) for a unit at
    // peace with empty lists, as nearly every unit is from hash to hash.
    KeptZeros<6> restZeros_;
    // For a body at rest at peace with empty lists, as about half the units are: the terms of its
    // pose (seven values) and of the eight zeros after it.
    statemix::KeptTerms<7, 8> stillTerms_;

  public:
    std::vector<int32_t> NoBanSkills;
    UnitTargetList<struct UnitFireTargets> FireTargetList;  // storage kept from unit to unit
    std::vector<Unit*> ForceTargetList;
    std::vector<Unit*> nowTargets;
    std::vector<Unit*> _dueList;
    std::unique_ptr<BuffModule> Buff;
    KeptModule<GrassModule> Grass;
    KeptModule<InvisibleModule> Invisible;
    std::unique_ptr<AdsorbModule> Adsorb;
    // Then what a frame seldom changes: one run of members (from SkillPos to serial_) under one
    // kept hash (HashSteady), widest first so that nothing pads.
    Steady<Vector2d> SkillPos;
    Steady<Vector2d> InterF;
    Steady<Vector2d> NoInterF;
    Steady<Vector2d> jostleRota;
    Steady<FInt> curFloatV{FInt::Zero};
    Steady<FInt> floatTime{FInt::Zero};
    Steady<FInt> HitRange{FInt::Zero};
    Steady<FInt> SkillOrientation{FInt::Zero};
    Steady<FInt> FocusFireRadius{FInt::Zero};
    Steady<FInt> jostleSpeed{FInt::One};

  private:
    // Behind a pointer, so that the run holds whether there is one in eight bytes. Written only
    // by SetDevourGhostData, which moves the steady count (the hash reads whether there is one).
    std::unique_ptr<DevourGhostInfo> _devourGhost;

  public:
    // Held by handle: a focused soldier may leave the battle.
    Steady<UnitHandle> curFocusTarget;
    Steady<int32_t> unitID{0};
    Steady<UnitMainType> mainType{UnitMainType::None};
    Steady<UnitSubType> subType{UnitSubType::None};
    Steady<UnitState> state{UnitState::Normal};
    Steady<int32_t> level{0};
    Steady<int32_t> m_pUnitAIIndex{0};
    // Combat ms.
    Steady<int32_t> jostleTime{0};
    Steady<int32_t> jostleMoveTime{0};
    Steady<int32_t> jostlePosBuffId{0};
    Steady<int32_t> jostlePosSkillId{0};
    Steady<int32_t> _stopJostTime{0};
    Steady<int32_t> _ghostStartTime{0};
    Steady<int32_t> _ghostEndTime{0};
    Steady<int32_t> _devourTime{0};
    Steady<int32_t> DuelSkillId{0};
    Steady<bool> dead{false};
    Steady<bool> onDead{false};
    Steady<bool> onGround{false};
    Steady<bool> onTouchWall{false};
    Steady<bool> onHighest{false};
    Steady<bool> WeaponStopOnBuff{false};
    Steady<bool> WeaponStopOnSkill{false};
    Steady<bool> WeaponStopOnGrass{false};
    Steady<bool> WeaponOpenOnWild{false};
    Steady<bool> immuneHurt{false};
    Steady<bool> immuneControl{false};
    Steady<bool> immuneWeapon{false};
    Steady<bool> immuneSkill{false};
    Steady<bool> ReleaseSkill{false};
    Steady<bool> CannotDead{false};
    Steady<bool> Invincible{false};
    Steady<bool> Dizzy{false};
    Steady<bool> CanMove{true};
    Steady<bool> joyCanMove{true};
    Steady<bool> BanSkill{false};
    Steady<bool> ChainShot{false};
    Steady<bool> FocusFire{false};
    Steady<bool> Ghost{false};
    Steady<bool> DevourGhost{false};
    Steady<bool> DevourGhosted{false};
    Steady<bool> OnDuel{false};
    Steady<bool> jostle{false};
    Steady<bool> onFloat{false};
    Steady<bool> _jostleEnd{false};
    Steady<bool> _toStopJost{false};
    Steady<bool> _onGhost{false};

  private:
    Steady<uint32_t> serial_{0u};
    // The run's kept hash, right after it.
    BytesKeptHash<224> keptRuns_;

  public:
    // The rest: records, handlers, view state and what Hash does not read.
    UnitCamp camp = UnitCamp::None;
    int32_t quality = 0;
    const UnitBase* UnitBaseData = nullptr;
    Unit* Owner = nullptr;
    int32_t actionGroup = 0;
    std::vector<IAnimationPlayer*> cachedAnimation;   // view
    float animSpeed = 1.0f;                           // view
    IAnimationState* cachedAnimationState = nullptr;  // view
    Vector2d startPos;
    Vector2d prePosition;  // view
    Vector2d lastOffset;   // view
    CallbackList<> DeadDelegate;
    CallbackList<> UnitLevelUp;
    CallbackList<> BuffChange;
    CallbackList<> EnterBattle;
    CallbackList<> OutBattle;
    CallbackList<> ChangeShipEvent;
    CallbackList<> MoveEvent;
    CallbackList<int32_t, int32_t> ProcessSkillEvent;
    CallbackList<> BeHitEvent;
    CallbackList<> BeHurtEvent;
    FInt SeaManSkillRange = FInt::Zero;
    int32_t SeaManSkillGoldNum = 0;
    std::unique_ptr<IEquipUnitNTarget> Ntarget;
    CallbackList<const BuffCheckInfo*> ChangeAdsorbValue;
    std::unique_ptr<ContronlInfo> Controller;
    std::unique_ptr<ContronlInfo> Controlled;
    std::function<void(const BuffCheckInfo*)> OnHurtFunc;
    // Insertion-ordered (never ordered by address).
    std::vector<Unit*> TowerTargetSet;
    Unit* LastFireTarget = nullptr;
    int32_t LastFiredTime = 0;
    IUnitRole* Killrole = nullptr;
    std::vector<CampRenderSet*> NPCCamp;  // view
    int32_t UniqueID = 0;
    Unit* hitTarget = nullptr;
    Vector2d deadPos;
    const TAction::Action* currentAction = nullptr;  // view
    float currentAnimSpeed = 1.0f;                   // view
    bool toPlayAnim = false;                         // view
    Vector2d InterF_Show;                            // view
    Vector2d NoInterF_Show;                          // view
    BodyBehaviour* fountainTriggerBody = nullptr;
    FInt checkRange_Fountain = FInt::Zero;
    // The push's target-search self record.
    SelfInfo selfData;
    JostleInfo JostleData;
    GhostView* _ghostView = nullptr;  // view
    // Damage output by combat time (ms), summed by the damage-share buffs.
    std::map<int32_t, FInt> WeaponDamageData;
    std::map<int32_t, FInt> SkillDamageData;

  private:
    // [Step] parts
    void BodyFindPathMove();
    void UpdateForceTargetList();
    void UpdateState(FInt dt);
    void FixedUpdateModules();
    bool MoveBlocked() const;
    // [Mechanics] called in their places by the step.
    void FountainUpdate();
    void ProcessFocusFire();
    void ProcessJostle();
    void ProcessGhost();
    void ProcessDevourGhost();
    void WaitStopJostBuff();
    Vector2d JostleNextPos();
    void JostleMove(Vector2d p);
    void JostleEnd();
    // Search scratch of the mechanics, kept so that a steady step allocates nothing.
    std::vector<Unit*> mechanicsTargets_;
    void ShowDieEff();
    bool LogSwitch() const;

    // View: the animation slot pick; never the battle random.
    std::minstd_rand viewRandom_;

    // The fields Hash folds by value (the run before keptRuns_).
    void HashSteady(StateHasher& h) const;
};

}  // namespace naval
