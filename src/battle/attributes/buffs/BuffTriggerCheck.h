#pragma once

// The test of one trigger sub-condition against a battle event's record.
// Tests have no effect but the one battle draw of a Probability test, which is
// made at every evaluation whatever the other tests give, so the order of
// evaluation is part of the lockstep contract.

#include "battle/attributes/buffs/BuffCheckInfo.h"

namespace naval {

class Unit;
namespace TAction {
struct BTSData;
}

class BuffTriggerCheck {
  public:
    // Whether sub passes for the event record info (none for the battle-state events) of a buff
    // owned by owner. A missing or mismatched parameter record, or an unknown kind, fails.
    static bool Passes(const TAction::BTSData& sub, const BuffCheckInfo* info, const Unit* owner);
};

}  // namespace naval
