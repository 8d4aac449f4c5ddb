#pragma once

// A hero's gold: the purse, the salary (a delay, then gold every second paid
// out in batches of five seconds together with capture-point income), and the
// throttled refresh of the local player's recommendation when gold changes.

#include <cstdint>

#include "battle/common/StateHasher.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class WarRole;

class MyCurrencyClass : public RecycledStorage<MyCurrencyClass> {
  public:
    // Salary and delay from "Global" (the tutorial's rows on war level 2).
    void Init(WarRole* role);

    int32_t Coin() const { return coin_; }
    void SetCoin(int32_t value);
    void AddCoin(int32_t value);
    // False, and nothing changes, when value is negative or more than the purse holds.
    bool SubtractCoin(int32_t value);
    // The floor of value.
    bool SubtractCoin(FInt value) { return SubtractCoin(value.ToInt()); }

    // Once per logic step of a hero: the salary, then the recommendation refresh check.
    void FixedUpdateFunc();
    void Salary();
    void UpdateRecommend();
    // Gold paid with the next salary payout (capture points).
    void AddSamplingCoin_5s(int32_t count) { SamplingCoin_5s += count; }
    void SamplingCoinLogic_5s();

    [[gnu::always_inline]] void Hash(StateHasher& h) const;

    WarRole* warRoleceshi = nullptr;
    FInt NormalSalary = FInt::Zero;
    FInt SalaryTimeOnce = FInt::Zero;
    FInt CurrentTime = FInt::Zero;
    FInt SalaryStartTime = FInt::Zero;
    bool SalaryStart = false;
    int32_t fixedUpdateCount = 0;
    bool needUpdateRecommend = false;
    int32_t SamplingCoin_5s = 0;
    int32_t TimeCount = 0;

  private:
    void PayOut();
    int32_t coin_ = 0;
};

// Inline for the role's walk, whose values it joins in registers.
inline void MyCurrencyClass::Hash(StateHasher& h) const {
    // One walk for the dump and, untapped, mixed in registers.
    StateHasher::OneWalk(h, [this](auto& s) {
        s.Label("Coin");
        s.Add(coin_);
        s.Label("NormalSalary");
        s.Add(NormalSalary);
        s.Label("SalaryTimeOnce");
        s.Add(SalaryTimeOnce);
        s.Label("CurrentTime");
        s.Add(CurrentTime);
        s.Label("SalaryStartTime");
        s.Add(SalaryStartTime);
        s.Label("SalaryStart");
        s.Add(SalaryStart);
        s.Label("SamplingCoin_5s");
        s.Add(SamplingCoin_5s);
        s.Label("TimeCount");
        s.Add(TimeCount);
        s.Label("fixedUpdateCount");
        s.Add(fixedUpdateCount);
        s.Label("needUpdateRecommend");
        s.Add(needUpdateRecommend);
    });
}

}  // namespace naval
