#pragma once

// Target search for skills, skill objects and buffs: a type pass collects
// living, visible units by camp and kind, limits and orders them; a range pass
// keeps those whose body box meets a circle or rectangle around the searcher.
// Fixed point throughout; results follow the candidate order.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"

namespace naval {

class Unit;
struct TargetInfo;

class ActionUtil {
  public:
    // Appends the matching units to targets (usually emptied by the caller), then regroups by data.Order.
    static void SearchTypeTarget(const SelfInfo& selfInfo, const TargetInfo& data,
                                 std::vector<Unit*>& targets, std::string_view logLabel = {});
    // Keeps the units of targets whose body box meets selfInfo.TransData by data.RangeMode.
    static void SearchRangeTarget(const SelfInfo& selfInfo, const RangeModeInfo& data,
                                  std::vector<Unit*>& targets, std::string_view logLabel = {});
    // Whether the two passes above would leave any unit, found without building the list.
    static bool AnyTargetInRange(const SelfInfo& selfInfo, const TargetInfo& data, const RangeModeInfo& range);
    // The area data around owner: at its skill position and heading when skillPos is 1, else at its own.
    static TransformData GetTransfromData(const RangeModeInfo& data, const Unit& owner, int32_t skillPos);
    static bool CheckCuboid(const TransformData& attackerData, const Unit& target);
    static bool CheckCircle(const TransformData& attackerData, const Unit& target);
};

}  // namespace naval
