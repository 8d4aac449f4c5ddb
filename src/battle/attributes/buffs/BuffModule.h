#pragma once

// A unit's buffs. This is the module's outer shape, which the unit calls at
// fixed points: adds, the battle-state trigger events, the per-step call and
// the attribute sets of the buffs in force. The buff system fills it in.

#include <cstdint>
#include <vector>

namespace naval {

class AttributeInfo;
class StateHasher;
namespace TAction {
struct Buff;
struct BuffTable;
}  // namespace TAction
class Unit;
struct BuffCheckInfo;

// Trigger events the unit raises (BuffTriggerMainCondition values).
enum class BuffTriggerMainCondition : int32_t {
    TriggerOnHit = 1,
    TriggerOnHurt = 2,
    TriggerOnSkillRelease = 4,
    TriggerOnOtherDead = 8,
    TriggerOnControl = 16,
    TriggerEnterBattleState = 32,
    TriggerOutBattleState = 64,
};

class BuffModule {
  public:
    explicit BuffModule(Unit* owner) : owner_(owner) {}

    void AddBuff(int32_t buffID);
    void StopAllBuff();
    // Ends the first buff of that id; nothing when the unit has none.
    void StopBuff(int32_t buffId);
    // Drops every buff of that id.
    void RemoveBuff(int32_t buffID);
    bool HasBuff(int32_t buffID) const;
    // The buff table's definition of a buff the unit holds; null when it holds none of that id
    // or no table is installed.
    const TAction::Buff* GetBuffRecord(int32_t buffID) const;
    // The battle's buff table (not owned); null forgets it.
    static void SetBuffTable(const TAction::BuffTable* table);
    // Removes the buffs tagged with that skill id (a stopped skill's).
    void FilterBuff(int32_t skillId);
    // Adds the set of every buff in force into info.
    void GetBuffAttribs(AttributeInfo& info) const;
    // Evaluates one trigger event; info may be null.
    void ProcessCheckBuff(int32_t mainCondition, const BuffCheckInfo* info);
    void FixedUpdate() {}
    void Hash(StateHasher& h) const;

    // The ids added so far, in order, and the trigger events seen (until the buff system owns them).
    const std::vector<int32_t>& AddedBuffs() const { return added_; }
    const std::vector<int32_t>& TriggerEvents() const { return triggers_; }
    const std::vector<int32_t>& FilteredSkills() const { return filtered_; }

  private:
    Unit* owner_;
    std::vector<int32_t> added_;
    std::vector<int32_t> triggers_;
    std::vector<int32_t> filtered_;
};

}  // namespace naval
