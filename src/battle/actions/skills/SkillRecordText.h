#pragma once

// The text form of the skill and search records: their JSON, with the field
// names of the stage data, in declaration order. The stage rows read the same
// text back.

#include <string>

#include "battle/actions/skills/SearchRecords.h"
#include "foundation/tables/SkillRecords.h"

namespace naval {

std::string ToString(const SkillReleaseInfo& r);
std::string ToString(const SkillLinkInfo& r);
std::string ToString(const SkillConsumeInfo& r);
std::string ToString(const TargetInfo& r);
std::string ToString(const SelfInfo& r);
std::string ToString(const RangeModeInfo& r);

}  // namespace naval
