#pragma once

// The text form of the skill and search records: their JSON, with the field
// names of the stage data, in declaration order. The stage rows read the same
// text back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"
#include "foundation/tables/SkillRecords.h"

namespace naval {

std::string ToString(const SkillReleaseInfo& r);
std::string ToString(const SkillLinkInfo& r);
std::string ToString(const SkillConsumeInfo& r);
std::string ToString(const TargetInfo& r);
std::string ToString(const SelfInfo& r);
std::string ToString(const RangeModeInfo& r);

// The records back from their JSON text (a buff record's search and area texts): members matched by
// name, missing ones at their defaults. An empty text gives the defaults; a text that is no JSON
// object is reported with `where` and gives the defaults too.
RangeModeInfo ParseRangeModeInfo(std::string_view text, std::string_view where);
TargetInfo ParseTargetInfo(std::string_view text, std::string_view where);

// A "|"-separated list of decimal ids; empty parts are skipped, a part that is no integer is
// reported with `where` and skipped.
std::vector<int32_t> ParseIdList(std::string_view text, std::string_view where);

}  // namespace naval
