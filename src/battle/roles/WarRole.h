#pragma once

// One participant of a battle: a hero ship, a lane soldier, a tower, port or
// base, a wild monster or a capture-point role. A component on a scene object
// of its own; it owns its unit and the unit's attribute and skill modules.
//
// Index
//   [Creation]   Init (the fixed order of creation steps), SimpleInit, InitModel
//   [Step]       Logic (the role's fixed order), UpLevelTimeLogic
//   [Input]      ExecuteMove / SetVelocity (the queue of input directions)
//   [Commands]   AddMoveCmd, AddStopCmd, AddRecoveryCmd, AddBackOffCmd, BackBase,
//                lane state, forced targets, fountain and capture-point status
//   [Ship]       NoteChangeShip, ChangeShip, Revive
//   [View]       RefreshVisual and the show operations (through IRoleView)
//   [Teardown]   Release, OnDestroy
//   [Parts]      RoleParts: the slots where the AI agent, path following, bag,
//                purse and experience systems plug in (empty until installed)
//
// A role is looked up through the role registry by its index each time it is
// needed; it is never kept across frames by pointer.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/UnitEnums.h"
#include "battle/attributes/AttribType.h"
#include "battle/common/StateHasher.h"
#include "battle/common/SteadyField.h"
#include "battle/roles/FountainState.h"
#include "battle/space/CallbackList.h"
#include "battle/space/GridType.h"
#include "battle/space/IMarchRole.h"
#include "battle/space/RoleMarchPathCheck.h"
#include "battle/space/TRoleMirror.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeModule;
class ItemManagerForWarRole;
class IUnitAI;
class MyCurrencyClass;
class MyExpClass;
class RecommendLogic;
class PlayerControl;
class SightDetection;
class Transform;
class SkillModule;
class StateHasher;
class Unit;
class WarRole;

// Attach points of effects on a role.
enum class ObjTiePoint : int32_t {
    TiePoint_Self = 0,
    TiePoint_foot = 1,
    TiePoint_head = 2,
    TiePoint_Max = 3
};

// The parts of a role that other systems build. The battle installs them at its
// start; an empty slot is skipped, so wiring one is one assignment.
struct RoleParts {
    // The AI agent in the form of the unit's main type; none without one.
    std::function<std::unique_ptr<IUnitAI>(WarRole&)> MakeAI;
    // The agent's range alert, on sight steps.
    std::function<void(WarRole&)> RangeAlert;
};

class WarRole final : public Component, public IUnitRole, public IMarchRole, public RecycledStorage<WarRole> {
  public:
    // A field of the steady run, its changes logged with those of the other roles.
    template <class T>
    using Steady = SteadyField<T, WarRole>;

    // Joystick directions: one direction code per 360 / 16 degrees, in whole degrees.
    static constexpr int32_t kDirCount = 16;

    WarRole();
    ~WarRole() override;

    static RoleParts& Parts();
    // Puts the storage of `roles` roles' parts (and a few skills and attribute sets each) on the
    // thread's shelves, so that a battle's first spawns take none of it from the heap.
    static void StockParts(std::size_t roles);
    // The analytics of a return to base, for the local player's own role (set by the client).
    static std::function<void()>& AnalyticsBackHome();

    // ---- [Creation]
    // Full creation. False leaves a role that the caller destroys; what Init registered
    // elsewhere before the failure is undone first, so nothing refers to the role any more.
    bool Init(int32_t roleId, int32_t teamIndex, WarRoleOwn own, WarRoleType type, std::string nickName,
              Vector2d startPos, bool protagonist, WarRoleOtherType otherType);
    // Pre-creation: only the unit data check and the model.
    bool SimpleInit(int32_t roleId);
    bool InitModel(int32_t modelId);
    // A prepared object's model (the pre-creation pool hands the role out with it).
    void AdoptModel(int32_t roleId, GameObject* model, Vector3 scale);

    // ---- [Step]
    void Logic(bool sightStep);
    void UpLevelTimeLogic();

    // ---- [Input]
    // Queues the direction of code dir (0: none).
    void ExecuteMove(uint16_t dir);
    // Hands the next queued direction to the unit; nothing when none is queued.
    void SetVelocity();
    // The direction of code dir: 22 x (dir - 1) whole degrees, length Speed; zero for 0.
    Vector2d DirectionOf(uint16_t dir) const;
    size_t QueuedDirections() const { return ForceList.size() - static_cast<size_t>(ForceListIndex); }
    // The local preview of code dir (view only: neither the queue nor the body).
    void SetVelocity_Show(uint16_t dir);

    // ---- [Commands]
    void SetOrientation(FInt degrees);
    // The shown orientation; a negative angle changes nothing.
    void SetOrientation_Trans(FInt degrees);
    // View: the engine position of the role's object.
    Vector3 GetRolePos() const;
    // A path order; ignored on the body's own tile and when it repeats the last order within 1000 ms.
    void AddMoveCmd(Vector2d target, bool bStopMarch);
    void AddStopCmd();
    void AddRecoveryCmd(int32_t lineId);
    // Back off by a table distance: along x when back, else away from the lane's next point.
    void AddBackOffCmd(FInt distance, bool back);
    void BackBase() override;
    void BackBaseInterrupt() override;
    // The cell watcher's obstacle callback: the body goes back to the old position.
    void NotWalkFunc(Vector2d oldPos);
    const std::string& GetMarthNowID() const { return strMarchNowID; }
    void SetetMarchLineId(int32_t id) { marchLineId = id; }
    void SetMarthNextPos(Vector2d v) { m_nNexePos = v; }
    Vector2d GetMarthNextPos(int32_t lineId);
    // A taunt's target; a focus fire's targets (an empty list clears a hero's list).
    void SetForceTarget(Unit* target) override;
    void SetForceTarget(const std::vector<Unit*>& targets) override;
    void SetAIForceTarget(Unit* target) override;
    void ResetForceTarget() override {}
    void EnterFountain();
    void SetFountainStatus(bool in) { bInFountain = in; }
    // Entering or leaving a capture point with those function types (104 offers a ship change).
    void SetOccupyPointStatus(const std::vector<int32_t>& functionTypes, bool entered);
    // A robot hero's shopping, out of battle only.
    void TryBuyEquipment();
    PlayerControl* GetPlayerControlObj() const { return m_pPlayerControl.get(); }
    SightDetection* GetSightDetection() const { return m_pSightDetection.get(); }

    // ---- [Ship]
    // A ship bought in the store: changed at once when immediately, else at the revive.
    void NoteChangeShip(const std::string& modelId, int32_t shipId, int32_t roleId, bool immediately);
    void ChangeShip(bool revive);
    void Revive();

    // ---- [View]
    void RefreshVisual();
    void TopUIView(bool show);
    void ModelView(bool show);
    void EffectView(bool show);
    void TopUIPos();
    void EffectRefresh();
    bool HasTopUI();
    void SetTopUI();
    void ReleseTopUI();
    // Whether the role holds an overhead bar of its unit's kind (never makes one).
    bool HoldsTopUI() const;
    void ShowState(std::string_view name, int32_t durationMs) override;

    // ---- [Script commands] (by name from action and buff records, WarRoleScript.cpp)
    // The sound row of a cheer.
    static constexpr int32_t kCheerSound = 21;
    // Casts the n-th item skill (from 1), as a buff's cast does.
    void OnExternalSkill(int32_t n);
    // View: the aim tip of that skill.
    void ShowSkillTip(int32_t skillId);
    // View: that buff's description as a floating message on this role's player's device.
    void ShowTip(int32_t buffId);
    // View: the cheer, heard by every player or by this role's player alone.
    void PlayCheer(bool everyone);
    void SetMiniChangeSight(bool see);
    Vector3 MCamScrPos() const;
    Vector3 UICamWorPos() const;
    Transform* GetGuaDian(ObjTiePoint point) const;
    Vector3 GetObjScale() const { return m_CurrModleScaleAttribute; }
    void SetObjScale(Vector3 factor);

    // ---- [Teardown]
    // With direct false the pre-creation pool may park the role; otherwise its object is destroyed.
    void Release(bool direct);

    void RefreshAttrib(AttribRefreshType type) override;
    void ResetAttrib();
    void SetPoint2d(Vector2d pos);
    bool SameOwn(WarRoleOwn own) const { return own == m_Own; }
    void SetRoleIndex(int32_t index) { m_nRoleIndex = index; }
    const std::string& GetNickName() const { return m_nRoleName; }
    IUnitAI* GetUnitAI() const { return m_pUnitAI.get(); }
    Vector2d DefaultTargetPos() const { return _DefaultTargetPos; }
    void SetDefaultTargetPos(Vector2d v) {
        _DefaultTargetPos = v;
        bChangeDefaultTargetPos = true;
    }
    void SetMarthNowID(const std::string& id);
    void ResetSkill();
    void RefreshSkill() override;

    // Simulation state: its own fields, its unit, its attribute module (not the view state
    // and not whether it is the local player's).
    void Hash(StateHasher& h) const;
    // Asks for the lines the next roles' hashes read, a stage a role, each stage reading only
    // pointers the one before asked for: the unit's parts of `next`, the parts of `second`, the
    // own lines of `third` (any may be none). A walk over roles calls it before each role. (The
    // bag's items, asked for as their role's hash began, came no sooner: measured, they cost
    // more instructions than the misses they saved.)
    static void PrefetchForHash(const WarRole* next, const WarRole* second, const WarRole* third);

    // ---- IUnitRole
    Unit* GetUnit() const override { return m_pUnit.get(); }
    WarRoleOwn Own() const override { return m_Own; }
    WarRoleType RoleType() const override { return m_type; }
    WarRoleOtherType OtherType() const override { return m_otherType; }
    bool IsProtagonist() const override { return isProtagonist_; }
    void SetProtagonist(bool v) { isProtagonist_ = v; }
    bool ShowLog() const override { return showLog; }
    bool Drawn() const override;
    int32_t GetRoleIndex() const override { return m_nRoleIndex; }
    int32_t GetRoleId() const override { return m_nRoleId; }
    int32_t PlayerID() const override { return playerId_; }
    void SetPlayerID(int32_t id) { playerId_ = id; }
    std::string Name() const override;
    AttributeModule* Attrib() const override { return attrib_.get(); }
    SkillModule* Skill() const override { return skill_.get(); }
    Vector2d GetPoint2d() const override;
    TRoleMirror* RoleMirror() const override { return m_pRoleMirror.get(); }
    GameObject* RoleObject() const override { return gameObject(); }
    float OffsetY() const override { return offsetY; }
    void AddDeadNumber() override { ++DeadNumber; }
    IPlayerControl* GetPlayerControl() const override;
    void SetPlayerControlSpeed(FInt speed) override;
    void InvisibleState(bool on) override;
    std::vector<IAnimationPlayer*> GetAnimation() const override;
    void ShowHpNum(float value, bool crit, bool tip) override;
    void RefreshHp(float max, float current) override;
    void ShowGoldNum(int32_t value) override;
    void ShowEff(std::string_view name, bool noParent) override;
    void StopEff(int32_t skillId) override;
    bool OnCamera() const override;
    void HideSkillTip() override;
    void HideRangeTips() override;
    void ShowWeaponTip() override;
    void SetFocusTip(Unit* target, float radius) override;
    void HideFocusTip() override;
    void ClearFogRevealer() override;
    bool FountainStateOn() const override { return FountainState_->On(); }
    void SetFountainState(bool on) override {
        FountainState state = FountainState_;
        on ? state.Enter() : state.Exit();
        FountainState_ = state;
    }
    void ResetEquip() override;
    void AddCoin(int32_t value) override;
    // The bag's bullet and hit models while a chain shot lasts, and back.
    void ChangeModleID(std::string_view bullet, std::string_view hit) override;
    void ResetModleID() override;
    bool HasExp() const override { return MyExp != nullptr; }
    int32_t Level() const override;
    bool IndexOrLevelDiffers(int32_t index, bool hasExp, int32_t level) const override;
    FInt MaxAttackRange() const override;
    void VisitItemUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const override;
    const std::vector<int32_t>* ItemIds() const override;

    // ---- IMarchRole
    WarRoleOwn GetOwn() const override { return m_Own; }
    int GetMarchLineId() const override { return marchLineId; }
    RoleMarchPathCheck* GetMarchPathCheck() override { return m_RoleMarchPathCheck.get(); }

    // ---- Fields (simulation unless marked view)
    // What Hash reads comes first, packed into a few cache lines: a hash that finds the role out
    // of the caches loads those lines and the kept copy after them, not the whole role. First
    // the parts it goes on to, then the texts and the input queue it walks.
    // Economy: bag, gold (heroes only), level and experience, purchase advice (heroes).
    std::unique_ptr<ItemManagerForWarRole> ItemManager;
    std::unique_ptr<MyCurrencyClass> MyCurrency;
    std::unique_ptr<MyExpClass> MyExp;
    std::unique_ptr<RecommendLogic> recommendLogic;

  private:
    std::unique_ptr<Unit> m_pUnit;
    std::unique_ptr<AttributeModule> attrib_;
    std::unique_ptr<SkillModule> skill_;
    std::unique_ptr<IUnitAI> m_pUnitAI;
    std::unique_ptr<TRoleMirror> m_pRoleMirror;
    std::unique_ptr<PlayerControl> m_pPlayerControl;
    // The steady run's hash.
    SteadyRunHash<WarRole> steadyRun_;

  public:
    std::string strMarchNowID;
    std::string NotemodelId;
    // The input queue: directions from ExecuteMove, read by SetVelocity.
    std::vector<Vector2d> ForceList;
    int32_t ForceListIndex = 0;
    // Then what a frame seldom changes: one run of steady members (from m_nNexePos to
    // playerId_) under one kept hash, widest first so that nothing pads.
    Steady<Vector2d> m_nNexePos;
    Steady<Vector2d> _DefaultTargetPos;
    Steady<Vector2d> BasePos;
    Steady<Vector2d> Force;
    Steady<Vector2d> force;
    // A ship change noted while dead waits for the revive.
    Steady<Vector2d> NoteChangeShipPos;
    Steady<FInt> BaseRot{FInt::Zero};
    // The tiles and combat time of the last path order.
    Steady<Point> lastMoveStartPoint;
    Steady<Point> lastMoveEndPoint;
    Steady<int32_t> lastMoveTime{0};
    Steady<WarRoleOwn> m_Own{WarRoleOwn::RedTeam};
    Steady<WarRoleType> m_type{WarRoleType::Hero};
    Steady<WarRoleOtherType> m_otherType{WarRoleOtherType::OtherType_Ordinary};
    Steady<int32_t> m_nRoleIndex{0};
    Steady<int32_t> m_nRoleId{-1};
    Steady<int32_t> m_nTeamIndex{-1};
    Steady<int32_t> CurrentShipID{0};
    Steady<int32_t> KillPlayerNumber{0};
    Steady<int32_t> DeadNumber{0};
    Steady<int32_t> AssistNumber{0};
    Steady<int32_t> marchLineId{0};
    Steady<int32_t> UpLevelTime{0};
    Steady<int32_t> UpLevelTimeMax{0};
    Steady<int32_t> NoteshipId{0};
    Steady<int32_t> NoteroleId{0};
    Steady<bool> bMarchPath{false};
    Steady<bool> IsAI{false};
    Steady<bool> bInOccupyPoint{false};
    Steady<bool> bInFountain{false};
    Steady<FountainState> FountainState_;
    Steady<bool> AutoUpLevel{false};
    Steady<bool> bChangeDefaultTargetPos{false};
    Steady<bool> NoteChangeShipHandle{false};

  private:
    Steady<int32_t> playerId_{-1};
    // The run's kept hash, right after it.
    BytesKeptHash<196> keptRuns_;

  public:
    // The rest: what Hash does not read.
    bool isSame = true;  // view: the camp equals the local player's
    std::string m_nRoleName;
    int32_t unitId = -1;
    GameObject* m_RoleObj = nullptr;  // view: the instantiated model
    float offsetY = 0.0f;             // view
    bool bHModle = false;
    bool bShowSkill = true;
    bool bCarrySkill = true;
    // view: the tutorial's bans of the HUD's skill buttons (one per ship-skill slot; innate and item)
    std::array<bool, 3> bCarrySkillBanUse{};
    bool bExSkillBanUse = false;
    Vector3 m_ModleScaleAttribute{1.0f, 1.0f, 1.0f};      // view
    Vector3 m_CurrModleScaleAttribute{1.0f, 1.0f, 1.0f};  // view
    bool showLog = false;
    FInt Speed = FInt::One;
    Vector2d ForceShow;  // view: the local preview's direction
    CallbackList<> ChangeShipEvent;
    bool _lastVisualState = true;   // view
    bool _notevisualState = false;  // view

  protected:
    void OnDestroy() override;

  private:
    void InstallScriptCommands();
    bool CheckComponent();
    bool InitPlayerControl();
    // The agent's tree by the unit's main type; a hero's thinks only on a robot seat.
    void StartAI();
    // Binds the new unit after creation or a ship change.
    void BindUnitEvents();
    // Undoes what a failed Init registered outside the role.
    void UndoInit();
    void DropUnit();
    // The purse with its start gold, the experience record and their handlers.
    void InitEconomy();
    // The bag, its handlers and the start items; the advice of a hero.
    void InitItemManager();
    void ChangeItemDelegate();
    void UpLevelDelegate();
    void ReleaseEconomy();

    std::unique_ptr<RoleMarchPathCheck> m_RoleMarchPathCheck;
    std::unique_ptr<SightDetection> m_pSightDetection;
    bool isProtagonist_ = false;
    bool released_ = false;
};

}  // namespace naval
