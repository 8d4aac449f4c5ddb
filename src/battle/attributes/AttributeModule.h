#pragma once

// A battle role's attributes, built from layers: the unit's table set at the
// role's level, the player's public bonus, the bag's item bonuses and the sets
// of the buffs in force, summed into the maximum layer. The current layer keeps
// the live values (health, armour health, energy) through every rebuild in
// proportion to their maximum.

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/attributes/AttribType.h"
#include "battle/attributes/DamageRecords.h"
#include "battle/attributes/ReplyAttribute.h"
#include "battle/common/StateHasher.h"
#include "foundation/tables/AttributeTarget.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class IUnitRole;
class StateHasher;
class Unit;
struct BuffCheckInfo;

class AttributeModule : public RecycledStorage<AttributeModule> {
  public:
    explicit AttributeModule(IUnitRole* role);
    ~AttributeModule();
    AttributeModule(const AttributeModule&) = delete;
    AttributeModule& operator=(const AttributeModule&) = delete;

    void Refresh(AttribRefreshType type);
    // The live layer; null before the first refresh. Live values change only through SetCurrent.
    const AttributeInfo* CurrentAttrib() const { return _current; }
    // Writes a live value, never above the attribute's maximum (nothing before the first refresh).
    void SetCurrent(AttributeTarget at, FInt value) { SetCurrent(static_cast<int32_t>(at), value); }
    void SetCurrent(int32_t at, FInt value);
    bool roleDead() const;

    // The value of target in layer type; 0 (and an error line) for a layer the module does not hold.
    FInt GetAttribValue(AttribType type, AttributeTarget target, ValueType valeType) const;
    FInt GetHpRatio() const;
    void SetHpRatio(FInt ratio);
    void RefreshHp();
    void UpdateHp(FInt value, bool cirt, bool tip);

    void ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                     int32_t duration, int32_t& useIndex, bool tip = true);
    void ChangeReplyValue(int32_t index, FInt percent, FInt value);
    void StopReply(int32_t index);
    void StopAllReply() { StopReply(-1); }
    void FountainReply(bool stop);
    // The role's unit dies of a regeneration that took its health to 0.
    void RoleDead();

    // Applies a victim's check record: armour health takes the normal part, shields and health
    // the rest; the reflecting hero reflects; an undying unit keeps 100 health.
    void ProcessHurt(BuffCheckInfo& hitInfo);
    // The reflecting hero's answer to a hit of initialDamage: a tenth (a fifth below half health)
    // back at the attacker, at most twice along one chain.
    void ReboundDamaga(FInt initialDamage, const std::optional<ReboundDamageInfo>& reboundInfo,
                       Unit* attacker);
    ReplyAttribute& Reply() { return *reply; }
    SelfReplyAttrib& SelfReply() { return *selfReply; }

    // The current layer becomes a full copy of the maximum layer.
    void ReSet();
    void OnDead();
    // Gives every layer back to the pool.
    void OnDestroy();
    // Natural, then timed regeneration; once per logic frame.
    void LogicUpdate();

    IUnitRole* Role() const { return _role; }
    const AttributeInfo* Layer(AttribType type) const;
    void Hash(StateHasher& h) const;

  private:
    friend class ReplyAttribute;
    friend class SelfReplyAttrib;
    // A write by either regeneration to what its hash reads.
    void RegenMoved() { ++regenWrites_; }
    void RefreshCurrent();
    // The layer, taken from the pool when the module has none yet.
    AttributeInfo* Take(AttributeInfo*& layer, const AttributeInfo* copyOf = nullptr);

    // The layers' hash is kept under their writes: every layer counts its writes into writes_
    // (it is watched by it), and a layer taken or dropped moves it too.
    struct HashMark {
        uint64_t writes = 0;
        bool setPub = false;
        bool operator==(const HashMark&) const = default;
    };
    HashMark Mark() const;
    // Hash's walk, out of line: the kept run's add needs no saved registers.
    [[gnu::noinline]] void HashWalk(StateHasher& h) const;
    void HashLayers(StateHasher& h) const;
    // The module's whole walk (the layers' hash, the timed regenerations' run, the natural one's
    // fold) is kept as one run under the layers' mark and the regenerations' count, so that a
    // hash of a module whose parts did not move reads this object alone.
    struct RunMark {
        HashMark layers;
        uint64_t regen = 0;
        bool operator==(const RunMark&) const = default;
    };

    // What a hash with its whole walk kept reads, side by side at the front; then what a walk reads.
    uint64_t writes_ = 0;
    uint64_t regenWrites_ = 0;
    bool _setPubAttrib = true;
    KeptRun<RunMark> keptRun_;
    MarkedHash<HashMark> keptLayers_;
    std::unique_ptr<ReplyAttribute> reply;
    std::unique_ptr<SelfReplyAttrib> selfReply;
    IUnitRole* _role;
    // Sets lent by the pool, each watched by writes_; given back at OnDestroy.
    AttributeInfo* _base = nullptr;
    AttributeInfo* _item = nullptr;
    AttributeInfo* _localBuff = nullptr;
    AttributeInfo* _pubPlus = nullptr;
    AttributeInfo* _max = nullptr;
    AttributeInfo* _current = nullptr;
    AttributeInfo* _lastMax = nullptr;

  public:
    bool showLog = false;
};

}  // namespace naval
