#pragma once

// The battle's buff items and the buff table. The table is read once per
// process and stays read-only; lookups go through an index that keeps the
// first definition of an id in table order. Every live item of the battle is
// listed here in the order it was added and stepped once per logic frame.
//
// Per battle: the timing records (Duration, DelayTime) that effects may
// change, the items, and the skill-object hooks. Clear drops all three, so two
// battles in one process run alike.
//
// Walks over the item list visit every item present when the walk reaches its
// place once, items added meanwhile included; a removal only empties its slot
// until the outermost walk is over.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/attributes/buffs/BuffObjectHooks.h"
#include "battle/common/StateHasher.h"
#include "math/FInt.h"

namespace naval {

class BuffItem;
class BuffModule;
class StateHasher;
namespace TAction {
struct Buff;
struct BuffTable;
}  // namespace TAction

// The two numbers of a definition that effects may rewrite, held per battle. Every change moves
// its manager's count of timing writes, under which the hash keeps what the records add.
class BuffTiming {
  public:
    int32_t Duration() const { return duration_; }
    int32_t DelayTime() const { return delayTime_; }
    void SetDuration(int32_t v) {
        if (v == duration_) return;
        duration_ = v;
        Written();
    }
    void SetDelayTime(int32_t v) {
        if (v == delayTime_) return;
        delayTime_ = v;
        Written();
    }

  private:
    friend class BuffManager;
    void Written() {
        if (writes_ != nullptr) ++*writes_;
    }
    int32_t duration_ = 0;
    int32_t delayTime_ = 0;
    // The definition the numbers were taken from.
    const TAction::Buff* source_ = nullptr;
    uint64_t* writes_ = nullptr;
};

class BuffManager {
  public:
    static BuffManager& Instance();

    // The definition of that id (the first in table order), or null. The first lookup loads the
    // table; a table that fails to load is reported once and then looked up as empty.
    const TAction::Buff* GetBuffInfo(int32_t buffId);
    // The table the definitions come from (loaded on first use), or null when it failed to load.
    const TAction::BuffTable* Table();
    // The battle's timing record of a definition (made from the definition on first use).
    BuffTiming* Timing(const TAction::Buff& buff);

    // Takes the item (listed last).
    BuffItem* Add(std::unique_ptr<BuffItem> item);
    // Unlists the item (first occurrence), gives back its attribute set and clears its flags.
    // The object itself lives until no walk can reach it.
    void Remove(BuffItem* item);
    void Update(FInt) {}
    // One step of every item, in list order.
    void FixedUpdate(FInt deltaTime);
    // Battle end: drops every item (their modules forget them), the timing records and the hooks.
    void Clear();

    size_t Count() const;
    // Items in list order (null for slots emptied during a walk).
    const std::vector<std::unique_ptr<BuffItem>>& Items() const { return items_; }

    BuffObjectHooks& ObjectHooks() { return hooks_; }

    // Tests and tools: use this table (not owned) instead of the resource; null goes back to the
    // resource table.
    void UseTable(const TAction::BuffTable* table);

    void Hash(StateHasher& h) const;

    // Walks over the manager's or a module's lists (removals leave holes until the last ends).
    void BeginWalk() { ++walks_; }
    void EndWalk();
    bool Walking() const { return walks_ > 0; }

  private:
    void EnsureTable();
    void Compact();

    std::unique_ptr<TAction::BuffTable> loaded_;
    const TAction::BuffTable* table_ = nullptr;
    bool loadTried_ = false;
    std::map<int32_t, const TAction::Buff*> index_;
    std::map<int32_t, BuffTiming> timings_;
    // Moved by every change of a timing record, its list included: the hash keeps the records'
    // run under it.
    uint64_t timingWrites_ = 0;
    KeptRun<uint64_t> keptTimings_;
    std::vector<std::unique_ptr<BuffItem>> items_;
    // Removed items kept until no walk is on.
    std::vector<std::unique_ptr<BuffItem>> retired_;
    int walks_ = 0;
    bool holes_ = false;
    BuffObjectHooks hooks_;
};

}  // namespace naval
