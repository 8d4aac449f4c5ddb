#pragma once

// One skill of one role. This is the shape that hit volumes, damage and buffs
// read (id, level, current stage, per-stage attribute sets); the skill system
// fills it in.

#include <cstdint>
#include <vector>

namespace naval {

class AttributeInfo;

class SkillItem {
  public:
    int32_t ID() const { return id_; }
    int32_t Level() const { return level_; }
    // -1 before the first stage.
    int32_t NowStage() const { return nowStage_; }
    // The per-stage attribute sets; null without a step machine.
    const std::vector<AttributeInfo*>* Attrib() const { return nullptr; }

  private:
    int32_t id_ = 0;
    int32_t level_ = 0;
    int32_t nowStage_ = -1;
};

}  // namespace naval
