#pragma once

// A unit's buffs: it makes the unit's items from buff ids, stacks a buff that
// is added again, stops and drops items, answers queries, evaluates the unit's
// trigger events against its waiting items, and folds the flags of its
// triggered items into the unit. Every item is listed here and in the battle's
// buff manager, in the order it was added.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/space/CallbackList.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class BuffItem;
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

class BuffModule : public RecycledStorage<BuffModule> {
  public:
    // What AddBuff did; the unit's fixed callers ignore it, tools and tests read it.
    enum class AddResult { Added, Stacked, Ignored, UnknownBuff };

    explicit BuffModule(Unit* owner);
    // Drops the unit's items from the battle's manager without ending them.
    ~BuffModule();
    BuffModule(const BuffModule&) = delete;
    BuffModule& operator=(const BuffModule&) = delete;

    AddResult AddBuff(int32_t buffID);
    // Takes a prepared item (a taunt's), replacing an item of the same id without ending it.
    void AddBuff(std::unique_ptr<BuffItem> buff);
    void StopBuff(int32_t buffId);
    void RemoveBuff(int32_t buffID);
    void StopAllBuff();
    // Ends the items tagged with that skill id (a stopped skill's).
    void FilterBuff(int32_t skillID);
    // The first item of that id, triggered or not.
    BuffItem* GetBuff(int32_t buffID) const;
    // Whether an item of that id is triggered.
    bool HasBuff(int32_t buffID) const;
    // The definition of a buff the unit holds; null when it holds none of that id.
    const TAction::Buff* GetBuffRecord(int32_t buffID) const;
    // Adds the set of every triggered item into info.
    void GetBuffAttribs(AttributeInfo& info) const;
    // Folds the flags of the triggered items into the unit.
    void CheckBuffState();
    // Evaluates one trigger event; info may be null (the battle-state events).
    void ProcessCheckBuff(int32_t mainCondition, const BuffCheckInfo* info);
    void FixedUpdate() {}
    void Hash(StateHasher& h) const;

    Unit* Owner() const { return owner_; }
    // The unit's items in order (no holes outside a walk).
    std::vector<BuffItem*> Items() const;
    size_t Count() const;

    // Raised with the id of every add asked for (ids above 0), before it is looked up: what the
    // unit was given, for tools and tests.
    CallbackList<int32_t> AddRequested;

    // The battle's manager drops every item at the battle's end: the module lets go of them.
    void ForgetAll() { buffs_.clear(); }
    // The unit leaves the battle: its items are dropped without being ended.
    void DropAll();

  private:
    // Hash's walk of a module with items, out of line.
    [[gnu::noinline]] void HashItems(StateHasher& h) const;
    void Stack(BuffItem& item);
    void Unlist(BuffItem* item);
    template <class F>
    void Walk(F&& f);

    Unit* owner_;
    std::vector<BuffItem*> buffs_;
};

}  // namespace naval
