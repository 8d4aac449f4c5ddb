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

// The living, visible units of the role list, kept sorted by x so that many circle searches in a
// row (the armed mines of a pass) look only at the units near each. Valid while no unit dies,
// hides, moves or changes action: its owner invalidates it whenever anything may have.
class TargetSnapshot {
  public:
    void Invalidate() { valid_ = false; }
    // ActionUtil::AnyTargetInRange's answer, from the units as they were at the first query since
    // the last Invalidate.
    bool AnyInRange(const SelfInfo& selfInfo, const TargetInfo& data, const RangeModeInfo& range);

  private:
    struct Entry {
        int64_t x;
        int32_t index;
        Unit* unit;
    };
    // The units of the kinds in typeMask.
    void Collect(int32_t typeMask);

    std::vector<Entry> entries_;
    // The largest half side and offset bound of the entries, raw; bounded_ when every entry's
    // values are small and non-negative enough for the window below.
    int64_t maxHalf_ = 0;
    int64_t maxOffset_ = 0;
    bool bounded_ = false;
    bool valid_ = false;
    int32_t typeMask_ = 0;
};

}  // namespace naval
