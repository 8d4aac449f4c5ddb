#pragma once

// A unit's shields: shield buffs soak up damage in the order they were raised,
// oldest first. The module lists the shield items; a shield leaves the list
// when it is used up (the module ends its buff) or when its buff ends otherwise
// (the buff system calls RemoveAdsorb), so the list never refers to an ended
// item, and an item listed again is not listed twice.

#include <vector>

#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class StateHasher;
class Unit;

// A shield buff item as the module sees it (the buff system's shield items implement it).
class IAdsorbShield {
  public:
    virtual ~IAdsorbShield() = default;
    virtual FInt AdsorbAllValue() const = 0;
    virtual void SetAdsorbAllValue(FInt value) = 0;
    // Only a triggered shield counts.
    virtual bool IsTrigger() const = 0;
    // The shield is used up: its buff ends.
    virtual void ToStopBuff(bool noDestroy) = 0;
};

class AdsorbModule : public RecycledStorage<AdsorbModule> {
  public:
    explicit AdsorbModule(Unit* owner) : owner_(owner) {}
    Unit* Owner() const { return owner_; }

    // The sum of the triggered shields; 0 when none.
    FInt AdsorbAllDamageValue() const;
    void AddAdsorbAllValue(IAdsorbShield* buff);
    void RemoveAdsorb(IAdsorbShield* buff);
    // Lets the shields take what they can of damage.
    void ProcessAdsorbAll(FInt& damage);
    size_t ShieldCount() const;

    void Hash(StateHasher& h) const;
    // No shield listed: the hash is one zero, which the unit adds in its own walk.
    bool Unshielded() const { return adsorbAllValue.empty(); }

  private:
    Unit* owner_;
    std::vector<IAdsorbShield*> adsorbAllValue;
    // Set while ProcessAdsorbAll walks the list: removals then only clear their slot.
    bool walking_ = false;
};

}  // namespace naval
