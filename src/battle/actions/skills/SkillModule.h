#pragma once

// A role's skills. This is the shape the damage rules read; the skill system
// fills it in.

#include <cstdint>

namespace naval {

class SkillItem;

class SkillModule {
  public:
    // The role's item of that skill id, or null.
    SkillItem* GetSkillItem(int32_t) const { return nullptr; }
};

}  // namespace naval
