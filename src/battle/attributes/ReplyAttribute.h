#pragma once

// The timed regenerations of a unit's live attributes, and the natural and
// fountain regeneration built on them. The attribute module drives both once
// per logic frame: natural first, then timed. All times are combat-clock
// milliseconds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/common/StateHasher.h"
#include "foundation/ShelvedList.h"
#include "foundation/tables/AttributeTarget.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeModule;
class StateHasher;

// One entry of the timed regenerations; its index in the list is its handle for callers.
struct ReplyItem {
    bool Use = false;
    int32_t Target = 0;
    int32_t Interval = 0;
    FInt Percent = FInt::Zero;
    FInt Value = FInt::Zero;
    int32_t Duration = 0;
    int32_t NextReplyTime = 0;
    int32_t TotalTime = 0;
    bool TipHp = true;
    // Changes whenever the slot is taken again, so that a holder of an old entry can tell.
    uint32_t Serial = 0;
};

// An entry and the serial it had when it was started.
struct ReplyHandle {
    int32_t index = -1;
    uint32_t serial = 0;
};

class ReplyAttribute : public RecycledStorage<ReplyAttribute> {
  public:
    explicit ReplyAttribute(AttributeModule* module) : _attrib(module) {}
    // Puts storage for `lists` roles' regeneration lists on the shelf (a battle's start).
    static void StockStorage(std::size_t lists) { ItemList::Stock(lists); }

    // Starts a regeneration of attrib; nowIndex receives its entry index. duration 0 or less: no end.
    ReplyHandle AddRePlay(AttributeTarget attrib, int32_t interval, int32_t duration, int32_t& nowIndex,
                          FInt percent, FInt value, bool tipHp);
    // The attribute module's form: the whole milliseconds of interval.
    void ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                     int32_t duration, int32_t& useIndex, bool tip);
    // Positive arguments replace the entry's values; a negative or unknown index changes nothing.
    void ChangeReplyValue(int32_t index, FInt percent, FInt value);
    // -1 stops every entry.
    void StopReply(int32_t index);
    // Stops the entry only while it is still the one that was started.
    void StopReply(ReplyHandle handle);
    bool IsRunning(ReplyHandle handle) const;
    // One pass over the entries.
    void ProcessReply();

    const std::vector<ReplyItem>& Items() const { return _replyList; }
    void Hash(StateHasher& h) const;

    // Called with the index of each entry that stops (nothing in the battle subscribes).
    std::function<void(int32_t)> StopEvent;

  private:
    void Stop(size_t index);
    // Every write to what the hash reads: the entries' count and the module's count of
    // regeneration writes.
    void Moved();

    AttributeModule* _attrib;
    // Moved by every write to the entries or the health values below (each is private, written
    // here alone), with the kept run of the hash under it: what a hash reads while no write came.
    uint64_t writes_ = 0;
    KeptRun<uint64_t> kept_;
    // Storage passed on from role to role, with room for a few regenerations taken when the
    // role is made: the first one a role starts (a monster going home) stays off the heap.
    using ItemList = ShelvedList<ReplyItem, struct ReplyItems, 4>;
    ItemList _replyList;
    FInt _lastHp = FInt::Zero;
    FInt _nowHp = FInt::Zero;
    uint32_t serials_ = 0;
};

class SelfReplyAttrib : public RecycledStorage<SelfReplyAttrib> {
  public:
    explicit SelfReplyAttrib(AttributeModule* module);

    // The natural regeneration: each recovery once every 1000 ms while the unit lives.
    void ProcessReply();
    // stop false: heal 10% of the maximum health every 500 ms until full; stop true: end that.
    void FountainReply(bool stop);
    ReplyHandle FountainEntry() const { return _fountain; }

    void Hash(StateHasher& h) const;

  private:
    // Every write to what the hash reads moves the module's count of regeneration writes.
    void Moved();

    struct SelfReplyItem {
        AttributeTarget Target;
        AttributeTarget Recovery;
    };
    // The regenerations, the same for every role.
    static constexpr SelfReplyItem kReplyItems[3] = {
        {AttributeTarget::HP, AttributeTarget::HPRecovery},
        {AttributeTarget::ArmorHP, AttributeTarget::ArmorHPRecovery},
        {AttributeTarget::Energy, AttributeTarget::EnergyRecovery}};

    AttributeModule* _attrib;
    // Each regeneration's entry in the reply list, in kReplyItems' order.
    int32_t _replyIndex[3] = {-1, -1, -1};
    ReplyHandle _fountain;
    int32_t _replyInterval = 1000;
    int32_t _replyTime = 0;
    // The kept hash of the fields Hash adds, all of them by value (after every member it covers).
    BytesKeptHash<3 * sizeof(int32_t) + sizeof(ReplyHandle) + 2 * sizeof(int32_t)> keptRuns_;
};

}  // namespace naval
