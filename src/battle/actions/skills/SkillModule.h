#pragma once

// Every skill of one battle role, and the only door through which the rest of
// the battle casts, stops, bans, levels and lists them. The module builds one
// SkillItem per skill from the tables (the ship's own skills, the innate back
// to base of heroes, the skills of the equipment), registers new items with
// SkillManager, gives the owner the buffs its stages name, turns a cast
// command and its aim into a press, and reports skill state through its
// display callbacks (the HUD of the local player's role and every role's
// overhead bar listen to them; nothing of the simulation does).
//
// Index
//   [Building]    Init, OnChange, SetUnitSkill, SetInnateSkill, SetItemSkill,
//                 AddSkill, ClearSkill, SetSkillBuff, SetUnitSkillData
//   [Casting]     ProcessSkill, AutoProcessSkill, StopSkill, BanSkill, ResetCD,
//                 LogicUpdate (the public cooldown), LearnSkill
//   [Queries]     GetSkillItem, SkillData, GetUnitSkill, GetReleaseInfo,
//                 SkillInExecution, USLevels, RefreshSkill
//   [Replacement] ReplaceSkill (the HUD's pick and the applied input 7)
//
// Orders: sources in the order they were first added, each source's skills in
// insertion order (a removed skill leaves its place; a new one goes last).
//
// Sound forms chosen where the plain rules would fail:
//   - A skill that leaves the tables for good (a removed passive, a given-up
//     slot skill, an item skill of equipment sold, a superseded offer) is
//     detached: it stops at once and no longer steps or gives buffs.
//   - The replacement pick queues its input only when both ids fit the input
//     record's 16 bits, and the applied input must name the offered skill.
//   - When the module goes (its role left the battle), every item it made is
//     orphaned: detached, and naming neither module nor role.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "battle/actions/skills/SkillEnums.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/common/StateHasher.h"
#include "battle/space/CallbackList.h"
#include "foundation/ShelvedList.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class Unit;
struct InputData;

// Skill id to item, in insertion order.
class SkillTable {
  public:
    using Entry = std::pair<int32_t, SkillItem*>;
    SkillItem* Find(int32_t id) const;
    bool Contains(int32_t id) const { return Find(id) != nullptr; }
    // Appends; an id already present keeps its place and takes the new item.
    void Set(int32_t id, SkillItem* item);
    // The removed item, or null.
    SkillItem* Erase(int32_t id);
    void Clear() { entries_.clear(); }
    void Reserve(size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    friend class SkillModule;
    // A role's few skills of a source; the storage passes on from the roles that went.
    ShelvedList<Entry, struct SkillTableLists, 4> entries_;
};

class SkillModule : public RecycledStorage<SkillModule> {
  public:
    // Tops up the shelves of the lists of `modules` modules (battle start).
    static void StockLists(std::size_t modules);
    // One line of the skill-level panel.
    struct SkillLevelInfo {
        int32_t Id = 0;
        int32_t Lv = 0;
        bool CanUp = false;
    };

    // The process-wide rule set.
    static inline SkillMode Mode = SkillMode::MixSkill;
    static constexpr int32_t kBackBaseSkill = 8000;

  private:
    // First, in one or two lines: all that the hash reads of the module itself while its tables
    // stand.
    IUnitRole* _role;
    int32_t _publicCd = 0;
    // Counts the writes to the tables, the slot id lists and the replacement offer: the hash of
    // those is kept under it. Each member that writes one of them moves it first.
    uint64_t writes_ = 0;
    MarkedHash<uint64_t> keptHash_;
    // What the role's index, the cooldown and the tables' hash add, with them and their place.
    statemix::KeptTerms<3> terms_;

  public:
    explicit SkillModule(IUnitRole* role);
    ~SkillModule();
    SkillModule(const SkillModule&) = delete;
    SkillModule& operator=(const SkillModule&) = delete;

    // ---- [Building]
    void Init(bool resetCd);
    // After a ship change: under MixSkill only the passive unit skills go (the active ones
    // keep their items and states), under Normal all unit skills; then Init.
    void OnChange(bool resetCd);
    void SetUnitSkill();
    void SetInnateSkill();
    // itemIds: the bag's item ids in slot order (0 for an empty place); null without a bag.
    void SetItemSkill(const std::vector<int32_t>* itemIds);
    void AddSkill(int32_t id, SkillSource source);
    void ClearSkill(SkillSource source, bool passive, bool active);
    void SetSkillBuff();

    // ---- [Casting]
    // The cast command; inputData may be null.
    void ProcessSkill(int32_t id, const InputData* inputData);
    void ProcessSkill(SkillItem* item, const InputData* inputData);
    void AutoProcessSkill(int32_t id);
    // 0 stops every skill.
    void StopSkill(int32_t id);
    void BanSkill();
    void ResetCD();
    void LogicUpdate();
    void LearnSkill(int32_t id);

    // ---- [Queries]
    // Inline: every unit asks every frame for skills it mostly does not have (the ghost skill).
    SkillItem* GetSkillItem(int32_t id) const {
        if ((idsSet_ & IdBit(id)) == 0) return nullptr;
        return FindSkillItem(id);
    }
    const SkillTable* SkillData(SkillSource source) const;
    std::vector<SkillItem*> GetUnitSkill() const;
    const std::vector<int32_t>& GetUnitSkillIds() const { return _unitSkillIds; }
    const std::vector<int32_t>& UnitSkillIds() const { return unitSkillIds; }
    SkillReleaseData* GetReleaseInfo(int32_t id, SkillSource source) const;
    bool SkillInExecution(int32_t id, int32_t stage, bool sameSkill) const;
    std::vector<SkillLevelInfo> USLevels() const;
    void RefreshSkill();
    void RefreshSkill(SkillSource source);

    // ---- [Replacement]
    // The HUD's pick of the slot skill to give up: queues special input 7 (id, offered id).
    // False, and nothing queued, without an offer or when an id does not fit 16 bits.
    bool ReplaceSkill(int32_t id, std::function<void()> dele);
    // Special input 7 as the logic frame applies it.
    void ReplaceSkill(int32_t oldId, int32_t newId);
    bool ShowReplace() const { return _showReplace; }
    int32_t ReplaceId() const { return _replaceId; }
    SkillItem* ReplaceItem() const { return _replaceItem; }

    // ---- The public cooldown: set by every stage start, cleared by LogicUpdate; the flag
    // is the unit's ReleaseSkill.
    bool ReleaseSkill() const;
    void SetReleaseSkill(bool on);
    int32_t PublicCd() const { return _publicCd; }
    void SetPublicCd(int32_t endTime) { _publicCd = endTime; }

    IUnitRole* Role() const { return _role; }
    Unit* GetUnit() const;

    // The module's own state (the items' state is SkillManager's). Inline for the role's walk:
    // untapped, its values join the role's in registers.
    [[gnu::always_inline]] void Hash(StateHasher& h) const { Hash(h, nullptr, 0); }
    // As Hash, for a role that knows its own index: its module adds it without the virtual call.
    [[gnu::always_inline]] void Hash(StateHasher& h, const IUnitRole* self, int32_t selfIndex) const {
        if (h.Tapped()) [[unlikely]] {
            HashTapped(h);
            return;
        }
        StateHasher::Run run(h);
        using B = StateHasher;
        const int32_t index = _role == self ? selfIndex : _role != nullptr ? _role->GetRoleIndex() : 0;
        const uint64_t tables = keptHash_.Current(writes_, [this](StateHasher& f) { HashTables(f); });
        run.AddTerms(terms_, {B::Bits(index), B::Bits(_publicCd), tables});
    }

    // ---- Display callbacks (skill id, current and total seconds; banned; can be pressed; the
    // replacement offer's state and the offered id).
    CallbackList<int32_t, float, float> RefreshCd;
    CallbackList<int32_t, float, float> RefreshDuration;
    CallbackList<int32_t, float, float> RefreshRead;
    CallbackList<int32_t, bool> RefreshBan;
    CallbackList<int32_t, bool> RefreshUse;
    CallbackList<> LearnResult;
    CallbackList<> ItemChange;
    CallbackList<bool, int32_t> ReplaceState;

    // Not maintained by the skill system.
    int32_t learnState = 0;

  private:
    struct Source {
        SkillSource source;
        SkillTable table;
    };

    SkillTable* Table(SkillSource source);
    SkillTable& TableOrNew(SkillSource source);
    // Detaches an item that left the tables unless it is still in one or is the pending offer.
    void Release(SkillItem* item);
    bool InAnyTable(const SkillItem* item) const;
    void ClearSkillElement(SkillItem* item);
    void CompareItemSkillData(const std::vector<int32_t>& kept);
    void SetUnitSkillData();
    void RefreshUnitSkill();
    void RefreshReplaceState();
    // Some display callback that a skill's state check raises has a listener.
    bool SkillStateHeard() const;
    template <class F>
    void ForEachItem(F&& f) const;
    // Every insertion into the tables goes through here, so that idsSet_ covers every id held.
    void Put(SkillTable& table, int32_t id, SkillItem* item);
    SkillItem* FindSkillItem(int32_t id) const;
    static uint64_t IdBit(int32_t id) { return uint64_t{1} << (static_cast<uint32_t>(id) & 63u); }

    // The module's lists take their storage from shelves stocked at battle start, as a role's
    // other parts do: a spawn's skill module needs no heap for them.
    ShelvedList<Source, struct SkillSourceLists, 3> _list;
    // A bit for every id ever put into a table (id mod 64; never cleared): an id whose bit is
    // clear is in none, without reaching the tables.
    uint64_t idsSet_ = 0;
    ShelvedList<int32_t, struct SkillExtraIdLists, 1> _exSkillIds;
    ShelvedList<int32_t, struct SkillUnitIdLists, 4> _unitSkillIds;
    ShelvedList<int32_t, struct SkillUnitIdLists, 4> unitSkillIds;
    bool _showReplace = false;
    int32_t _replaceId = 0;
    SkillItem* _replaceItem = nullptr;
    std::function<void()> _replaceEnd;
    // Every item this module made, so that its end can orphan them.
    ShelvedList<SkillHandle, struct SkillHandleLists, 8> made_;
    void HashTables(StateHasher& h) const;
    // Hash with its labels, for the dump.
    void HashTapped(StateHasher& h) const;
};

}  // namespace naval
