#pragma once

// The search records of the search-driven buff effects (attack, aura search,
// push): the record stored in the buff table when there is one, else its JSON
// text parsed once and kept for the run (the table is read-only and loaded
// once; a table swapped in by a test drops the kept ones).

#include "battle/actions/skills/SearchRecords.h"
#include "foundation/tables/SkillRecords.h"

namespace naval {

class NullableString;

class BuffSearchData {
  public:
    // Null for an empty or malformed text (reported once per text).
    static const RangeModeInfo* Range(const RangeModeInfo* stored, const NullableString& text);
    static const TargetInfo* Target(const TargetInfo* stored, const NullableString& text);
    // Forgets the parsed records (the table they came from is gone).
    static void Clear();
};

}  // namespace naval
