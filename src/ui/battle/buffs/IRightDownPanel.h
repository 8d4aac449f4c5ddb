#pragma once

#include <cstdint>

namespace naval {

// What a description tip shows.
enum class DescType : int32_t { Skill = 0, Buff = 1 };

// The skill panel as its read-outs reach it (the panel lives in the skills
// library, which builds on this one).
class IRightDownPanel {
  public:
    virtual ~IRightDownPanel() = default;
    virtual void WaitShowDesc(int32_t id, DescType type) = 0;
    virtual void HiedDesc() = 0;
    virtual void RemoveBuff(int32_t id) = 0;
};

}  // namespace naval
