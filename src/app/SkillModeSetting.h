#pragma once

namespace naval {

// Where a ship's skill list comes from in a battle: the unit table (Normal) or
// the unit-skill table (MixSkill). A process-wide setting that the developer
// command window switches and the battle's skill module reads.
enum class SkillMode { Normal = 0, MixSkill = 1 };

class SkillModeSetting {
  public:
    static SkillMode Mode() { return mode_; }
    static void SetMode(SkillMode m) { mode_ = m; }

  private:
    static inline SkillMode mode_ = SkillMode::MixSkill;
};

}  // namespace naval
