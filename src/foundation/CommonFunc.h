#pragma once

#include <functional>

namespace naval {

// Shared helpers used all over the client.
class CommonFunc {
  public:
    // The combat clock in integer milliseconds (the tag is ignored). Simulated
    // time, never the wall clock, so the lockstep step may call it.
    static int GetNowTime(int tag = 0);
    // The battle driver installs its combat clock; without one it reads 0.
    static void SetCombatTimeFunc(std::function<int()> fn);
};

}  // namespace naval
