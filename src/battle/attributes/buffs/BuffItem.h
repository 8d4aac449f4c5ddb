#pragma once

// One live buff on one unit: its arming against the definition's triggers, its
// timers on the combat clock, its stack count, the attribute set it adds to its
// unit and its own unit-state flags. While triggered it applies the
// definition's effect entries in list order, up to ProcessNum times, and ends
// at Duration; the end re-arms it (Result 1) or destroys it (Result 0).
//
// Index
//   BuffItem.cpp         creation, arming, timers, the per-step rule, the end,
//                        stacking hooks, the entry dispatch, Hash
//   BuffItemEffects.cpp  the effect handlers: state flags, attributes and
//                        shields, buff/skill/script control, attacks and taunts,
//                        movement, duels and skill objects
//
// The definition is the buff table's shared, read-only record; the two numbers
// effects may change (Duration, DelayTime) live in the battle's own timing
// record of that id (BuffManager::Timing), never in the table.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"
#include "battle/actions/units/UnitHandle.h"
#include "battle/attributes/AdsorbModule.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/StateHasher.h"
#include "battle/space/CallbackList.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class HitDefinition;
class SkillItem;
class StateHasher;
class Unit;
struct BuffTiming;
namespace TAction {
struct Buff;
struct BuffData;
struct BuffDetailData;
struct BuffJostle;
struct BuffPlayEffect;
enum class BuffTriggerMainCondition : int32_t;
}  // namespace TAction

// The unit-state flags of one item; the unit's buff module folds the sets of all triggered items.
struct Buff2UnitState {
    int32_t Dizzy = 0;
    int32_t CanMove = 1;
    int32_t WeaponAtk = 0;
    int32_t BanSkill = 0;
    int32_t ImmuneHurt = 0;
    int32_t ImmuneControl = 0;
    int32_t ImmuneWeapon = 0;
    int32_t ImmuneSkill = 0;
    int32_t Invincible = 0;
    int32_t ChainShot = 0;
    int32_t FocusFire = 0;
    int32_t DevourGhost = 0;
    int32_t DevourGhosted = 0;
    // After the flags, which the kept hash compares as one run.
    std::vector<int32_t> NoBanSkills;

    // The flags by value (under their owner's kept hash), then the list.
    void HashFlags(StateHasher& h) const;
    void HashLists(StateHasher& h) const;
};

// Buffs are added many times a second: their storage is recycled.
class BuffItem final : public IAdsorbShield, public RecycledStorage<BuffItem> {
  public:
    // An item for owner, armed at once. Without a definition for the id the item logs its error
    // and stays inert (the module drops it).
    BuffItem(int32_t buffId, Unit* owner);
    // An item without owner, not armed; the receiving buff module sets the owner and arms it.
    explicit BuffItem(int32_t buffId);
    ~BuffItem() override;
    BuffItem(const BuffItem&) = delete;
    BuffItem& operator=(const BuffItem&) = delete;

    bool HasRecord() const { return BuffBase != nullptr; }
    void Init();
    void InitTimeData();
    // The timed work of a triggered item.
    void ProcessBuff_New();
    void ProcessBuff(const TAction::BuffDetailData& buffData);
    void ResetSubConditionStatus(int32_t mainType);
    bool CanReSet();
    void ReSet(bool superposition);
    void ToStopBuff(bool noDestroy) override;
    void DestroyBuff(bool noDestroy);
    void ResetBuff();
    // Gives the attribute set back to the pool and clears the flags (the manager drops the item).
    void ClearAttrib();

    // The definition's timing as this battle sees it.
    int32_t Duration() const;
    int32_t DelayTime() const;

    // Buff bar (view).
    bool Show() const;
    std::string_view Icon() const;
    int32_t Type() const;
    float CurTime() const;
    float MaxTime() const;

    // IAdsorbShield
    FInt AdsorbAllValue() const override { return adsorbAllValue_; }
    void SetAdsorbAllValue(FInt value) override { adsorbAllValue_ = value; }
    bool IsTrigger() const override { return isTrigger; }

    // The shield hit callback: a qualifying hit adds to the shield.
    void AddAdsorbAllValue(const BuffCheckInfo* hitInfo);

    // The trigger event that completed the triggers; the parties resolve to null once gone.
    void SetCheckInfo(const BuffCheckInfo* info);
    bool HasCheckInfo() const { return checkInfo_.has_value(); }
    const BuffCheckInfo* CheckInfo() const { return checkInfo_ ? &*checkInfo_ : nullptr; }
    Unit* CheckSelf() const;
    Unit* CheckAttackee() const;
    Unit* CheckAttacker() const;

    // Movement and duels.
    void SetJostleEndPos(const TAction::BuffJostle& data);
    void EndDuel();

    void Hash(StateHasher& h) const;

    // ---- Fields
    // What the hash reads comes first and together (the check record's flag, which ends the
    // record, the plain fields, the sizes of the lists, then the kept copy of the plain fields),
    // so that a buff no write reached costs a few lines.
  private:
    std::optional<BuffCheckInfo> checkInfo_;

  public:
    // The manager's hash reads it beside the id.
    Unit* Owner = nullptr;

  private:
    FInt adsorbAllValue_ = FInt::Zero;

  public:
    // The plain fields, widest first (no padding in the kept copy).
    FInt adsorbAllAddValue = FInt::Zero;
    int32_t ID = 0;
    int32_t mainConditionStatus = 0;
    int32_t CurMainConditionStatus = 0;
    int32_t durationTime = 0;
    int32_t intervalTime = 0;
    int32_t firstDelayTime = 0;
    int32_t processNum = 0;
    int32_t count = 1;
    int32_t SkillID = 0;
    int32_t SkillStage = 0;
    int32_t hurtHeroTime = 0;
    bool isTrigger = false;
    bool initAttackerData = false;
    bool realTime = false;
    bool _duel = false;
    Buff2UnitState State;
    AttributeInfo* Attrib = nullptr;
    std::map<int32_t, int32_t> CurSubConditionStatus;
    std::vector<int32_t> warRoleId;
    // Units given aura buffs by the last search, by handle (a unit may leave the battle).
    std::vector<UnitHandle> selfTargetList;
    std::vector<UnitHandle> enemyTargetList;
    SelfInfo selfData;

  private:
    // The shield callbacks registered with the owner's hits, oldest first.
    std::vector<CallbackList<const BuffCheckInfo*>::Id> shieldCallbacks_;
    // The terms of the hash's last six values while they are all zero.
    KeptZeros<6> restZeros_;
    // The kept hash of the plain fields Hash folds (after every member it covers).
    BytesKeptHash<256> keptRuns_;

  public:
    const TAction::Buff* BuffBase = nullptr;
    std::map<int32_t, int32_t> subConditionStatus;

  private:
    struct Party {
        Unit* unit = nullptr;
        UnitHandle handle;
    };
    Unit* Resolve(const Party& p) const;
    void Create(int32_t buffId);
    void RefreshOwner(bool attributes);
    void Dispatch(const TAction::BuffDetailData& entry);
    void UnregisterShieldCallbacks(bool all);

    // Handlers (BuffItemEffects.cpp), one per effect kind.
    void ProcessInvincible();
    void ProcessDizzy();
    void ProcessImmobilize();
    void ProcessInvisible(const TAction::BuffData& d);
    void ProcessStopWeaponAtk(const TAction::BuffData& d);
    void ProcessStopMove();
    void ProcessBanSkill(const TAction::BuffData& d);
    void ProcessImmune(const TAction::BuffData& d);
    void ProcessChainShot(const TAction::BuffData& d);
    void ProcessFocusFire(const TAction::BuffData& d);
    void ProcessDevourGhost(const TAction::BuffData& d);
    void ProcessDevourGhosted();
    void ProcessChangeAttrib(const TAction::BuffData& d);
    void ProcessCheckBuff(const TAction::BuffData& d);
    void ProcessSkillAttribBuff(const TAction::BuffData& d);
    void ProcessAdsorbDamage(const TAction::BuffData& d);
    void ProcessChainShotBuff(const TAction::BuffData& d);
    void ProcessSkill(const TAction::BuffData& d);
    void ProcessStopBuff(const TAction::BuffData& d);
    void ProcessAddBuff(const TAction::BuffData& d);
    void ProcessExeScript(const TAction::BuffData& d);
    void ProcessSingleAddBuff(const TAction::BuffData& d);
    void ProcessTurnAngle(const TAction::BuffData& d);
    void ProcessBackBase();
    void ProcessClearInvisible(const TAction::BuffData& d);
    void ProcessStopSkill(const TAction::BuffData& d);
    void ProcessTaunt(const TAction::BuffData& d);
    void ProcessTaunted();
    void ProcessAttackTarget(const TAction::BuffData& d);
    void ProcessMissile(const TAction::BuffData& d);
    void ProcessSearchTarget(const TAction::BuffData& d);
    void ProcessPlayEffect(const TAction::BuffPlayEffect& d, HitDefinition* hitDef);
    void ProcessRangeAttack(const TAction::BuffData& d);
    void ProcessAttackDef(const TAction::BuffData& d);
    void ProcessFlashMove(const TAction::BuffData& d);
    void ProcessJostle(const TAction::BuffData& d);
    void ProcessShipBoard(const TAction::BuffData& d);
    void ProcessCreatMine(const TAction::BuffData& d);
    void ProcessForstPath(const TAction::BuffData& d);
    void ProcessForstField(const TAction::BuffData& d);

    void ToTarget(Unit* target, SkillItem* skillitem, int32_t stage);
    void ToTaunt(Unit* target, int32_t buffId, FInt duration);
    FInt GetDamegeData(int32_t type, int32_t timeLength);
    // The searcher set-up of the search effects; false without a role.
    bool SetUpSearcher(const RangeModeInfo* range);

    BuffTiming* timing_ = nullptr;
    Party self_, attackee_, attacker_;
};

}  // namespace naval
